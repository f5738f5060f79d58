#include "_50000.h"

#include "SystemProps.h"

#include "CoursePlayer.h"
#include "IndexMenu.h"
#include "PageIds.h"
#include "ScreenText.h"
#include "StageSize.h"

#include "WebLinkOpener.h"
#include "device/DeviceInfo.h"
#include "device/Services.h"
#include "events/InputEvents.h"

#include <algorithm>

namespace course {

namespace {
const char* const Buttons[] = { "btn1", "btn2", "btn3" };
const char* const Parts[] = { "btn1", "btn2", "btn3", "picture", "noWeb" };

stage::DisplayObject& part(const stage::Container& page, const char* name)
{
    return *page.getChildByName(QLatin1String(name));
}
} // namespace

_50000::_50000()
    : CoursePage(pageid::className(pageid::Links))
{
}

_50000::~_50000() = default;

bool _50000::complete() const
{
    return more::hasParts(*this, Parts);
}

void _50000::onSetUp()
{
    if (!complete())
        return; // the artwork library shows what is missing
    screenText = std::make_unique<ScreenText>();
    m_opener = std::make_unique<WebLinkOpener>(
        *this, pageid::Links, getChildByName(QStringLiteral("noWeb")), main);
    // The course moves on while a probe may still be under way: once this page is left,
    // neither an answer nor a layout may open anything over the next one.
    if (main && main->indexMenu())
        main->indexMenu()->on(IndexMenu::JumpToIndex, this, &_50000::pageLeft);
    on(ArrangeStage, this, &_50000::stageArrange);
    part(*this, "btn1").on(stage::PointerEvent::Click, this, &_50000::openLink);
    part(*this, "btn2").on(stage::PointerEvent::Click, this, &_50000::openLink);
    part(*this, "btn3").on(stage::PointerEvent::Click, this, &_50000::impressum);
}

QString _50000::linkKey(const QString& buttonName)
{
    return QStringLiteral("link") + buttonName.mid(3, 1);
}

void _50000::openLink(stage::Event& e)
{
    auto* button = dynamic_cast<stage::DisplayObject*>(e.currentTarget());
    if (!button || !screenText || !m_opener)
        return;
    m_opener->internet().testURL(screenText->getString(linkKey(button->name())));
}

void _50000::internetStatus(stage::Event& e)
{
    if (m_opener)
        m_opener->internetStatus(e);
}

void _50000::hideWebView(stage::Event& e)
{
    if (m_opener)
        m_opener->hideWebView(e);
}

void _50000::hideErrMsg(stage::Event& e)
{
    if (m_opener)
        m_opener->hideErrMsg(e);
}

void _50000::pageLeft(stage::Event&)
{
    // Dropping the opener takes its band and web view off the display, and a probe still
    // under way then answers nobody.
    m_opener.reset();
}

void _50000::impressum(stage::Event&)
{
    if (main)
        main->jumpDirectTo(pageid::Imprint);
}

void _50000::showSystemProps(stage::Event& e)
{
    if (auto* line = dynamic_cast<stage::DisplayObject*>(e.currentTarget()))
        line->setAlpha(1);
}

more::BandGeometry _50000::readGeometry() const
{
    more::BandGeometry g;
    g.head = stage::toU32(main->headShape()->height());
    g.foot = stage::toU32(main->footShape()->height());
    g.margin = stage::toU32(main->chaptTitle()->x());
    g.bandWidth = stage::toU32(double(StageSize::screenW) - 2.0 * g.margin);
    g.bandHeight = stage::toU32(double(StageSize::screenH) - g.head - g.foot);
    return g;
}

void _50000::stageArrange(stage::Event& e)
{
    if (!main || !complete() || !main->headShape() || !main->footShape() || !main->chaptTitle())
        return;
    const more::BandGeometry g = readGeometry();
    // Before the parts move: a shown notice goes, an open web view takes the new size.
    hideWebView(e);
    sizeParts(g);
    stackButtons(g);
    buildSystemProps(g);
}

void _50000::sizeParts(const more::BandGeometry& g)
{
    const double W = StageSize::screenW, H = StageSize::screenH;
    auto& picture = part(*this, "picture");
    if (StageSize::landscape()) {
        more::fitLandscapePicture(picture, W, H);
        for (const char* name : Buttons)
            more::setMaxHeight(part(*this, name), g.bandHeight / 4.0, g.bandWidth / 6.0 * 5.0);
    } else {
        // A square screen takes the portrait rules.
        setWidthProportional(picture, W);
        if (picture.height() > H / 1.5)
            setHeightProportional(picture, H / 2);
        for (const char* name : Buttons)
            more::setMaxWidth(part(*this, name), g.bandWidth, g.bandHeight / 4.0);
    }
    picture.setPosition(0, H - g.foot - picture.height());
}

void _50000::stackButtons(const more::BandGeometry& g)
{
    double heights = 0;
    for (const char* name : Buttons)
        heights += part(*this, name).height();
    // Four equal gaps: above, between and below the three buttons.
    const double gap = std::max(0.0, (g.bandHeight - heights) / 4);
    double y = g.head + gap;
    for (const char* name : Buttons) {
        auto& button = part(*this, name);
        button.setPosition(g.margin, y);
        y += button.height() + gap;
    }
}

void _50000::buildSystemProps(const more::BandGeometry& g)
{
    if (auto old = getChildByName(more::SystemProps::Name))
        removeChild(old.get());
    if (!stage::device::Services::hasCurrent())
        return;
    const auto& services = stage::device::Services::current();
    if (!services.deviceInfo)
        return;
    const QString text = more::SystemProps::text(
        *services.deviceInfo, StageSize::screenW, StageSize::screenH, StageSize::screenT);
    auto line = more::SystemProps::build(text, static_cast<int>(stage::toU32(g.head / 4.0)));
    // On a narrow window the line is scaled down to the screen's width: pushed out at the
    // left, it would lose the system's name.
    if (const double W = StageSize::screenW; W > 0 && line->width() > W)
        line->setScale(W / line->width());
    line->setPosition(StageSize::screenW - line->width(), main->footShape()->y() - line->height());
    line->setAlpha(more::SystemProps::HiddenAlpha);
    line->on(stage::PointerEvent::Click, this, &_50000::showSystemProps);
    addChild(line); // topmost: above the picture, the buttons and the offline notice
}

} // namespace course
