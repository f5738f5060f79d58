#include "Picture.h"

#include <QHash>
#include <QPainter>
#include <QSvgRenderer>

namespace stage {

namespace {
struct Loaded {
    std::shared_ptr<QSvgRenderer> svg;
    QImage image;
};

// Pictures repeat across pages (logos, icons); parse each file once.
Loaded loadShared(const QString& path)
{
    static QHash<QString, Loaded> cache;
    auto it = cache.find(path);
    if (it != cache.end())
        return *it;
    Loaded l;
    if (path.endsWith(QLatin1String(".svg"), Qt::CaseInsensitive)) {
        auto r = std::make_shared<QSvgRenderer>(path);
        if (r->isValid())
            l.svg = r;
    } else {
        l.image = QImage(path).convertToFormat(QImage::Format_ARGB32_Premultiplied);
    }
    if (l.svg || !l.image.isNull())
        cache.insert(path, l);
    return l;
}
} // namespace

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
