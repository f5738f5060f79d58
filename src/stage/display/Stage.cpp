#include "Stage.h"

#include "display/HitTest.h"
#include "events/GestureRecognizer.h"
#include "time/Clock.h"

#include "numbers.h"

#include <algorithm>
#include <cmath>

namespace stage {

namespace {
Stage* g_stage = nullptr;
} // namespace

Stage::Stage()
    : m_gestures(std::make_unique<GestureRecognizer>([this](GestureEvent& e) { dispatchEvent(e); }))
{
    setName(QStringLiteral("root"));
    g_stage = this;
}

Stage::~Stage()
{
    if (g_stage == this)
        g_stage = nullptr;
}

Stage* Stage::current()
{
    return g_stage;
}

void Stage::setSize(QSize size)
{
    m_size = size;
    contentChanged();
}

bool Stage::autoOrients() const
{
    std::erase_if(m_orientationHolds, [](const auto& hold) { return hold.expired(); });
    return m_orientationHolds.empty();
}

std::shared_ptr<const void> Stage::holdOrientation()
{
    // The hold refers to nothing of the stage: one outliving it harms nothing.
    auto hold = std::make_shared<const int>(0);
    m_orientationHolds.push_back(hold);
    return hold;
}

void Stage::requestResize(QSize size)
{
    m_pendingSize = size;
    if (m_resizePending)
        return;
    m_resizePending = true;
    Clock::current().post(m_life.guard(), [this] { applyResize(); });
}

void Stage::applyResize()
{
    m_resizePending = false;
    // The first report comes even without a change: it tells the course its start size.
    if (m_pendingSize == m_size && m_reported)
        return;
    m_reported = true;
    setSize(m_pendingSize);
    signal(Resize);
}

DisplayObject* Stage::targetAt(QPointF p)
{
    DisplayObject* t = pickTarget(*this, p);
    return t ? t : this;
}

void Stage::dispatchBubbling(DisplayObject& target, PointerEvent& event)
{
    // The path is fixed, and kept alive, before any listener runs: a handler may drop
    // its own target or move it elsewhere.
    std::vector<DisplayObject*> path;
    std::vector<DisplayObjectPtr> keepAlive;
    for (DisplayObject* o = &target; o; o = o->parent()) {
        path.push_back(o);
        if (auto owned = o->weak_from_this().lock())
            keepAlive.push_back(std::move(owned));
    }
    event.m_target = &target;
    for (DisplayObject* o : path) {
        event.localPoint = o->globalToLocal(event.stagePoint);
        o->runListeners(event);
        if (event.propagationStopped())
            break;
    }
}

void Stage::sendTo(const std::weak_ptr<DisplayObject>& weak, const QString& type)
{
    DisplayObjectPtr t = weak.lock();
    if (!t)
        return;
    PointerEvent e(type, m_pointer, m_down);
    if (t.get() == this || contains(t.get()))
        dispatchBubbling(*t, e);
    else
        dispatchBubbling(*this, e); // the target left the tree: only the root hears it
}

void Stage::pointerDown(QPointF p)
{
    if (!isFinite(p))
        return; // no place on the display: nothing is pressed
    m_pointer = p;
    m_down = true;
    DisplayObject* t = targetAt(p);
    m_pressed = t->weak_from_this();
    m_over = m_pressed;
    PointerEvent e(PointerEvent::Down, p, true);
    dispatchBubbling(*t, e);
}

void Stage::pointerMove(QPointF p)
{
    if (!isFinite(p))
        return;
    m_pointer = p;
    updateDrag();
    DisplayObject* t = targetAt(p);
    if (m_over.lock().get() != t) {
        sendTo(m_over, PointerEvent::Out);
        m_over = t->weak_from_this();
    }
    PointerEvent e(PointerEvent::Move, p, m_down);
    dispatchBubbling(*t, e);
}

void Stage::pointerUp(QPointF p)
{
    if (!isFinite(p))
        p = m_pointer; // the release still ends the press, where the pointer last was
    m_pointer = p;
    updateDrag();
    m_down = false;
    const std::weak_ptr<DisplayObject> pressed = m_pressed;
    m_pressed.reset();
    if (!pressed.expired())
        sendTo(pressed, PointerEvent::Up);
    else {
        PointerEvent e(PointerEvent::Up, p, false);
        dispatchBubbling(*this, e);
    }
    // A click needs the release over the very object that took the press.
    DisplayObjectPtr pressedNow = pressed.lock();
    if (pressedNow && !m_swipedThisTouch && targetAt(p) == pressedNow.get()) {
        PointerEvent click(PointerEvent::Click, p, false);
        dispatchBubbling(*pressedNow, click);
    }
    // A lifted finger leaves whatever it rested on.
    sendTo(m_over, PointerEvent::Out);
    m_over.reset();
}

void Stage::wheel(QPointF p, double delta)
{
    if (!isFinite(p) || !std::isfinite(delta))
        return;
    m_pointer = p;
    PointerEvent e(PointerEvent::Wheel, p, m_down, delta);
    dispatchBubbling(*targetAt(p), e);
}

void Stage::touch(const std::vector<TouchPoint>& points)
{
    if (m_gestureMode)
        m_gestures->feed(points, Clock::current().nowUs());
    for (const auto& tp : points) {
        if (m_primaryTouch < 0 && tp.state == TouchPoint::State::Pressed && isFinite(tp.pos)) {
            m_primaryTouch = tp.id;
            m_swipedThisTouch = false;
            pointerDown(tp.pos);
        } else if (tp.id == m_primaryTouch && tp.state == TouchPoint::State::Moved) {
            pointerMove(tp.pos);
        } else if (tp.id == m_primaryTouch && tp.state == TouchPoint::State::Released) {
            m_swipedThisTouch = m_gestureMode && m_gestures->lastLiftWasSwipe();
            pointerUp(tp.pos);
            m_primaryTouch = -1;
            m_swipedThisTouch = false;
        }
    }
}

void Stage::cancelTouch()
{
    m_gestures->reset();
    if (m_primaryTouch >= 0) {
        m_swipedThisTouch = true; // suppresses the click
        pointerUp(m_pointer);
        m_primaryTouch = -1;
        m_swipedThisTouch = false;
    }
}

bool Stage::keyDown(const KeyEvent& key)
{
    KeyEvent atApp = key;
    m_application.dispatchEvent(atApp);
    KeyEvent atRoot = key;
    dispatchEvent(atRoot);
    return atApp.defaultPrevented() || atRoot.defaultPrevented();
}

void Stage::startDrag(const DisplayObjectPtr& object, const std::optional<QRectF>& bounds)
{
    if (!object || !object->parent())
        return;
    const QPointF inParent = object->parent()->globalToLocal(m_pointer);
    m_drag = { object, QPointF(object->x(), object->y()) - inParent, bounds };
}

void Stage::stopDrag()
{
    m_drag = {};
}

void Stage::updateDrag()
{
    DisplayObjectPtr o = m_drag.object.lock();
    if (!o || !o->parent())
        return;
    QPointF pos = o->parent()->globalToLocal(m_pointer) + m_drag.offset;
    if (const auto& b = m_drag.bounds) {
        pos.setX(
            std::clamp(pos.x(), std::min(b->left(), b->right()), std::max(b->left(), b->right())));
        pos.setY(
            std::clamp(pos.y(), std::min(b->top(), b->bottom()), std::max(b->top(), b->bottom())));
    }
    o->setPosition(pos.x(), pos.y());
}

} // namespace stage
