#pragma once

#include <QRectF>

#include <cstdint>

namespace stage {
class Container;
}

namespace course {
class CoursePlayer;
}

namespace course::focus {

/// The room that an info or a question page lays itself out in, read afresh from the screen
/// and the bars at every layout; measuring it also sizes and places the page's page number
/// and its picture, which both designs lay out alike.
struct FocusBand {
    double W = 0, H = 0; ///< the screen
    double scale = 1; ///< the title's horizontal scale: fonts and pictures
    double top = 0; ///< twice the head bar's height, cut: where the content begins
    double foot = 0; ///< the foot bar's height, cut
    double margin = 0; ///< the title's x, cut
    double titleBottom = 0; ///< the title's y plus its height
    double right = 0; ///< the edge the content keeps a margin from: the screen's or the strip's
    double availW = 0; ///< up to `right`, less two margins, never below zero
    double availH = 0; ///< from `top` down to the page number above the foot bar, cut
    bool landscape = false;
    QRectF picture; ///< where `pict` stands; empty at the top margin when the page lacks it
    QPointF text; ///< where the text column begins
    std::uint32_t textW = 1; ///< its width, at least one pixel

    static FocusBand measure(const CoursePlayer& main, stage::Container& page);
};

} // namespace course::focus
