#include "_00010.h"

#include "CoursePlayer.h"
#include "IndexMenu.h"
#include "PageIds.h"
#include "Proportional.h"
#include "StageSize.h"

#include "events/InputEvents.h"

#include <algorithm>

namespace course {

_00010::_00010()
    : CoursePage(pageid::className(pageid::Start))
{
}

void _00010::onSetUp()
{
    on(ArrangeStage, this, &_00010::stageArrange);
    if (main) {
        stage::Event init(QStringLiteral("INIT"));
        stageArrange(init);
    }
    if (auto button = getChildByName(QStringLiteral("button")))
        button->on(stage::PointerEvent::Click, this, &_00010::gotoMenu);
}

void _00010::gotoMenu(stage::Event&)
{
    if (main)
        main->indexMenu()->jumpThisIndex(pageid::Menu);
}

void _00010::stageArrange(stage::Event&)
{
    const double W = StageSize::screenW, H = StageSize::screenH;
    auto logo = getChildByName(QStringLiteral("logo"));
    auto titel = getChildByName(QStringLiteral("titel"));
    auto picture = getChildByName(QStringLiteral("picture"));
    auto button = getChildByName(QStringLiteral("button"));
    if (!logo || !titel || !picture || !button)
        return; // the artwork shows what is missing
    // A square screen counts as landscape here, unlike the bars.
    const Parts parts { *logo, *titel, *picture, *button };
    if (H > W)
        portrait(parts, W, H);
    else
        landscape(parts, W, H);
}

void _00010::portrait(const Parts& p, double W, double H)
{
    auto &logo = p.logo, &titel = p.titel, &picture = p.picture, &button = p.button;
    setWidthProportional(logo, W);
    setWidthProportional(titel, 0.9 * W);
    setWidthProportional(picture, W);
    if (picture.height() > H / 1.5)
        setHeightProportional(picture, H / 2);
    button.setWidth(0.7 * titel.width());
    titel.setX((W - titel.width()) / 2);
    picture.setX((W - picture.width()) / 2);
    logo.setPosition(0, 0);
    button.setScaleY(button.scaleX());
    picture.setY(H - picture.height());
    const double gap
        = (H - logo.height() - titel.height() - button.height() - picture.height()) / 4;
    titel.setY(logo.height() + gap);
    button.setPosition((W - button.width()) / 2, titel.y() + titel.height() + gap);
}

void _00010::landscape(const Parts& p, double W, double H)
{
    auto &logo = p.logo, &titel = p.titel, &picture = p.picture, &button = p.button;
    setHeightProportional(logo, H / 6);
    setWidthProportional(titel, W / 1.5);
    // Half the screen's height from the left, unless the title would then run off a screen
    // that is not much wider than high: its artwork keeps its text out of its right tenth,
    // which alone may pass the edge.
    titel.setX(std::min(H / 2, W - 0.9 * titel.width()));
    button.setWidth(W / 2.5);
    setHeightProportional(picture, H / 1.3);
    picture.setX(0);
    logo.setPosition(0, 0);
    button.setScaleY(button.scaleX());
    picture.setY(H - picture.height());
    titel.setY(picture.y());
    button.setPosition(W - button.width() - picture.width() / 15, H / 2);
}

} // namespace course
