#pragma once

#include "display/Clip.h"

#include <cstdint>

namespace course {

class CoursePlayer;

/// The next strip along the right edge, between the bars: a hit area named `navNEXT` and the
/// arrow marks `cont1` to `cont3`, all left of the strip's origin at the screen's right edge.
class NextArrow : public stage::Clip {
public:
    NextArrow();

    /// Sizes the hit area to the page margin (at least half a bar button; W/12 in portrait)
    /// and the band between the bars, and spreads the marks over it.
    void arrange(const CoursePlayer& player, std::uint32_t width, std::uint32_t height);
    /// The strip's width with its arrow marks, as the last arrangement left it, shown or
    /// hidden: the room along the right edge that a page keeps free for it.
    double stripWidth() const;
    static void adaptScale(stage::DisplayObject& part, double scale)
    {
        part.setScaleXY(scale, scale);
    }
};

} // namespace course
