#include "HistoryTimeline.h"

#include "_10000.h"

#include "display/Stage.h"
#include "events/InputEvents.h"
#include "numbers.h"
#include "time/Clock.h"

#include <algorithm>

namespace course {

HistoryTimeline::HistoryTimeline()
    : stage::Clip(QStringLiteral("HistoryTimeline"))
{
}

stage::Clip* HistoryTimeline::lupe() const
{
    return dynamic_cast<stage::Clip*>(getChildByName(QStringLiteral("lupe")).get());
}

stage::DisplayObject* HistoryTimeline::hand() const
{
    auto* l = lupe();
    return l ? l->getChildByName(QStringLiteral("hand")).get() : nullptr;
}

void HistoryTimeline::setUp()
{
    clip = dynamic_cast<_10000*>(parent());
    if (auto line = getChildByName(QStringLiteral("line")))
        line->on(stage::PointerEvent::Click, this, &HistoryTimeline::pageChange);
    if (auto* l = lupe())
        l->on(stage::PointerEvent::Down, this, &HistoryTimeline::startMove);
}

std::uint32_t HistoryTimeline::milestoneAt(double x)
{
    return std::clamp<std::uint32_t>(stage::toU32((std::max(0.0, x) + Step / 2) / Step) + 1, 1, 9);
}

void HistoryTimeline::startMove(stage::PointerEvent&)
{
    auto* l = lupe();
    auto* display = stage();
    if (!l || !display)
        return;
    if (auto* h = hand())
        h->setVisible(false);
    if (clip)
        clip->holdSlide(); // or its tween would go on writing the magnifier's x
    l->off(stage::PointerEvent::Down, this, &HistoryTimeline::startMove);
    display->on(stage::PointerEvent::Up, this, &HistoryTimeline::stopMove);
    stage::Clock::current().addTickListener(guard(), &m_moving, [this] { doMove(); });
    m_moving = true;
    display->startDrag(l->shared_from_this(), QRectF(0, 0, LastX, 0));
}

void HistoryTimeline::doMove()
{
    if (auto* l = lupe())
        l->gotoAndStop(static_cast<int>(stage::toU32(l->x() / 2)));
}

void HistoryTimeline::endMove()
{
    m_moving = false;
    if (auto* display = stage()) {
        if (display->dragged() == lupe())
            display->stopDrag();
        display->off(stage::PointerEvent::Up, this, &HistoryTimeline::stopMove);
    }
    stage::Clock::current().removeTickListener(&m_moving);
    if (auto* l = lupe())
        l->on(stage::PointerEvent::Down, this, &HistoryTimeline::startMove);
}

void HistoryTimeline::stopMove(stage::PointerEvent&)
{
    endMove();
    auto* l = lupe();
    if (!l)
        return;
    if (clip)
        clip->currentPage = milestoneAt(l->x());
    signal(GotoPage);
}

void HistoryTimeline::cancelMove()
{
    if (m_moving)
        endMove();
}

void HistoryTimeline::pageChange(stage::PointerEvent& e)
{
    auto* l = lupe();
    if (!l)
        return;
    const double x = globalToLocal(e.stagePoint).x();
    if (x > l->x() + l->width())
        signal(NextPage);
    else if (x < l->x() + l->width() / 2.13)
        signal(PrevPage);
}

} // namespace course
