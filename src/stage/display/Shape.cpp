#include "Shape.h"

#include <QPainter>
#include <QPainterPathStroker>

namespace stage {

QBrush solid(const QColor& rgb, double alpha)
{
    QColor c = rgb;
    c.setAlphaF(static_cast<float>(std::clamp(alpha, 0.0, 1.0)));
    return QBrush(c);
}

QBrush gradientBox(
    double w, double h, double radians, double tx, double ty, const QGradientStops& stops)
{
    // The ramp is laid in a square of 1638.4 units around the origin, then scaled into the
    // box, turned and moved, the way editors place their gradient boxes.
    QLinearGradient g(-819.2, 0, 819.2, 0);
    g.setStops(stops);
    g.setSpread(QGradient::PadSpread);
    QBrush b(g);
    QTransform m;
    m.translate(tx + w / 2, ty + h / 2);
    m.rotateRadians(radians);
    m.scale(w / 1638.4, h / 1638.4);
    b.setTransform(m);
    return b;
}

void Shape::clear()
{
    m_items.clear();
    contentChanged();
}

void Shape::add(QPainterPath path, const QBrush& fill, const Stroke& stroke)
{
    m_items.push_back({ std::move(path), fill, stroke });
    contentChanged();
}

std::optional<QRectF> Shape::coverRect() const
{
    std::optional<QRectF> best;
    for (const Item& item : m_items) {
        if (item.fill.style() != Qt::SolidPattern || item.fill.color().alpha() < 255)
            continue;
        const QRectF r = item.path.boundingRect();
        QPainterPath plain;
        plain.addRect(r);
        if (item.path != plain)
            continue;
        if (!best || r.width() * r.height() > best->width() * best->height())
            best = r;
    }
    return best;
}

void Shape::addRect(const QRectF& r, const QBrush& fill, const Stroke& stroke)
{
    QPainterPath p;
    p.addRect(r);
    add(std::move(p), fill, stroke);
}

void Shape::addRoundRect(
    const QRectF& r, double ew, double eh, const QBrush& fill, const Stroke& stroke)
{
    QPainterPath p;
    p.addRoundedRect(r, ew / 2, eh / 2);
    add(std::move(p), fill, stroke);
}

void Shape::addEllipse(const QRectF& r, const QBrush& fill, const Stroke& stroke)
{
    QPainterPath p;
    p.addEllipse(r);
    add(std::move(p), fill, stroke);
}

void Shape::addPath(const QPainterPath& path, const QBrush& fill, const Stroke& stroke)
{
    add(path, fill, stroke);
}

std::shared_ptr<Shape> Shape::rect(const QRectF& r, const QColor& rgb, double alpha)
{
    auto s = std::make_shared<Shape>();
    s->addRect(r, solid(rgb, alpha));
    return s;
}

std::optional<QRectF> Shape::localBounds() const
{
    std::optional<QRectF> box;
    for (const auto& item : m_items) {
        QRectF r = item.path.boundingRect();
        const double half = item.stroke.width / 2;
        r.adjust(-half, -half, half, half);
        if (!box) {
            box = r;
        } else {
            const double l = std::min(box->left(), r.left());
            const double t = std::min(box->top(), r.top());
            box = QRectF(l, t, std::max(box->right(), r.right()) - l,
                std::max(box->bottom(), r.bottom()) - t);
        }
    }
    return box;
}

bool Shape::hitsOwnArea(QPointF local) const
{
    for (const auto& item : m_items) {
        if (item.fill.style() != Qt::NoBrush && item.path.contains(local))
            return true;
        if (item.stroke.width > 0) {
            QPainterPathStroker stroker;
            stroker.setWidth(item.stroke.width);
            if (stroker.createStroke(item.path).contains(local))
                return true;
        }
    }
    return false;
}

void Shape::paint(QPainter& painter) const
{
    for (const auto& item : m_items) {
        painter.setBrush(item.fill);
        if (item.stroke.width > 0)
            painter.setPen(QPen(item.stroke.color, item.stroke.width));
        else
            painter.setPen(Qt::NoPen);
        painter.drawPath(item.path);
    }
}

QPainterPath Shape::outline() const
{
    QPainterPath all;
    for (const auto& item : m_items)
        all.addPath(item.path);
    all.setFillRule(Qt::WindingFill);
    return all;
}

} // namespace stage
