#pragma once

#include "DisplayObject.h"

#include <QImage>

#include <memory>

class QSvgRenderer;

namespace stage {

/// An SVG or PNG picture laid into a rectangle from (0, 0). It measures and hits by that
/// rectangle. A file shown by several pictures at a time is read once.
class Picture : public DisplayObject {
public:
    Picture() = default;
    ~Picture() override;

    /// Loads a file (a resource path too); its natural size is the SVG's view box or the
    /// PNG's pixels. Returns false, and keeps an empty picture, when it cannot be read.
    bool load(const QString& path);
    const QString& path() const { return m_path; }
    bool isNull() const { return !m_svg && m_image.isNull(); }

    QSizeF naturalSize() const;
    /// The artwork rectangle; defaults to the natural size.
    void setSize(const QSizeF& size);
    QSizeF size() const { return m_size; }

    std::optional<QRectF> localBounds() const override;
    bool hitsOwnArea(QPointF local) const override;
    bool hasHitArea() const override { return true; }
    /// The artwork lays this picture under text on purpose (a backdrop): a text over its
    /// drawn area is meant, not a layout fault.
    bool underText() const { return m_underText; }
    void setUnderText(bool v) { m_underText = v; }
    void paint(QPainter& painter) const override;

    /// How many SVG files are parsed and held now, for as long as a picture shows them.
    static int drawingsHeld();

private:
    QString m_path;
    std::shared_ptr<QSvgRenderer> m_svg;
    QImage m_image;
    QSizeF m_size;
    bool m_underText = false;
};

using PicturePtr = std::shared_ptr<Picture>;

} // namespace stage
