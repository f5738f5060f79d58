#include "Renderer.h"

#include "display/Container.h"
#include "display/Picture.h"
#include "display/Shape.h"
#include "display/TextBox.h"
#include "numbers.h"

#include <QPainter>

#include <cmath>
#include <utility>

namespace stage {

namespace {
// Scale and translation only: such objects can be drawn from an image at whole pixels.
bool axisAligned(const QTransform& t)
{
    return t.type() <= QTransform::TxScale && t.m11() > 0 && t.m22() > 0;
}

bool cacheable(const DisplayObject& o)
{
    return o.cacheAsBitmap() || dynamic_cast<const Picture*>(&o)
        || dynamic_cast<const TextBox*>(&o);
}

// Beyond this many pixels a cached image costs more memory than it saves time.
constexpr qint64 MaxCachePixels = 4096LL * 4096LL;
// Nor is anything kept as an image that is larger than this many screens: a strip many
// screens wide (a timeline) is mostly off the screen, and its parts have images of their own.
constexpr qint64 MaxCacheScreens = 2;
// Device boxes are cut to whole pixels in int: beyond this they would overflow.
constexpr double MaxDeviceCoordinate = 1 << 30;

bool fitsInPixels(const QRectF& r)
{
    return isFinite(r) && std::abs(r.left()) < MaxDeviceCoordinate
        && std::abs(r.right()) < MaxDeviceCoordinate && std::abs(r.top()) < MaxDeviceCoordinate
        && std::abs(r.bottom()) < MaxDeviceCoordinate;
}
} // namespace

Renderer::Renderer() = default;
Renderer::~Renderer() = default;

void Renderer::clearCache()
{
    m_cache.clear();
}

void Renderer::render(
    QPainter& p, const DisplayObject& root, const QRect& viewport, const QColor& background)
{
    ++m_frame;
    m_stats = {};
    m_viewport = viewport;
    m_cacheLimit = std::min(
        MaxCachePixels, MaxCacheScreens * qint64(viewport.width()) * qint64(viewport.height()));
    p.save();
    m_base = p.worldTransform();
    p.setClipRect(viewport);
    p.fillRect(viewport, background);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    // Images this frame cannot use go before it paints: a page that has come to rest is
    // drawn from its parts now, and their images are made while its own would still be held.
    purge();
    paintNode(p, root, QTransform(), 1.0);
    p.restore();
    purge();
    for (const auto& [object, entry] : m_cache)
        m_stats.keptBytes += entry.image.sizeInBytes();
}

QImage Renderer::renderToImage(const DisplayObject& root, QSize size, const QColor& background)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    QPainter p(&image);
    render(p, root, QRect(QPoint(0, 0), size), background);
    p.end();
    return image;
}

void Renderer::paintNode(
    QPainter& p, const DisplayObject& o, const QTransform& parentToDevice, double opacity)
{
    if (!o.visible() || o.alpha() <= 0)
        return;
    const QTransform toDevice = o.transform() * parentToDevice;
    const auto bounds = o.localBounds();
    if (!bounds)
        return;
    // An object at no real place (NaN or infinite) is drawn nowhere rather than garbled.
    const QRectF onDevice = toDevice.mapRect(*bounds);
    if (!isFinite(onDevice) || !onDevice.intersects(m_viewport))
        return;
    const double alpha = opacity * std::min(o.alpha(), 1.0);
    if (m_caching && m_partImages && cacheable(o) && axisAligned(toDevice)
        && paintCached(p, o, toDevice, alpha))
        return;
    paintContent(p, o, toDevice, alpha);
}

void Renderer::paintContent(
    QPainter& p, const DisplayObject& o, const QTransform& toDevice, double opacity)
{
    auto* c = dynamic_cast<const Container*>(&o);
    if (!c) {
        p.setTransform(toDevice * m_base);
        p.setOpacity(opacity);
        o.paint(p);
        ++m_stats.direct;
        return;
    }
    const DisplayObject* mask = c->mask();
    const bool clipped = mask != nullptr;
    if (clipped) {
        p.save();
        const QTransform maskToDevice = mask->transform() * toDevice;
        QPainterPath area;
        if (auto* shape = dynamic_cast<const Shape*>(mask))
            area = shape->outline();
        else if (const auto box = mask->localBounds())
            area.addRect(*box);
        p.setTransform(maskToDevice * m_base);
        p.setClipPath(area, Qt::IntersectClip);
    }
    for (const auto& child : c->children()) {
        if (child.get() != mask)
            paintNode(p, *child, toDevice, opacity);
    }
    if (clipped)
        p.restore();
}

bool Renderer::paintCached(
    QPainter& p, const DisplayObject& o, const QTransform& toDevice, double opacity)
{
    const double sx = toDevice.m11();
    const double sy = toDevice.m22();
    const QRectF scaled = QTransform::fromScale(sx, sy).mapRect(*o.localBounds());
    if (!fitsInPixels(scaled) || !fitsInPixels(toDevice.mapRect(*o.localBounds())))
        return false; // painted directly, without an image of unheard-of size
    const QRect pixels = scaled.toAlignedRect();
    if (static_cast<qint64>(pixels.width()) * pixels.height() > m_cacheLimit)
        return false;

    Cached& entry = m_cache[&o];
    const std::uint64_t revision = o.treeRevision();
    const bool known
        = !entry.owner.expired() && entry.owner.lock().get() == &o && !entry.image.isNull();
    if (!known || entry.revision != revision || entry.sx != sx || entry.sy != sy) {
        entry.owner = o.weak_from_this();
        entry.revision = revision;
        entry.sx = sx;
        entry.sy = sy;
        entry.origin = pixels.topLeft();
        entry.image
            = QImage(pixels.size().expandedTo(QSize(1, 1)), QImage::Format_ARGB32_Premultiplied);
        entry.image.fill(Qt::transparent);
        QPainter ip(&entry.image);
        ip.setRenderHint(QPainter::Antialiasing);
        ip.setRenderHint(QPainter::SmoothPixmapTransform);
        ip.setRenderHint(QPainter::TextAntialiasing);
        const QTransform local = QTransform::fromScale(sx, sy)
            * QTransform::fromTranslate(-entry.origin.x(), -entry.origin.y());
        const QRectF savedViewport = m_viewport;
        const QTransform savedBase = m_base;
        m_viewport = QRectF(QPointF(0, 0), entry.image.size());
        m_base = QTransform();
        // A first image is painted straight from the parts: images of the parts pay only
        // for a subtree that changes again, whose next image they then make a few blits.
        const bool savedPartImages = std::exchange(m_partImages, known);
        paintContent(ip, o, local, 1.0);
        m_partImages = savedPartImages;
        m_viewport = savedViewport;
        m_base = savedBase;
        ip.end();
        ++m_stats.rebuilt;
    }
    entry.lastUsed = m_frame;
    // Whole device pixels: a still page never blurs, and a moving one is a plain blit.
    const QPoint at(static_cast<int>(std::lround(toDevice.dx())) + entry.origin.x(),
        static_cast<int>(std::lround(toDevice.dy())) + entry.origin.y());
    p.setTransform(m_base);
    p.setOpacity(opacity);
    p.drawImage(at, entry.image);
    ++m_stats.blits;
    return true;
}

void Renderer::purge()
{
    // Images of objects that are gone, that are no longer kept as images, or that have not
    // been shown for a while, are let go.
    for (auto it = m_cache.begin(); it != m_cache.end();) {
        const auto owner = it->second.owner.lock();
        if (!owner || !cacheable(*owner) || m_frame - it->second.lastUsed > 120)
            it = m_cache.erase(it);
        else
            ++it;
    }
}

} // namespace stage
