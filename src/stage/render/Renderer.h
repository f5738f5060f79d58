#pragma once

#include <QColor>
#include <QImage>
#include <QRect>
#include <QTransform>

#include <cstdint>
#include <memory>
#include <unordered_map>

class QPainter;

namespace stage {

class DisplayObject;
class Container;

/// Paints a display tree with QPainter: the window and an offscreen image go through the
/// same code. What has not changed since the last frame is not painted again: pictures and
/// text boxes, and every subtree flagged `cacheAsBitmap`, are kept as images at the scale
/// they are shown at and composited, so a frame of a slide is a few blits. A subtree's first
/// image is painted from its parts directly; the parts get images of their own only once the
/// subtree changes again, so a page that never changes holds one image, not two.
class Renderer {
public:
    struct Stats {
        int blits = 0; ///< cached images drawn
        int rebuilt = 0; ///< cached images made anew
        int direct = 0; ///< leaves painted without a cache
        qint64 keptBytes = 0; ///< the images kept after the frame, for the next
    };

    Renderer();
    ~Renderer();

    /// Paints `root` inside `viewport` (display pixels), after filling it with `background`.
    /// The painter's own transform at the call maps display pixels to its device (a window
    /// with a device pixel ratio of 2 passes a scale of 1/2, so one unit stays one pixel).
    void render(QPainter& painter, const DisplayObject& root, const QRect& viewport,
        const QColor& background = Qt::white);
    /// An image of the tree, `size` display pixels from the origin.
    QImage renderToImage(
        const DisplayObject& root, QSize size, const QColor& background = Qt::white);

    const Stats& lastStats() const { return m_stats; }
    /// Off: every object is painted directly, each frame (a reference for the cached path).
    void setCaching(bool on) { m_caching = on; }
    /// Forgets every cached image.
    void clearCache();

private:
    struct Cached {
        std::weak_ptr<const DisplayObject> owner;
        std::uint64_t revision = 0;
        double sx = 0, sy = 0;
        QImage image;
        QPoint origin; // device offset of the image's top left from the object's origin
        std::uint64_t lastUsed = 0;
    };
    void paintNode(
        QPainter& p, const DisplayObject& o, const QTransform& parentToDevice, double opacity);
    void paintContent(
        QPainter& p, const DisplayObject& o, const QTransform& toDevice, double opacity);
    bool paintCached(
        QPainter& p, const DisplayObject& o, const QTransform& toDevice, double opacity);
    void purge();

    std::unordered_map<const DisplayObject*, Cached> m_cache;
    std::uint64_t m_frame = 0;
    QRectF m_viewport;
    QTransform m_base;
    Stats m_stats;
    bool m_caching = true;
    bool m_partImages = true; // off while a subtree's first image is painted
    qint64 m_cacheLimit = 0; // the most pixels an image is kept of, for this frame
};

} // namespace stage
