#include "_00100.h"

#include "CoursePlayer.h"
#include "PageIds.h"
#include "Proportional.h"
#include "StageSize.h"

#include "events/InputEvents.h"
#include "numbers.h"

#include <QRectF>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace course {

namespace {
const char* const Tiles[] = { "chapt1", "chapt2", "chapt3", "chapt4" };
// The chapter each tile leads to.
const QString* const TileTargets[]
    = { &pageid::History, &pageid::FocusSelection, &pageid::Catalogue, &pageid::Quiz };
const char* const Parts[] = { "chapt1", "chapt2", "chapt3", "chapt4", "point", "line1", "line2",
    "line3", "line4", "arrow1", "arrow2", "arrow3", "arrow4", "guide", "audio", "picture" };

void goToFrame(stage::DisplayObject& o, int frame)
{
    if (auto* clip = dynamic_cast<stage::Clip*>(&o))
        clip->gotoAndStop(frame);
}
} // namespace

_00100::_00100()
    : CoursePage(pageid::className(pageid::Menu))
{
}

stage::DisplayObject& _00100::part(const char* name) const
{
    return *getChildByName(QLatin1String(name));
}

bool _00100::complete() const
{
    for (const char* name : Parts) {
        if (!getChildByName(QLatin1String(name)))
            return false;
    }
    return true;
}

void _00100::onSetUp()
{
    if (!complete())
        return; // the artwork library shows what is missing
    part("guide").setVisible(false);
    on(ArrangeStage, this, &_00100::stageArrange);
    for (const char* tile : Tiles)
        part(tile).on(stage::PointerEvent::Click, this, &_00100::gotoChapter);
}

void _00100::gotoChapter(stage::Event& e)
{
    auto* tile = dynamic_cast<stage::DisplayObject*>(e.currentTarget());
    if (!main || !tile)
        return;
    main->setMenuGuide(false);
    for (size_t i = 0; i < std::size(Tiles); ++i) {
        if (tile->name() == QLatin1String(Tiles[i]))
            main->jumpDirectTo(*TileTargets[i]);
    }
}

void _00100::stageArrange(stage::Event& e)
{
    if (!main || !complete())
        return;
    const double W = StageSize::screenW, H = StageSize::screenH;
    const double head = stage::toU32(main->headShape()->height());
    const double foot = stage::toU32(main->footShape()->height());
    const double margin = stage::toU32(main->chaptTitle()->x());
    const double band = H - head - foot;

    for (const char* tile : Tiles)
        goToFrame(part(tile), 1);
    sizeTiles(W, H, band, foot);
    placeTiles(W, H, head, foot, margin);
    if (StageSize::landscape())
        landscapeCorrections();
    else
        portraitCorrections();

    auto& point = part("point");
    auto& audio = part("audio");
    audio.setScaleXY(point.scaleX(), point.scaleX());
    audio.setPosition(margin, head + audio.height() / 4);
    clearTheLines(W, H, head, foot);
    placeLines();

    auto& guide = part("guide");
    guide.setPosition(0, 0.95 * head);
    guide.setWidth(W);
    guide.setHeight(H - 0.95 * head - foot);
    if (main->menuGuide() || guide.visible()) {
        guide.setVisible(false);
        showMenuGuide(e);
    }
    point.on(stage::PointerEvent::Click, this, &_00100::showMenuGuide);
}

void _00100::sizeTiles(double W, double H, double band, double foot)
{
    auto& picture = part("picture");
    double T = 0;
    if (StageSize::landscape()) {
        setHeightProportional(picture, H / 1.3);
        if (main->wideScreen()) {
            setWidthProportional(part("chapt2"), 0.25 * W);
            // The toggle, the quiz tile raised by a quarter and the focus tile stand one
            // above the other, 2.75 tiles high: on a screen wider than 16:9 the tiles of a
            // quarter of its width would push the focus tile under the foot bar.
            T = std::min(part("chapt2").height(), band / 2.75);
        } else {
            T = band / 4;
        }
    } else {
        setWidthProportional(picture, W);
        if (picture.height() > H / 1.5)
            setHeightProportional(picture, H / 2);
        T = band / 6;
    }
    picture.setPosition(0, H - foot - picture.height());
    setHeightProportional(part("point"), T);
    for (const char* tile : Tiles)
        setHeightProportional(part(tile), T);
}

void _00100::placeTiles(double W, double H, double head, double foot, double margin)
{
    auto &point = part("point"), &c1 = part("chapt1"), &c2 = part("chapt2"), &c3 = part("chapt3"),
         &c4 = part("chapt4");
    point.setY(head);
    c4.setY(point.y() + point.height());
    c2.setY(c4.y() + c4.height());
    c1.setY(c2.y() + c2.height());
    // In portrait the bottom right tile would stand on the foot bar and against the screen's
    // edge: it keeps a margin from both.
    const double inset = StageSize::landscape() ? 0 : margin;
    c3.setY(H - foot - inset - c3.height());
    point.setX(main->chaptIcon()->x() - point.width());
    c2.setX(W / 20);
    c4.setX(c2.x() + c2.width() / 2);
    c3.setX(W - inset - c3.width());
    c1.setX(c3.x() - c1.width());
    if (c1.x() < 0)
        c1.setX(c3.x() - c1.width() / 2);
}

void _00100::landscapeCorrections()
{
    auto &c1 = part("chapt1"), &c2 = part("chapt2"), &c3 = part("chapt3"), &c4 = part("chapt4");
    c4.setY(c4.y() - c4.height() / 4);
    const double d = (c1.x() - c2.x() - c2.width()) / 2;
    if (d > 0) {
        c1.setX(c1.x() - d);
        c3.setX(c3.x() - d / 2);
    }
    if (c4.x() + c4.width() < c1.x())
        c4.setX(c1.x() - c4.width());
    if (c1.y() + c1.height() > c3.y())
        c1.setY(c3.y() - c1.height() / 3);
    if (c2.y() > c1.y()) {
        c2.setY(c4.y() + c4.height());
        c1.setX(c3.x() - c1.width() - c1.height() / 10);
    }
}

void _00100::portraitCorrections()
{
    auto &c1 = part("chapt1"), &c2 = part("chapt2"), &c3 = part("chapt3"), &c4 = part("chapt4");
    c4.setY(c4.y() - c4.height() / 5);
    const double s = (c3.y() - c4.y()) / 5;
    if (s > c1.height()) {
        c2.setY(c2.y() + 0.75 * s);
        c1.setY(c1.y() + 1.75 * s);
    } else {
        c1.setY(c1.y() + 0.65 * c1.height());
    }
    if (main->wideScreen())
        c4.setX(c2.x() + c4.width() / 2);
}

std::array<_00100::Leg, 4> _00100::legs() const
{
    auto& point = part("point");
    const double step = point.width() / 8;
    const double ex = point.x(), ey = point.y() + 0.65 * point.height();
    auto &c1 = part("chapt1"), &c2 = part("chapt2"), &c3 = part("chapt3"), &c4 = part("chapt4");
    return { {
        { "line4", "arrow4", "chapt4", { c4.x() + c4.width(), c4.y() + c4.height() / 4 },
            { ex, ey } },
        { "line2", "arrow2", "chapt2", { c2.x() + c2.width(), c2.y() + c2.height() / 3 },
            { ex + 0.75 * step, ey + step } },
        { "line1", "arrow1", "chapt1", { c1.x() + c1.width(), c1.y() },
            { ex + 1.75 * step, ey + 2 * step } },
        { "line3", "arrow3", "chapt3", { c3.x() + c3.width() / 1.5, c3.y() },
            { ex + 3 * step, ey + 2.25 * step } },
    } };
}

namespace {
/// Whether the segment from `a` to `b` passes through the inside of `r`; running along its
/// edge does not count.
bool crosses(QPointF a, QPointF b, const QRectF& r)
{
    double t0 = 0, t1 = 1;
    const double d[] = { b.x() - a.x(), b.y() - a.y() };
    const double lo[] = { r.left() - a.x(), r.top() - a.y() };
    const double hi[] = { r.right() - a.x(), r.bottom() - a.y() };
    for (int i = 0; i < 2; ++i) {
        if (d[i] == 0) {
            if (lo[i] >= 0 || hi[i] <= 0)
                return false;
            continue;
        }
        const double u = lo[i] / d[i], v = hi[i] / d[i];
        t0 = std::max(t0, std::min(u, v));
        t1 = std::min(t1, std::max(u, v));
    }
    return t1 - t0 > 1e-9;
}
} // namespace

void _00100::clearTheLines(double W, double H, double head, double foot)
{
    // The tiles are opaque cards over the lines, and the staircase of the layout can stand
    // a tile in another tile's line, which then seems to lead to it. Such a tile moves the
    // shortest way out of the line, whole pixels at a time, as long as it stays between the
    // bars and on the screen and covers no other tile, nor the toggle or the audio hint; a
    // few passes settle the moves, since a tile that moves takes its own line along.
    const QRectF room(0, head, W, H - head - foot);
    // A part that the tile overlaps already (the toggle's box reaches far left of its
    // circle) does not hold it back.
    auto free = [&](const char* name, const QRectF& from, const QRectF& r) {
        if (!room.contains(r))
            return false;
        for (const char* other : { "chapt1", "chapt2", "chapt3", "chapt4", "point", "audio" }) {
            const QRectF obstacle = part(other).getBounds(this);
            if (qstrcmp(other, name) != 0 && !obstacle.intersects(from) && obstacle.intersects(r))
                return false;
        }
        return true;
    };
    const QPointF ways[] = { { -1, 0 }, { 0, 1 }, { 1, 0 }, { 0, -1 } };
    for (int pass = 0; pass < 4; ++pass) {
        bool moved = false;
        for (const Leg& leg : legs()) {
            for (const char* name : Tiles) {
                auto& tile = part(name);
                const QRectF box = tile.getBounds(this);
                if (qstrcmp(name, leg.tile) == 0 || !crosses(leg.from, leg.to, box))
                    continue;
                double best = 0;
                QPointF shift;
                for (QPointF way : ways) {
                    for (int k = 1; k <= stage::toI32(W + H); ++k) {
                        const QRectF r = box.translated(way * k);
                        if (!free(name, box, r) || (best > 0 && k >= best))
                            break;
                        if (!crosses(leg.from, leg.to, r)) {
                            best = k;
                            shift = way * k;
                            break;
                        }
                    }
                }
                if (best > 0) {
                    tile.setPosition(tile.x() + shift.x(), tile.y() + shift.y());
                    moved = true;
                }
            }
        }
        if (!moved)
            break;
    }
}

void _00100::placeLines()
{
    for (const Leg& leg : legs())
        placeArrow(
            part(leg.line), part(leg.arrow), leg.from.x(), leg.from.y(), leg.to.x(), leg.to.y());
}

void _00100::placeArrow(stage::DisplayObject& line, stage::DisplayObject& arrow, double x1,
    double y1, double x2, double y2)
{
    const double thickness = part("point").scaleY();
    line.setRotation(0);
    line.setScaleY(thickness);
    line.setWidth(std::hypot(x2 - x1, y2 - y1));
    const double angle = std::atan2(y2 - y1, x2 - x1) * 180 / std::numbers::pi;
    line.setRotation(angle);
    line.setPosition(x1, y1);
    arrow.setScaleXY(thickness, thickness);
    arrow.setRotation(angle);
    arrow.setPosition(x1, y1);
}

void _00100::setGuideLook(int frame)
{
    if (main)
        goToFrame(*main->headShape(), frame);
    goToFrame(part("audio"), frame);
    for (const char* tile : Tiles)
        goToFrame(part(tile), frame);
}

void _00100::showMenuGuide(stage::Event& e)
{
    auto& guide = part("guide");
    if (guide.visible()) {
        hideMenuGuide(e);
        return;
    }
    guide.setVisible(true);
    setGuideLook(2);
    guide.on(stage::PointerEvent::Click, this, &_00100::hideMenuGuide);
}

void _00100::hideMenuGuide(stage::Event&)
{
    auto& guide = part("guide");
    guide.off(stage::PointerEvent::Click, this, &_00100::hideMenuGuide);
    guide.setVisible(false);
    setGuideLook(1);
    if (main)
        main->setMenuGuide(false);
}

} // namespace course
