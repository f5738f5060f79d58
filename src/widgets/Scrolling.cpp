#include "Scrolling.h"

#include "display/Shape.h"
#include "display/Stage.h"
#include "events/InputEvents.h"
#include "time/Clock.h"

#include <QtMath>

#include <algorithm>
#include <cmath>
#include <utility>

namespace course {

using stage::PointerEvent;

ScrollRow::ScrollRow(stage::DisplayObjectPtr up, stage::DisplayObjectPtr over,
    stage::DisplayObjectPtr down, stage::DisplayObjectPtr hit)
    : m_looks { std::move(up), std::move(over), std::move(down), std::move(hit) }
{
    // Only the up look is the button's own: its press and hover looks stay off.
    setHitState(m_looks[3]);
    setUpState(m_looks[0]);
}

void ScrollRow::showLook(Look look)
{
    m_shown = look;
    if (const auto& l = m_looks[static_cast<int>(look)])
        setUpState(l);
}

namespace {
// The bar's parts are containers around their shape: a shape hits for its parent, so each
// part takes its own presses.
std::shared_ptr<stage::Container> barPart(std::shared_ptr<stage::Shape> shape)
{
    auto part = std::make_shared<stage::Container>();
    part->addChild(std::move(shape));
    return part;
}

const void* coastTick(const Scrolling* s)
{
    return s;
}
const void* thumbTick(const Scrolling* s)
{
    return reinterpret_cast<const char*>(s) + 1;
}
} // namespace

namespace {
std::vector<const Scrolling*>& liveControllers()
{
    static std::vector<const Scrolling*> live;
    return live;
}
} // namespace

std::optional<QRectF> Scrolling::viewOf(const stage::DisplayObject& content)
{
    for (const Scrolling* s : liveControllers()) {
        if (s->m_scroller.get() == &content)
            return QRectF(0, static_cast<double>(s->m_offsetY), s->m_viewW, s->m_scrollH);
    }
    return std::nullopt;
}

Scrolling::Scrolling(std::shared_ptr<stage::Container> holder,
    std::shared_ptr<stage::Container> content, std::uint32_t viewWidth, std::uint32_t visibleHeight,
    bool showBar)
    : m_holder(std::move(holder))
    , m_scroller(std::move(content))
    , m_scrollH(visibleHeight)
    , m_viewW(viewWidth)
    , m_offsetY(static_cast<std::int64_t>(std::trunc(m_scroller->y())))
{
    liveControllers().push_back(this);
    stage::Stage* root = display();
    m_touch = root && root->touchSupported();
    const double V = m_scrollH, W = m_viewW, H = contentHeight();

    if (showBar || !m_touch) {
        auto trackShape = std::make_shared<stage::Shape>();
        trackShape->addRoundRect(
            QRectF(0, 1, 5, V - 2), 5, 5, stage::solid(QColor(0xFBFBFB)), { 2, QColor(0xA0A39E) });
        m_track = barPart(trackShape);
        m_track->setName(QStringLiteral("scrollTrack"));
        m_track->setPosition(W - 15, m_scroller->y());
        m_track->setVisible(showBar);
        m_holder->addChild(m_track);

        if (H > V) {
            const double p = 100.0 * V / H;
            m_thumbLength = static_cast<std::uint32_t>(std::trunc(V * p / 100.0));
            m_maxH = V - m_thumbLength - 2;
            // A content only a pixel or two taller than the view leaves the thumb no travel:
            // it then gets neither a thumb nor a strip, since both would divide by it.
            if (m_maxH > 0) {
                auto stripShape = std::make_shared<stage::Shape>();
                const QGradientStops stops { { 0.0, QColor(255, 255, 255, 0) },
                    { 1.0, QColor(255, 255, 255, 255) } };
                stripShape->addRect(
                    QRectF(0, 0.5, 30, V), stage::gradientBox(30, V, M_PI / 30, 0, 0, stops));
                m_strip = barPart(stripShape);
                m_strip->setName(QStringLiteral("scrollStrip"));
                m_strip->setPosition(W - 30, m_track->y());
                m_holder->addChildAt(m_strip, m_holder->getChildIndex(m_track.get()));
                m_strip->on(PointerEvent::Down, this, &Scrolling::jumpSlider);
                scrollButton();
            } else {
                m_maxH = 0;
                m_thumbLength = 0;
            }
        }
    }
    // A mouse pans as a finger does: without touch a click is a tap and a drag pans, so the
    // rows open with a mouse too.
    m_scroller->on(PointerEvent::Down, this, &Scrolling::beginPan);
    if (!m_touch && H > V)
        m_scroller->on(PointerEvent::Wheel, this, &Scrolling::wheelScroll);
}

Scrolling::~Scrolling()
{
    std::erase(liveControllers(), this);
    if (stage::Clock::hasCurrent()) {
        stage::Clock::current().removeTickListener(coastTick(this));
        stage::Clock::current().removeTickListener(thumbTick(this));
    }
    if (stage::Stage* root = stage::Stage::current()) {
        if (root->dragged()
            && (root->dragged() == m_scroller.get() || root->dragged() == m_slider.get()))
            root->stopDrag();
    }
}

stage::Stage* Scrolling::display() const
{
    if (stage::Stage* s = m_holder->stage())
        return s;
    return stage::Stage::current();
}

double Scrolling::contentHeight() const
{
    return m_scroller->height();
}

double Scrolling::ymin() const
{
    return static_cast<double>(m_offsetY) + m_scrollH - contentHeight();
}

void Scrolling::scrollButton()
{
    auto thumbShape = std::make_shared<stage::Shape>();
    thumbShape->addRoundRect(
        QRectF(0, 1, 5, m_thumbLength), 5, 5, stage::solid(Qt::black), { 2, Qt::black });
    m_slider = barPart(thumbShape);
    m_slider->setName(QStringLiteral("scrollThumb"));
    // Track and thumb are both 7 px wide outside, so the thumb stands on the track's x.
    m_posX = m_track->x() - 7.0 / 2 + 7.0 / 2;
    m_minY = m_track->y();
    m_slider->setPosition(m_posX, m_minY);
    m_holder->addChild(m_slider);
    m_slider->on(PointerEvent::Down, this, &Scrolling::startSlider);
}

void Scrolling::restoreScrollPosi(double y)
{
    if (!scrolls())
        return;
    m_scroller->setY(std::clamp(y, ymin(), ymax()));
    updateSlider();
}

void Scrolling::clearScrolling()
{
    m_scroller->off(PointerEvent::Down, this, &Scrolling::beginPan);
    if (!m_touch && m_slider) {
        m_scroller->off(PointerEvent::Wheel, this, &Scrolling::wheelScroll);
        m_slider->off(PointerEvent::Down, this, &Scrolling::startSlider);
        m_holder->removeChild(m_slider.get());
    }
}

// Thumb and content

void Scrolling::updateSlider()
{
    if (!m_slider)
        return;
    const double H = contentHeight(), V = m_scrollH;
    const double q = 100.0 * (m_minY - m_scroller->y()) / (H - V - m_offsetY + m_minY);
    const double d = std::clamp(m_maxH * q / 100.0, 0.0, m_maxH);
    m_slider->setY(m_minY + d);
}

void Scrolling::moveSlider()
{
    if (!m_slider)
        return;
    const double q = 100.0 * (m_slider->y() - m_minY) / m_maxH;
    const double d = std::trunc((contentHeight() - m_scrollH) * q / 100.0);
    m_scroller->setY(static_cast<double>(m_offsetY) - d);
}

void Scrolling::jumpSlider(PointerEvent& e)
{
    stopCoast();
    const double outer = m_slider->height();
    double y = m_holder->globalToLocal(e.stagePoint).y() - outer / 2;
    if (y < m_minY)
        y = m_minY;
    if (y > m_minY + m_maxH)
        y = m_minY + m_maxH;
    m_slider->setY(y);
    moveSlider();
    startSlider(e);
}

void Scrolling::startSlider(PointerEvent&)
{
    stopCoast();
    stage::Stage* root = display();
    if (!root)
        return;
    root->on(PointerEvent::Up, this, &Scrolling::stopSlider);
    root->startDrag(m_slider, QRectF(m_posX, m_minY, 0, m_maxH));
    stage::Clock::current().addTickListener(guard(), thumbTick(this), [this] { moveSlider(); });
    m_thumbDrag = true;
    m_holder->signal(ClearHotword);
}

void Scrolling::stopSlider(PointerEvent&)
{
    endThumbDrag();
}

void Scrolling::endThumbDrag()
{
    if (!m_thumbDrag)
        return;
    m_thumbDrag = false;
    stage::Clock::current().removeTickListener(thumbTick(this));
    if (stage::Stage* root = display()) {
        root->off(PointerEvent::Up, this, &Scrolling::stopSlider);
        if (root->dragged() == m_slider.get())
            root->stopDrag();
    }
    moveSlider();
}

void Scrolling::wheelScroll(PointerEvent& e)
{
    endThumbDrag();
    double y = m_scroller->y() + 10 * e.delta;
    if (y > ymax())
        y = ymax();
    if (y < ymin())
        y = ymin();
    m_scroller->setY(y);
    updateSlider();
    m_holder->signal(ClearHotword);
}

// Pan, tap and coast

ScrollRow* Scrolling::isButton(stage::DisplayObject* o)
{
    return dynamic_cast<ScrollRow*>(o);
}

void Scrolling::passOverPressNow()
{
    m_passOverTick = stage::Clock::current().tickCount();
}

void Scrolling::beginPan(PointerEvent& e)
{
    if (const auto tick = std::exchange(m_passOverTick, std::nullopt);
        tick && *tick == stage::Clock::current().tickCount())
        return;
    const bool coasting = m_coasting;
    stopCoast();
    stage::Stage* root = display();
    if (!root || m_panning)
        return;
    auto* pressed = dynamic_cast<stage::DisplayObject*>(e.target());
    if (!pressed)
        pressed = m_scroller.get();
    m_pan = PanState {};
    m_pan.stoppedCoast = coasting;
    m_pan.button = pressed->weak_from_this();
    m_pan.startY = m_pan.lastY = e.stagePoint.y();
    m_pan.targetH = pressed == m_scroller.get() ? contentHeight() : pressed->height();
    root->on(PointerEvent::Up, this, &Scrolling::endPan);
    if (scrolls())
        root->startDrag(m_scroller, QRectF(m_scroller->x(), ymin(), 0, ymax() - ymin()));
    m_holder->on(PointerEvent::Move, this, &Scrolling::checkPan);
    m_holder->on(PointerEvent::Out, this, &Scrolling::pointerOut);
    m_panning = true;
    if (ScrollRow* row = isButton(pressed))
        row->showLook(ScrollRow::Look::Down);
    m_holder->signal(ClearHotword);
}

void Scrolling::checkPan(PointerEvent& e)
{
    if (!m_panning)
        return;
    const double Y = e.stagePoint.y();
    const double half = m_pan.targetH / 2;
    if (!m_pan.moved && (Y < m_pan.startY - half || Y > m_pan.startY + half)) {
        m_pan.moved = true;
        if (ScrollRow* row = isButton(m_pan.button.lock().get()))
            row->showLook(ScrollRow::Look::Hit);
    }
    if (std::abs(Y - m_pan.lastY) > m_pan.targetH) {
        if (!m_pan.swipe) {
            m_pan.swipe = true;
            m_pan.timer = stage::Clock::current().nowMs();
        }
    } else {
        m_pan.swipe = false;
        m_pan.lastY = Y;
    }
    updateSlider();
}

void Scrolling::endPan(PointerEvent& e)
{
    finishPan(e.stagePoint.y());
}

void Scrolling::pointerOut(PointerEvent& e)
{
    if (!e.buttonDown)
        finishPan(e.stagePoint.y());
}

void Scrolling::finishPan(double Y)
{
    if (!m_panning)
        return;
    m_panning = false;
    stage::Stage* root = display();
    if (root) {
        root->off(PointerEvent::Up, this, &Scrolling::endPan);
        if (root->dragged() == m_scroller.get())
            root->stopDrag();
    }
    // Every stage knows its own release listener by the same identity; the holder may have
    // left the display since the press.
    if (stage::Stage* current = stage::Stage::current(); current && current != root)
        current->off(PointerEvent::Up, this, &Scrolling::endPan);
    m_holder->off(PointerEvent::Move, this, &Scrolling::checkPan);
    m_holder->off(PointerEvent::Out, this, &Scrolling::pointerOut);
    // Laid out anew during the press: this list is gone, so the release is no tap.
    if (!m_holder->stage())
        return;

    ScrollRow* row = isButton(m_pan.button.lock().get());
    if (m_pan.swipe && m_scroller->y() < ymax()) {
        if (stage::Clock::current().nowMs() - m_pan.timer < SwipeWindowMs) {
            m_pan.steps = static_cast<int>(std::trunc((Y - m_pan.lastY) / 10));
            m_coasting = true;
            stage::Clock::current().addTickListener(
                guard(), coastTick(this), [this] { doSwipe(); });
        }
        return;
    }
    if (!m_pan.moved) {
        if (row && m_pan.stoppedCoast) {
            row->showLook(ScrollRow::Look::Up); // the finger only held the list
        } else if (row) {
            row->showLook(ScrollRow::Look::Over);
            lastClicked = row->name();
            // Last: a listener may drop this controller with its list.
            row->signal(ButtonClick);
        }
        return;
    }
    if (row)
        row->showLook(ScrollRow::Look::Hit);
}

void Scrolling::doSwipe()
{
    const double c = m_pan.targetH / 2;
    const bool done = m_pan.steps == 0;
    double y = m_scroller->y();
    if (m_pan.steps > 0) {
        y = m_pan.steps > c ? y + c : y + m_pan.steps;
        --m_pan.steps;
        if (y > ymax()) {
            y = ymax();
            m_pan.steps = 0;
        }
    } else if (m_pan.steps < 0) {
        y = m_pan.steps < -c ? y - c : y + m_pan.steps;
        ++m_pan.steps;
        if (y < ymin()) {
            y = ymin();
            m_pan.steps = 0;
        }
    }
    m_scroller->setY(y);
    updateSlider();
    if (done) {
        m_pan.swipe = false;
        stopCoast();
    }
}

void Scrolling::stopCoast()
{
    if (!m_coasting)
        return;
    m_coasting = false;
    stage::Clock::current().removeTickListener(coastTick(this));
}

} // namespace course
