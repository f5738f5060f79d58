#pragma once

#include "DisplayObject.h"

#include <QBrush>
#include <QColor>
#include <QPainterPath>

#include <vector>

namespace stage {

/// An outline centred on a shape's edge; width 0 draws none.
struct Stroke {
    double width = 0;
    QColor color = Qt::black;
};

/// A colour with an alpha from 0 to 1, as fills are given in the artwork.
QBrush solid(const QColor& rgb, double alpha = 1.0);

/// A linear gradient laid into a box of w by h at (tx, ty), turned by `radians`; its ramp
/// runs across the box (pad spread beyond it).
QBrush gradientBox(
    double w, double h, double radians, double tx, double ty, const QGradientStops& stops);

/// Vector primitives (rectangles, rounded rectangles, ellipses, paths), each with a fill and
/// an optional outline. A leaf: it hits for its parent on its filled area, at any alpha.
class Shape : public DisplayObject {
public:
    Shape() = default;

    void clear();
    void addRect(const QRectF& r, const QBrush& fill, const Stroke& stroke = {});
    /// Corners as ellipses of ew by eh (ellipse 5 x 5 = radius 2.5).
    void addRoundRect(
        const QRectF& r, double ew, double eh, const QBrush& fill, const Stroke& stroke = {});
    void addEllipse(const QRectF& r, const QBrush& fill, const Stroke& stroke = {});
    void addPath(const QPainterPath& path, const QBrush& fill, const Stroke& stroke = {});

    /// A filled rectangle in one call, the most common shape of all.
    static std::shared_ptr<Shape> rect(const QRectF& r, const QColor& rgb, double alpha = 1.0);

    bool isEmpty() const { return m_items.empty(); }

    std::optional<QRectF> localBounds() const override;
    bool hitsOwnArea(QPointF local) const override;
    bool hasHitArea() const override { return true; }
    void paint(QPainter& painter) const override;
    /// The filled outline of every primitive together: what a mask clips to.
    QPainterPath outline() const;
    /// Where the shape hides what lies beneath it for sure: the largest rectangle among its
    /// opaque solid filled rectangles, in its own space; nothing when it has none.
    std::optional<QRectF> coverRect() const;

private:
    struct Item {
        QPainterPath path;
        QBrush fill;
        Stroke stroke;
    };
    void add(QPainterPath path, const QBrush& fill, const Stroke& stroke);
    std::vector<Item> m_items;
};

using ShapePtr = std::shared_ptr<Shape>;

} // namespace stage
