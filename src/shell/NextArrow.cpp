#include "NextArrow.h"

#include "CoursePlayer.h"
#include "StageSize.h"
#include "numbers.h"

#include <algorithm>

namespace course {

NextArrow::NextArrow()
    : stage::Clip(QStringLiteral("NextArrow"))
{
    setMouseChildren(false); // the whole strip is one tap target named navNEXT
}

void NextArrow::arrange(const CoursePlayer& player, std::uint32_t width, std::uint32_t height)
{
    auto area = getChildByName(QStringLiteral("navNEXT"));
    if (!area)
        return;
    const double halfButton = player.part("navHOME") ? player.part("navHOME")->width() / 2 : 0;
    double w = player.chaptTitle() ? player.chaptTitle()->x() : 0;
    if (w < halfButton)
        w = halfButton;
    if (!StageSize::landscape())
        w = width / 12.0;
    const double head = player.headShape() ? player.headShape()->height() : 0;
    const double foot = player.footShape() ? player.footShape()->height() : 0;
    // Bars higher than the screen leave no band; it never wraps to a strip of four billion.
    const double between = height - head - foot;
    const std::uint32_t band = between > 0 ? stage::toU32(between) : 0;
    area->setWidth(w);
    area->setHeight(band);
    const double scale = player.chaptIcon() ? player.chaptIcon()->scaleX() : 1;
    double y = 0;
    for (const char* name : { "cont1", "cont2", "cont3" }) {
        if (auto mark = getChildByName(QLatin1String(name))) {
            adaptScale(*mark, scale);
            mark->setX(area->x());
            y += band / 4.0;
            mark->setY(y);
        }
    }
}

double NextArrow::stripWidth() const
{
    // Everything lies left of the origin; the arrow marks may reach a little further left
    // than the hit area.
    return std::max(0.0, -getBounds(this).left());
}

} // namespace course
