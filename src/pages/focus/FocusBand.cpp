#include "FocusBand.h"

#include "FitRules.h"
#include "FocusTextBlock.h"

#include "CoursePlayer.h"
#include "NextArrow.h"
#include "Proportional.h"
#include "StageSize.h"

#include "display/Container.h"
#include "numbers.h"

#include <algorithm>

namespace course::focus {

FocusBand FocusBand::measure(const CoursePlayer& main, stage::Container& page)
{
    FocusBand b;
    b.W = StageSize::screenW;
    b.H = StageSize::screenH;
    b.landscape = StageSize::landscape();
    b.scale = main.chaptTitle()->scaleX();
    b.top = stage::toU32(main.headShape()->height() * 2);
    b.foot = stage::toU32(main.footShape()->height());
    b.margin = stage::toU32(main.chaptTitle()->x());
    b.titleBottom = main.chaptTitle()->y() + main.chaptTitle()->height();

    // The page number stands on the foot bar's top edge, one margin from the right; its
    // artwork lies above and left of its origin, and its height is kept free above the bar.
    double numberH = 0;
    if (auto number = page.getChildByName(QStringLiteral("pageNumb"))) {
        setHeightProportional(*number, b.foot * 0.75);
        number->setPosition(b.W - b.margin, b.H - b.foot);
        numberH = number->height();
    }
    // The next strip lies over the right edge of the band. Where it is wider than the margin,
    // the content keeps its margin from the strip instead of from the screen's edge, so that
    // neither text nor picture runs under the strip's tint and arrows.
    const double strip = main.nextArrow() ? main.nextArrow()->stripWidth() : 0;
    b.right = std::min(b.W, b.W - strip + b.margin);
    // A screen narrower than its margins has no room, never a wrapped-around one.
    b.availW = stage::toU32(std::max(b.right - 2 * b.margin, 0.0));
    b.availH = stage::toU32(b.H - b.top - b.foot - numberH);

    // A page whose artwork lacks its picture lays its text out as if the picture were empty.
    auto pict = page.getChildByName(QStringLiteral("pict"));
    if (pict) {
        if (b.landscape)
            setMaxHeight(*pict, stage::toU32(b.availH), stage::toU32(b.W * 0.5));
        else
            setMaxWidth(*pict, stage::toU32(b.availW), stage::toU32(b.availH * 0.6));
    }
    const double pw = pict ? pict->width() : 0, ph = pict ? pict->height() : 0;
    const double py = b.landscape ? b.top + (b.availH - ph) / 2 : b.top;
    b.picture = QRectF(b.margin, py, pw, ph);
    if (pict)
        pict->setPosition(b.picture.x(), b.picture.y());

    // Landscape: a column from half a margin right of the picture to one margin short of the
    // right edge, level with the picture's top. Portrait: under the picture, one margin below.
    if (b.landscape) {
        b.text = QPointF(b.picture.right() + b.margin / 2, b.picture.y());
        b.textW = FocusTextBlock::layoutWidth(b.right - b.picture.right() - 1.5 * b.margin);
    } else {
        b.text = QPointF(b.picture.x(), b.picture.bottom() + b.margin);
        b.textW = FocusTextBlock::layoutWidth(b.availW - b.margin);
    }
    return b;
}

} // namespace course::focus
