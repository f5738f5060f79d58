#include "DisplayObject.h"

#include "Container.h"
#include "Stage.h"

namespace stage {

DisplayObject::~DisplayObject() = default;

namespace {
// Sets a field; true when the value changed, so that only a real change repaints.
template <class T> bool assign(T& field, T value)
{
    if (field == value)
        return false;
    field = value;
    return true;
}
} // namespace

void DisplayObject::setX(double v)
{
    if (assign(m_x, v))
        placementChanged();
}

void DisplayObject::setY(double v)
{
    if (assign(m_y, v))
        placementChanged();
}

void DisplayObject::setPosition(double x, double y)
{
    setX(x);
    setY(y);
}

void DisplayObject::setScaleX(double v)
{
    if (assign(m_scaleX, v))
        placementChanged();
}

void DisplayObject::setScaleY(double v)
{
    if (assign(m_scaleY, v))
        placementChanged();
}

void DisplayObject::setScaleXY(double sx, double sy)
{
    setScaleX(sx);
    setScaleY(sy);
}

void DisplayObject::setRotation(double degrees)
{
    if (assign(m_rotation, degrees))
        placementChanged();
}

void DisplayObject::setAlpha(double v)
{
    if (assign(m_alpha, v))
        placementChanged();
}

void DisplayObject::setVisible(bool v)
{
    if (assign(m_visible, v))
        placementChanged();
}

void DisplayObject::setCacheAsBitmap(bool v)
{
    if (assign(m_cacheAsBitmap, v))
        contentChanged();
}

Stage* DisplayObject::stage() const
{
    const DisplayObject* o = this;
    while (o->m_parent)
        o = o->m_parent;
    return dynamic_cast<Stage*>(const_cast<DisplayObject*>(o));
}

bool DisplayObject::visibleOnTree() const
{
    for (const DisplayObject* o = this; o; o = o->m_parent) {
        if (!o->m_visible)
            return false;
    }
    return true;
}

QTransform DisplayObject::transform() const
{
    QTransform t;
    t.translate(m_x, m_y);
    if (m_rotation != 0)
        t.rotate(m_rotation);
    t.scale(m_scaleX, m_scaleY);
    return t;
}

QTransform DisplayObject::globalTransform() const
{
    QTransform t = transform();
    for (const DisplayObject* p = m_parent; p; p = p->m_parent)
        t *= p->transform();
    return t;
}

QPointF DisplayObject::globalToLocal(QPointF p) const
{
    bool invertible = false;
    const QTransform inv = globalTransform().inverted(&invertible);
    return invertible ? inv.map(p) : QPointF();
}

QRectF DisplayObject::getBounds(const DisplayObject* space) const
{
    const auto local = localBounds();
    if (!local)
        return {};
    QTransform t = globalTransform();
    if (space) {
        bool invertible = false;
        const QTransform inv = space->globalTransform().inverted(&invertible);
        if (!invertible)
            return {};
        t *= inv;
    }
    return t.mapRect(*local);
}

QRectF DisplayObject::boundsInParent() const
{
    const auto local = localBounds();
    return local ? transform().mapRect(*local) : QRectF();
}

void DisplayObject::setWidth(double w)
{
    const auto local = localBounds();
    if (!local || local->width() == 0)
        return;
    setScaleX(w < 0 ? 0 : w / local->width());
}

void DisplayObject::setHeight(double h)
{
    const auto local = localBounds();
    if (!local || local->height() == 0)
        return;
    setScaleY(h < 0 ? 0 : h / local->height());
}

bool DisplayObject::hitsOwnArea(QPointF) const
{
    return false;
}

void DisplayObject::paint(QPainter&) const { }

namespace {
std::uint64_t g_revision = 0;
}

void DisplayObject::contentChanged()
{
    const std::uint64_t rev = ++g_revision;
    m_revision = rev;
    for (DisplayObject* o = this; o; o = o->m_parent)
        o->m_treeRevision = rev;
}

void DisplayObject::placementChanged()
{
    const std::uint64_t rev = ++g_revision;
    for (DisplayObject* o = m_parent; o; o = o->m_parent)
        o->m_treeRevision = rev;
}

} // namespace stage
