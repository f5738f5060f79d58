#pragma once

#include "display/Clip.h"

#include <cstdint>

namespace course {

/// One of the nine milestone sub-pages of the history page's row: a piece of artwork that
/// lays its parts out when the history page calls `arrange`. It knows nothing of the course
/// player or the screen: every size comes in through the arguments, in the frame of the
/// content band (origin at its top left, below the head bar).
class MilestonePage : public stage::Clip {
public:
    explicit MilestonePage(const QString& symbol);

    /// Lays the sub-page out for a screen of `width` x `height` with a content band of
    /// `band` pixels and a page margin of `margin`. The strip and the counter are already
    /// fitted; only their heights are read (and, by the table design, the strip's scale).
    virtual void arrange(std::uint32_t width, std::uint32_t height, std::uint32_t band,
        std::uint32_t margin, const stage::DisplayObject& timeline,
        const stage::DisplayObject& counter)
        = 0;

    /// Fits a part into a box with the uniform scale min(maxWidth / w, maxHeight / h) of
    /// its unscaled size. Both limits are cut to whole pixels; a box of no room is taken as
    /// one pixel, so the part shrinks to nothing instead of growing without bound.
    static void setMaxWidth(stage::DisplayObject& part, double maxWidth, double maxHeight);
    static void setMaxHeight(stage::DisplayObject& part, double maxHeight, double maxWidth);
    static void adaptScale(stage::DisplayObject& part, double scale);
    /// The names of the artwork parts that the layout reads.
    virtual QStringList partNames() const = 0;
    /// Whether the artwork holds every part the layout reads.
    bool complete() const;

protected:
    /// The sizes of one layout, as the designs name them.
    struct Band {
        double W, H, B, M, C, Th, Ph;
        bool landscape;
    };
    static Band bandOf(std::uint32_t width, std::uint32_t height, std::uint32_t band,
        std::uint32_t margin, const stage::DisplayObject& timeline,
        const stage::DisplayObject& counter);
    stage::DisplayObject& part(const char* name) const;
    /// What a text column keeps free at the screen's right edge: `reserve` as its design
    /// has it, and on a portrait screen at least the next strip, which covers the right
    /// twelfth there (in landscape the strip is no wider than the margin).
    static double rightReserve(const Band& b, double reserve);
};

} // namespace course
