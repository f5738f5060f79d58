#pragma once

#include "Proportional.h"

#include "numbers.h"

#include "display/Container.h"

#include <algorithm>
#include <iterator>

namespace course::more {

/// The fit rules of the links and imprint designs. Both take whole pixels: a fractional
/// size is cut on the way in.
///
/// `setMaxWidth`: the object gets the width, its height follows; if it is then higher than
/// `maxHeight`, it gets that height instead and its width follows.
inline void setMaxWidth(stage::DisplayObject& o, double width, double maxHeight)
{
    course::setMaxWidth(o, stage::toU32(width), stage::toU32(maxHeight));
}

/// `setMaxHeight`: the mirror image, height first, capped by `maxWidth`.
inline void setMaxHeight(stage::DisplayObject& o, double height, double maxWidth)
{
    course::setMaxHeight(o, stage::toU32(height), stage::toU32(maxWidth));
}

/// The landscape picture of both pages: `screenH` / 1.3 high, standing on the foot bar at the
/// left edge, and never wider than the screen, so that the scene at its right end stays in
/// view on screens narrower than the picture's proportions.
inline void fitLandscapePicture(stage::DisplayObject& picture, double W, double H)
{
    setHeightProportional(picture, H / 1.3);
    if (picture.width() > W)
        setWidthProportional(picture, W);
}

/// Whether the page's artwork holds every part its layout reads, by instance name.
template <std::size_t N> bool hasParts(const stage::Container& page, const char* const (&names)[N])
{
    return std::all_of(std::begin(names), std::end(names),
        [&page](const char* name) { return page.getChildByName(QLatin1String(name)) != nullptr; });
}

/// What both pages read of the bars at every layout, all cut to whole pixels.
struct BandGeometry {
    std::uint32_t head = 0; ///< height of the head bar: the top of the content band
    std::uint32_t foot = 0; ///< height of the foot bar
    std::uint32_t margin = 0; ///< x of the chapter title: the page margin
    std::uint32_t bandWidth = 0; ///< screen width less a margin on each side
    std::uint32_t bandHeight = 0; ///< usable height between the bars
};

} // namespace course::more
