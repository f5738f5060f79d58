#pragma once

#include "CoursePlayer.h"
#include "StageSize.h"

#include <cmath>
#include <cstdint>
#include <optional>

namespace course::catalogue {

/// A length cut to whole pixels; nothing below 0.
inline std::uint32_t whole(double v)
{
    return v > 0 ? static_cast<std::uint32_t>(std::trunc(v)) : 0;
}

/// The course player's bars as the A-Z pages lay themselves out between them, in whole
/// pixels, with the screen's size.
struct Bars {
    std::uint32_t head = 0;
    std::uint32_t foot = 0;
    std::uint32_t margin = 0; ///< the chapter title's left edge
    std::uint32_t band = 0; ///< the height between the bars
    double W = 0, H = 0;
};

/// Nothing while the player or one of its bars is missing (its artwork tells what).
inline std::optional<Bars> barsOf(const CoursePlayer* main)
{
    if (!main || !main->headShape() || !main->footShape() || !main->chaptTitle())
        return std::nullopt;
    Bars b;
    b.head = whole(main->headShape()->height());
    b.foot = whole(main->footShape()->height());
    b.margin = whole(main->chaptTitle()->x());
    b.W = StageSize::screenW;
    b.H = StageSize::screenH;
    b.band = whole(b.H - b.head - b.foot);
    return b;
}

} // namespace course::catalogue
