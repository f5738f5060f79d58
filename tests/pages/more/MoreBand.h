#pragma once

#include "Harness.h"

#include "CoursePlayer.h"
#include "PageIds.h"
#include "StageSize.h"

#include "display/Shape.h"
#include "numbers.h"

namespace course {

/// What the links and imprint pages read of the bars, cut to whole pixels as the pages cut it,
/// so a test can place the parts it expects.
struct Band {
    double head, foot, margin, width, height;
};

inline Band bandOf(Harness& h)
{
    auto* p = h.player();
    const double head = stage::toU32(p->headShape()->height());
    const double foot = stage::toU32(p->footShape()->height());
    const double margin = stage::toU32(p->chaptTitle()->x());
    return { head, foot, margin, double(stage::toU32(StageSize::screenW - 2 * margin)),
        double(stage::toU32(StageSize::screenH - head - foot)) };
}

/// False when the boot fails or the imprint is not shown then.
[[nodiscard]] inline bool openImprint(Harness& h, QSize size)
{
    h.setSize(size);
    if (!h.boot() || !h.jump(pageid::Imprint))
        return false;
    h.advance(300);
    return h.player()->clipPage() == pageid::Imprint;
}

} // namespace course
