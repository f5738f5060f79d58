#include "_50105.h"

#include "ImprintLinks.h"

#include "CoursePlayer.h"
#include "PageIds.h"
#include "PublisherAddresses.h"
#include "ScreenText.h"
#include "StageSize.h"

#include "device/Services.h"
#include "device/UrlOpener.h"
#include "events/InputEvents.h"

#include <algorithm>

namespace course {

namespace {
const char* const Parts[] = { "arrowBack", "impressA", "impressB", "picture" };

stage::DisplayObject& part(const stage::Container& page, const char* name)
{
    return *page.getChildByName(QLatin1String(name));
}

void goToFrame(stage::DisplayObject& o, int frame)
{
    if (auto* clip = dynamic_cast<stage::Clip*>(&o))
        clip->gotoAndStop(frame);
}

/// Both scales of `o` become the horizontal scale of `model`.
void takeScale(stage::DisplayObject& o, const stage::DisplayObject& model)
{
    o.setScaleXY(model.scaleX(), model.scaleX());
}
} // namespace

_50105::_50105()
    : CoursePage(pageid::className(pageid::Imprint))
{
}

_50105::~_50105() = default;

bool _50105::complete() const
{
    return more::hasParts(*this, Parts);
}

void _50105::onSetUp()
{
    screenText = std::make_unique<ScreenText>();
    if (!complete())
        return; // the artwork library shows what is missing
    on(ArrangeStage, this, &_50105::stageArrange);
    auto& links = part(*this, "impressA");
    if (auto* block = dynamic_cast<ImprintLinks*>(&links))
        block->showPublisher(publisher::name(), screenText->getString(QStringLiteral("vok_mail")),
            screenText->getString(QStringLiteral("vok_home")));
    links.on(ImprintLinks::VokMail, this, &_50105::vokLink);
    links.on(ImprintLinks::VokHome, this, &_50105::vokLink);
    part(*this, "arrowBack").on(stage::PointerEvent::Click, this, &_50105::goBack);
}

void _50105::goBack(stage::Event&)
{
    if (main)
        main->jumpDirectTo(pageid::Links);
}

QString _50105::addressFor(
    const QString& signalType, const std::function<QString(const QString&)>& textOf)
{
    if (signalType != ImprintLinks::VokMail && signalType != ImprintLinks::VokHome)
        return {};
    return textOf(signalType.toLower());
}

void _50105::vokLink(stage::Event& e)
{
    if (!screenText || !stage::device::Services::hasCurrent())
        return;
    const QString address
        = addressFor(e.type(), [this](const QString& key) { return screenText->getString(key); });
    // An empty address would leave the system to open something of its own choosing.
    auto opener = stage::device::Services::current().urlOpener;
    if (address.isEmpty() || !opener)
        return;
    opener->open(address, NewWindow);
}

more::BandGeometry _50105::readGeometry() const
{
    more::BandGeometry g;
    g.head = stage::toU32(main->headShape()->height());
    g.foot = stage::toU32(main->footShape()->height());
    g.margin = stage::toU32(main->chaptTitle()->x());
    g.bandWidth = stage::toU32(double(StageSize::screenW) - 2.0 * g.margin);
    g.bandHeight = stage::toU32(double(StageSize::screenH) - g.head - g.foot);
    return g;
}

void _50105::stageArrange(stage::Event&)
{
    if (!main || !complete() || !main->headShape() || !main->footShape() || !main->chaptTitle())
        return;
    const more::BandGeometry g = readGeometry();
    const double H = StageSize::screenH;

    // The arrow's origin is its top right corner: on the right margin, under the head bar.
    auto& arrow = part(*this, "arrowBack");
    setHeightProportional(arrow, g.foot);
    arrow.setPosition(double(StageSize::screenW) - g.margin, g.head);

    if (StageSize::landscape())
        landscape(g);
    else
        portrait(g); // a square screen too

    auto& picture = part(*this, "picture");
    picture.setPosition(0, H - g.foot - picture.height());
}

void _50105::landscape(const more::BandGeometry& g)
{
    auto &picture = part(*this, "picture"), &a = part(*this, "impressA"),
         &b = part(*this, "impressB");
    more::fitLandscapePicture(picture, StageSize::screenW, StageSize::screenH);
    more::setMaxHeight(a, g.bandHeight - g.foot / 3.0, g.bandWidth * 0.5);
    goToFrame(b, a.width() < g.bandWidth * 0.4 ? Wide : Column);
    takeScale(b, a);

    // Side by side; the pair sits a little above the band's middle. The second block is the
    // shorter: set on the first one's bottom edge it would float below the first card's top,
    // so it starts level with it, or below the back arrow where it reaches under it, but
    // never lower than with the two bottom edges level.
    a.setPosition(g.margin, g.head + (g.bandHeight - a.height()) / 2 - a.height() / 17);
    b.setX(g.margin + a.width() + g.margin);
    const QRectF arrow = part(*this, "arrowBack").getBounds(this);
    double top = a.y();
    if (b.x() + b.width() > arrow.left())
        top = std::max(top, arrow.bottom());
    b.setY(std::min(top, a.y() + a.height() - b.height()));
}

void _50105::portrait(const more::BandGeometry& g)
{
    const double W = StageSize::screenW, H = StageSize::screenH;
    auto &picture = part(*this, "picture"), &a = part(*this, "impressA"),
         &b = part(*this, "impressB");
    setWidthProportional(picture, W);
    if (picture.height() > H / 1.5)
        setHeightProportional(picture, H / 2);

    const double share = g.bandHeight * 0.4;
    goToFrame(b, Large);
    more::setMaxWidth(b, g.bandWidth, share);
    if (b.height() < share) {
        goToFrame(b, Wide);
        more::setMaxWidth(b, g.bandWidth, share);
    }
    takeScale(a, b);
    if (a.height() + b.height() > g.bandHeight) {
        more::setMaxHeight(a, g.bandHeight / 2.0, g.bandWidth);
        takeScale(b, a);
    }

    // One above the other, no gap: a third of the free height above, two thirds below.
    a.setPosition(g.margin, g.head + (g.bandHeight - a.height() - b.height()) / 3);
    b.setPosition(g.margin, a.y() + a.height());
}

} // namespace course
