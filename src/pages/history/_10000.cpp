#include "_10000.h"

#include "HistoryRow.h"
#include "HistoryTimeline.h"
#include "MilestonePage.h"

#include "AudioManager.h"
#include "CoursePlayer.h"
#include "PageIds.h"
#include "Proportional.h"
#include "StageSize.h"

#include "artwork/Registry.h"
#include "display/Shape.h"
#include "display/Stage.h"
#include "display/Tween.h"
#include "events/InputEvents.h"
#include "numbers.h"
#include "time/Clock.h"

#include <cmath>

namespace course {

namespace {
stage::TweenTo rowAt(double x)
{
    stage::TweenTo to;
    to.x = x;
    return to;
}

// The magnifier's resting place and frame for a sub-page.
stage::TweenTo lupeAt(std::uint32_t page)
{
    stage::TweenTo to;
    to.x = (page - 1) * HistoryTimeline::Step;
    to.label = QStringLiteral("page") + QString::number(page);
    return to;
}
} // namespace

_10000::_10000()
    : CoursePage(pageid::className(pageid::History))
{
}

HistoryTimeline* _10000::timeline() const
{
    return dynamic_cast<HistoryTimeline*>(getChildByName(QStringLiteral("timeline")).get());
}

stage::Clip* _10000::pagecount() const
{
    return dynamic_cast<stage::Clip*>(getChildByName(QStringLiteral("pagecount")).get());
}

bool _10000::shown() const
{
    return main && main->movie() == this;
}

bool _10000::waitingForNarration() const
{
    return hasEventListener(AudioStop, stage::listenerId(this, &_10000::audioDone));
}

void _10000::onSetUp()
{
    currentPage = 1;
    m_audios.clear();
    for (const HistorySubPage& sub : HistoryRow)
        m_audios << QLatin1String(sub.narration);
    on(NextPage, this, &_10000::changePage);
    on(ArrangeStage, this, &_10000::stageArrange);
    if (auto* strip = timeline())
        strip->setUp();
    if (main) {
        stage::Event init(Init);
        stageArrange(init); // its move starts the first sub-page's narration
    }
}

// ---- Layout ----

void _10000::stageArrange(stage::Event& e)
{
    HistoryTimeline* strip = timeline();
    stage::Clip* counter = pagecount();
    if (!main || !strip || !counter || !main->headShape() || !main->footShape()
        || !main->chaptTitle())
        return; // the artwork library shows what is missing
    cancelDrags(); // a turn of the screen ends a drag before its row is dropped
    const double W = StageSize::screenW, H = StageSize::screenH;
    const std::uint32_t head = stage::toU32(main->headShape()->height());
    const std::uint32_t foot = stage::toU32(main->footShape()->height());
    const std::uint32_t margin = stage::toU32(main->chaptTitle()->x());
    const std::uint32_t band = stage::toU32(H - head - foot);
    m_screenW = W;

    // At most as wide as the room between the margins: a strip as wide as W - margin would
    // start at the screen's very edge, and the magnifier's arrow with it.
    course::setMaxHeight(*strip, stage::toU32(band / 2.5), stage::toU32(W - 2.0 * margin));
    strip->setPosition(W - margin - strip->width(), head);
    setHeightProportional(*counter, foot * 0.5);
    counter->setPosition(W - margin, H - foot);

    buildRow(W, band, head);
    for (const auto& sub : m_pages->children()) {
        if (auto* page = dynamic_cast<MilestonePage*>(sub.get()))
            page->arrange(stage::toU32(W), stage::toU32(H), band, margin, *strip, *counter);
    }
    strip->on(HistoryTimeline::NextPage, this, &_10000::changePage);
    strip->on(HistoryTimeline::PrevPage, this, &_10000::changePage);
    strip->on(HistoryTimeline::GotoPage, this, &_10000::changePage);
    m_pages->on(stage::PointerEvent::Down, this, &_10000::startSwipe);
    changePage(e);
}

void _10000::buildRow(double W, double band, double head)
{
    if (auto old = getChildByName(QStringLiteral("Pages")))
        removeChild(old.get());
    m_pages = std::make_shared<stage::Container>();
    m_pages->setName(QStringLiteral("Pages"));
    m_pages->setPosition(0, head);
    addChildAt(m_pages, 0); // beneath the strip and the counter
    for (std::uint32_t k = 0; k < Count; ++k) {
        auto panel = stage::Shape::rect(QRectF(0, 0, W, band), QColor(0xff, 0xff, 0xff));
        panel->setX(k * W);
        m_pages->addChild(panel);
    }
    // All nine exist before the first is laid out.
    for (std::uint32_t k = 0; k < Count; ++k)
        createPage(stage::toU32(k * W), QLatin1String(HistoryRow[k].id));
}

stage::DisplayObjectPtr _10000::createPage(std::uint32_t x, const QString& id)
{
    auto page = stage::Registry::instance().create(pageid::className(id));
    if (!page || !m_pages)
        return nullptr;
    page->setPosition(x, 0);
    m_pages->addChild(page);
    return page;
}

// ---- Moves ----

void _10000::changePage(stage::Event& e)
{
    if (!shown())
        return; // a late signal of a page the learner has left
    const QString& trigger = e.type();
    // A refused step changes nothing, not even the arrow.
    if (trigger == NextPage) {
        if (currentPage >= Count)
            return;
        ++currentPage;
    } else if (trigger == HistoryTimeline::PrevPage) {
        if (currentPage <= 1)
            return;
        --currentPage;
    }
    currentPage = std::clamp<std::uint32_t>(currentPage, 1, Count);
    main->activateNext(false);
    moveRow(trigger);
    if (trigger != ArrangeStage)
        startNarration();
    else if (!waitingForNarration() && currentPage < Count)
        main->activateNext(true);
}

void _10000::moveRow(const QString& trigger)
{
    if (currentPage > 1)
        hideHand();
    const double W = m_screenW > 0 ? m_screenW : 1;
    const double target = -(double(currentPage) - 1) * W;
    const bool atOnce = trigger == HistoryTimeline::GotoPage || trigger == ArrangeStage;
    // One second for every screen width the row still has to travel.
    const double seconds = atOnce || !m_pages ? 0 : std::abs(target - m_pages->x()) / W;
    auto& tweens = stage::tweens();
    if (m_pages)
        tweens.to(
            m_pages, rowAt(target), seconds, stage::Ease::QuadOut, [this] { tweenCompleted(); },
            guard());
    if (auto* strip = timeline(); strip && strip->lupe()) {
        tweens.to(strip->lupe()->shared_from_this(), lupeAt(currentPage), seconds);
    }
    if (auto* counter = pagecount())
        counter->gotoAndStop(static_cast<int>(currentPage));
}

void _10000::startNarration()
{
    AudioManager* speaker = main->speaker();
    const QString& id = m_audios.value(currentPage - 1);
    if (!speaker || id == speaker->currentAudio())
        return; // the same narration plays on, and the page keeps waiting for its end
    // Unhooked first, so that the stop below never reaches audioDone.
    off(AudioStop, this, &_10000::audioDone);
    speaker->stopAudio();
    if (!id.isEmpty()) {
        main->playAudio(id);
        on(AudioStop, this, &_10000::audioDone);
    }
}

void _10000::tweenCompleted()
{
    if (!shown() || m_dragging)
        return;
    if (m_audios.value(currentPage - 1).isEmpty())
        main->activateNext(true);
}

void _10000::audioDone(stage::Event&)
{
    off(AudioStop, this, &_10000::audioDone);
    if (shown() && currentPage < Count)
        main->activateNext(true); // the chapter ends on the last sub-page: no arrow there
}

void _10000::hideHand()
{
    if (auto* strip = timeline(); strip && strip->hand())
        strip->hand()->setVisible(false);
}

// ---- Drag of the row ----

void _10000::holdSlide()
{
    // The row and the magnifier stay where they are; that slide never completes, so its end
    // shows no arrow under the finger.
    auto& tweens = stage::tweens();
    if (m_pages)
        tweens.killProperties(m_pages.get(), rowAt(0));
    if (auto* strip = timeline(); strip && strip->lupe())
        tweens.kill(strip->lupe());
}

std::uint32_t _10000::snapPage(double rowX, double screenW)
{
    for (std::uint32_t k = 1; k <= Count; ++k) {
        if (rowX >= -(double(k) - 1) * screenW - screenW / 2)
            return k;
    }
    return Count;
}

void _10000::startSwipe(stage::PointerEvent&)
{
    stage::Stage* display = stage();
    if (!shown() || !m_pages || !display || m_dragging)
        return;
    main->activateNext(false);
    holdSlide();
    m_pages->off(stage::PointerEvent::Down, this, &_10000::startSwipe);
    display->on(stage::PointerEvent::Up, this, &_10000::endSwipe);
    stage::Clock::current().addTickListener(guard(), &m_dragging, [this] { doSwipe(); });
    m_dragging = true;
    // Nine panels and no further: parts hidden beyond them do not widen the drag.
    const double W = m_screenW;
    display->startDrag(m_pages, QRectF(-(Count - 1.0) * W, m_pages->y(), (Count - 1.0) * W, 0));
}

void _10000::doSwipe()
{
    if (!shown()) {
        endDrag(); // the learner left in the middle of the drag: nothing is chosen
        return;
    }
    auto* strip = timeline();
    if (!strip || !strip->lupe() || !m_pages || m_screenW <= 0)
        return;
    const double along = m_pages->x() / -m_screenW;
    strip->lupe()->setX(HistoryTimeline::Step * along);
    strip->lupe()->gotoAndStop(static_cast<int>(stage::toU32(20 * along)));
}

void _10000::endSwipe(stage::PointerEvent&)
{
    if (!m_dragging)
        return;
    endDrag();
    if (!shown() || !m_pages)
        return;
    currentPage = snapPage(m_pages->x(), m_screenW);
    stage::Event swipe(Swipe);
    changePage(swipe);
}

void _10000::endDrag()
{
    m_dragging = false;
    if (stage::Stage* display = stage()) {
        if (m_pages && display->dragged() == m_pages.get())
            display->stopDrag();
        display->off(stage::PointerEvent::Up, this, &_10000::endSwipe);
    }
    stage::Clock::current().removeTickListener(&m_dragging);
    if (m_pages)
        m_pages->on(stage::PointerEvent::Down, this, &_10000::startSwipe);
}

void _10000::cancelDrags()
{
    if (m_dragging)
        endDrag();
    if (auto* strip = timeline())
        strip->cancelMove();
}

} // namespace course
