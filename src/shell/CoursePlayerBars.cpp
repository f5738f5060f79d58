// The course player's frame around every page: the bars, their layout for the screen, the
// navigation flags with their chapter rules, and the taps, swipes and keys that become jumps.
#include "CoursePlayer.h"

#include "AudioManager.h"
#include "CoursePage.h"
#include "IndexMenu.h"
#include "NavigationRules.h"
#include "NextArrow.h"
#include "Proportional.h"
#include "StageSize.h"

#include "display/Stage.h"
#include "events/InputEvents.h"

namespace course {

bool CoursePlayer::wideScreen() const
{
    return navigation::wideScreen(StageSize::screenW, StageSize::screenH);
}

void CoursePlayer::stageArrange(stage::Event&)
{
    layoutBars();
    if (m_movie && m_movie->parent())
        m_movie->signal(CoursePage::ArrangeStage);
}

void CoursePlayer::layoutBars()
{
    const double W = StageSize::screenW, H = StageSize::screenH;
    const bool show = m_clipPage != QLatin1String("00010");
    auto* head = headShape();
    auto* foot = footShape();
    auto* home = part(QStringLiteral("navHOME"));
    if (!head || !foot || !home)
        return; // the artwork names what is missing
    for (const char* name : { "headShape", "chaptTitle", "chaptIcon", "footShape" }) {
        if (auto* p = part(QLatin1String(name)))
            p->setVisible(show);
    }
    for (const QString& name : navigation::barButtons()) {
        if (auto* b = part(name))
            b->setVisible(show);
    }
    head->setWidth(W);
    foot->setWidth(W);
    double gap = 0;
    if (StageSize::landscape()) {
        head->setHeight(H / (wideScreen() ? 8 : 10));
        foot->setHeight(H / 9);
        double sum = 0;
        for (const QString& name : navigation::barButtons()) {
            if (auto* b = part(name)) {
                setHeightProportional(*b, foot->height());
                sum += b->width();
            }
        }
        gap = (W - sum) / 6;
    } else {
        for (const QString& name : navigation::barButtons()) {
            if (auto* b = part(name))
                setWidthProportional(*b, W / 6);
        }
        head->setHeight(H / (wideScreen() ? 14 : 13));
        foot->setHeight(home->height());
    }
    foot->setY(H - foot->height());
    placeButtons(gap);
    layoutTitle(stage::toU32(home->width() * 0.19));
    if (auto* strip = nextArrow()) {
        strip->arrange(*this, StageSize::screenW, StageSize::screenH);
        strip->setPosition(W, head->height());
    }
}

void CoursePlayer::placeButtons(double gap)
{
    double x = gap / 2;
    for (const QString& name : navigation::barButtons()) {
        if (auto* b = part(name)) {
            b->setPosition(x, footShape()->y());
            x += b->width() + gap;
        }
    }
}

void CoursePlayer::layoutTitle(std::uint32_t margin)
{
    auto* title = chaptTitle();
    auto* icon = chaptIcon();
    auto* home = part(QStringLiteral("navHOME"));
    if (!title)
        return;
    const double W = StageSize::screenW;
    // Every frame takes the size of frame 1, so titles never jump in size.
    const int shown = title->currentFrame();
    title->gotoAndStop(1);
    setHeightProportional(*title, headShape()->height() / 1.5);
    if (title->width() > W - 2.0 * margin)
        setWidthProportional(*title, W - 2.0 * margin);
    if (icon)
        icon->setScaleXY(title->scaleX(), title->scaleY());
    title->setX(home->x() + margin);
    title->setY((headShape()->height() - title->height()) / 3);
    if (icon)
        icon->setPosition(W - title->x(), title->y());
    title->gotoAndStop(shown);
}

// ---- Flags ----

void CoursePlayer::setNavigation(const QString& name, bool on, bool visible)
{
    m_flags[name] = on;
    auto* control = part(name);
    if (!control)
        return; // "navPREV" has no control: its flag alone counts
    const bool strip = name == QLatin1String("navNEXT");
    auto* look = dynamic_cast<stage::Clip*>(control);
    if (on) {
        if (strip) {
            control->setVisible(visible);
        } else {
            if (look)
                look->gotoAndStop(1);
            control->setAlpha(1);
            control->on(stage::PointerEvent::Down, this, &CoursePlayer::navButtonDown);
            control->on(stage::PointerEvent::Out, this, &CoursePlayer::navButtonUp);
        }
        control->on(stage::PointerEvent::Click, this, &CoursePlayer::navButtonClick);
        return;
    }
    control->off(stage::PointerEvent::Click, this, &CoursePlayer::navButtonClick);
    if (strip) {
        control->setVisible(false);
        return;
    }
    control->off(stage::PointerEvent::Down, this, &CoursePlayer::navButtonDown);
    control->off(stage::PointerEvent::Out, this, &CoursePlayer::navButtonUp);
    if (look)
        look->gotoAndStop(2);
    control->setAlpha(0.35);
}

void CoursePlayer::pageLock()
{
    if (m_speaker)
        m_speaker->stopAudio();
    for (const QString& name : navigation::flagNames())
        setNavigation(name, false);
}

void CoursePlayer::pageFree()
{
    if (!m_indexMenu || m_indexMenu->currentIndex < 0)
        return;
    const QString t = currentTarget();
    const QString prev = m_indexMenu->currentIndex > 0 ? m_indexMenu->getPrevIndex() : QString();
    for (const QString& name :
        navigation::freedFlags(t, m_indexMenu->currentIndex, prev, m_quiz.quizNumb))
        setNavigation(name, true);
}

// ---- Taps ----

void CoursePlayer::navButtonDown(stage::PointerEvent& e)
{
    if (auto* look = dynamic_cast<stage::Clip*>(e.currentTarget()))
        look->gotoAndStop(2);
}

void CoursePlayer::navButtonUp(stage::PointerEvent& e)
{
    if (auto* look = dynamic_cast<stage::Clip*>(e.currentTarget()))
        look->gotoAndStop(1);
}

void CoursePlayer::navButtonClick(stage::PointerEvent& e)
{
    auto* tapped = dynamic_cast<stage::DisplayObject*>(e.target());
    if (!tapped)
        return;
    const QString name = tapped->name();
    m_buttonClicked = name;
    if (name == QLatin1String("navHOME"))
        m_indexMenu->jumpThisIndex(menu);
    else if (name == QLatin1String("navHIST"))
        m_indexMenu->jumpThisIndex(QStringLiteral("10000"));
    else if (name == QLatin1String("navFOCU"))
        m_indexMenu->jumpThisIndex(QStringLiteral("20000"));
    else if (name == QLatin1String("navLINK"))
        m_indexMenu->jumpThisIndex(QStringLiteral("30000"));
    else if (name == QLatin1String("navQUIZ"))
        startQuiz();
    else if (name == QLatin1String("navINFO"))
        m_indexMenu->jumpThisIndex(QStringLiteral("50000"));
    else if (name == QLatin1String("navPREV")) {
        m_turnPage = true;
        jumpPrevIndex();
    } else if (name == QLatin1String("navNEXT"))
        nextStep();
}

void CoursePlayer::nextStep()
{
    if (m_clipPage.startsWith(u'1')) {
        m_movie->signal(CoursePage::NextPage); // the history page pages on by itself
        return;
    }
    m_turnPage = true;
    const QString type
        = m_indexMenu->getCurrentProperty(QStringLiteral("type")).value_or(QString());
    if (type == QLatin1String("action")) {
        auto widget = m_movie->getChildByName(QStringLiteral("action"));
        if (!widget) {
            if (auto anim = std::dynamic_pointer_cast<stage::Container>(
                    m_movie->getChildByName(QStringLiteral("animation"))))
                widget = anim->getChildByName(QStringLiteral("action"));
        }
        if (auto* answer = dynamic_cast<AnswerWidget*>(widget.get()))
            answer->evalAction();
    } else if (type == QLatin1String("build")) {
        auto build = std::dynamic_pointer_cast<stage::Clip>(
            m_movie->getChildByName(QStringLiteral("build")));
        if (build && build->currentFrame() < build->totalFrames())
            build->gotoAndStop(build->currentFrame() + 1);
        else
            jumpNextIndex();
    } else {
        jumpNextIndex();
    }
}

void CoursePlayer::gestureNavigation(const QString& direction)
{
    if (m_clipPage.startsWith(u'1') || direction.isEmpty() || !navigationFlag(direction))
        return;
    if (direction == QLatin1String("navPREV"))
        jumpPrevIndex();
    else if (direction == QLatin1String("navNEXT"))
        jumpNextIndex();
}

void CoursePlayer::mainPage(stage::PointerEvent&)
{
    auto* icon = chaptIcon();
    if (!icon)
        return;
    jumpDirectTo(icon->currentLabel().mid(1, 5));
}

// ---- Keys ----

void CoursePlayer::stopMedias(stage::KeyEvent&)
{
    if (hasAudio())
        m_speaker->stopAudio();
    m_movie->signal(CoursePage::MediaStop);
}

void CoursePlayer::handleKeys(stage::KeyEvent& e)
{
    if (e.key != stage::KeyEvent::Key::Back && e.key != stage::KeyEvent::Key::Home)
        return;
    const QString& page = m_clipPage;
    if (page.startsWith(QLatin1String("00")))
        return; // the platform's own action: close or background the app
    e.preventDefault();
    if (page.startsWith(u'2') && page != QLatin1String("20000")) {
        jumpDirectTo(QStringLiteral("20000"));
    } else if (page == QLatin1String("30000")
        && m_movie->getChildByName(QStringLiteral("InfoOverlay"))) {
        if (auto* overlayOwner = dynamic_cast<InfoOverlayHost*>(m_movie.get()))
            overlayOwner->hideInfo(e);
    } else if (page == QLatin1String("50105")) {
        jumpDirectTo(QStringLiteral("50000"));
    } else {
        jumpDirectTo(menu);
    }
}

} // namespace course
