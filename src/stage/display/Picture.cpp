#include "Picture.h"

#include <QHash>
#include <QPainter>
#include <QSvgRenderer>

#include <map>

namespace stage {

namespace {
struct Loaded {
    std::shared_ptr<QSvgRenderer> svg;
    QImage image;
};

// Pictures repeat across pages (logos, icons): a file is parsed once for all pictures that
// show it at a time. A drawing is let go with its last picture; a course of a hundred drawings
// would otherwise hold every one it has shown, with the paths Qt keeps of them once drawn.
std::map<QString, std::weak_ptr<QSvgRenderer>>& drawings()
{
    static std::map<QString, std::weak_ptr<QSvgRenderer>> held;
    return held;
}

Loaded loadShared(const QString& path)
{
    Loaded l;
    if (!path.endsWith(QLatin1String(".svg"), Qt::CaseInsensitive)) {
        // Images are shared by Qt itself, and kept: the course shows none but its drawings.
        static QHash<QString, QImage> images;
        auto it = images.find(path);
        if (it == images.end()) {
            const QImage image = QImage(path).convertToFormat(QImage::Format_ARGB32_Premultiplied);
            if (image.isNull())
                return l;
            it = images.insert(path, image);
        }
        l.image = *it;
        return l;
    }
    auto& held = drawings();
    std::erase_if(held, [](const auto& entry) { return entry.second.expired(); });
    if (auto known = held[path].lock()) {
        l.svg = known;
        return l;
    }
    auto r = std::make_shared<QSvgRenderer>(path);
    if (!r->isValid()) {
        held.erase(path);
        return l;
    }
    held[path] = r;
    l.svg = r;
    return l;
}
} // namespace

int Picture::drawingsHeld()
{
    auto& held = drawings();
    std::erase_if(held, [](const auto& entry) { return entry.second.expired(); });
    return int(held.size());
}

Picture::~Picture() = default;

bool Picture::load(const QString& path)
{
    m_path = path;
    const Loaded l = loadShared(path);
    m_svg = l.svg;
    m_image = l.image;
    m_size = naturalSize();
    contentChanged();
    return !isNull();
}

QSizeF Picture::naturalSize() const
{
    if (m_svg) {
        const QRectF box = m_svg->viewBoxF();
        return box.isEmpty() ? QSizeF(m_svg->defaultSize()) : box.size();
    }
    return QSizeF(m_image.size());
}

void Picture::setSize(const QSizeF& size)
{
    m_size = size;
    contentChanged();
}

std::optional<QRectF> Picture::localBounds() const
{
    if (isNull() && m_size.isEmpty())
        return std::nullopt;
    return QRectF(QPointF(0, 0), m_size);
}

bool Picture::hitsOwnArea(QPointF local) const
{
    return QRectF(QPointF(0, 0), m_size).contains(local);
}

void Picture::paint(QPainter& painter) const
{
    const QRectF target(QPointF(0, 0), m_size);
    if (m_svg) {
        m_svg->render(&painter, target);
    } else if (!m_image.isNull()) {
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(target, m_image);
    }
}

} // namespace stage
