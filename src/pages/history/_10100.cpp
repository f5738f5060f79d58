#include "_10100.h"

#include "HistoryRow.h"

#include <algorithm>

#include <cmath>

namespace course {

_10100::_10100()
    : MilestonePage(milestoneClass(0))
{
}

QStringList _10100::partNames() const
{
    return { QStringLiteral("pict"), QStringLiteral("txt") };
}

void _10100::arrange(std::uint32_t width, std::uint32_t height, std::uint32_t band,
    std::uint32_t margin, const stage::DisplayObject& timeline, const stage::DisplayObject& counter)
{
    if (!complete())
        return; // the artwork library shows what is missing
    const Band b = bandOf(width, height, band, margin, timeline, counter);
    auto &pict = part("pict"), &txt = part("txt");
    double g = 0;
    if (b.landscape) {
        setMaxWidth(pict, b.C / 2, b.B - 0.75 * b.Th);
        if (pict.width() < b.C / 2)
            setMaxWidth(pict, b.C / 2, b.B - b.Ph);
        setMaxWidth(txt, b.C - pict.width(), b.C / 2); // a box as high as half the width
    } else {
        setMaxWidth(pict, b.C, b.B - 1.25 * b.Th - b.Ph);
        txt.setScaleXY(pict.scaleX(), pict.scaleY());
        g = std::max(
            0.0, std::trunc((b.B - 0.75 * b.Th - b.Ph - pict.height() - txt.height()) / 3));
    }
    pict.setPosition(b.M, b.B - pict.height() - b.Ph - g);
    txt.setX(b.W - b.M - txt.width());
    if (b.landscape) {
        const double r = (b.C - pict.width() - txt.width()) / 2;
        if (r > 0)
            txt.setX(b.W - b.M - txt.width() - r); // centred between picture and margin
        // Low in the band by this rule; a tall text would reach the counter and the foot
        // bar, so it ends above the counter at the lowest.
        txt.setY(std::min((b.B - b.Th + txt.height()) / 2, b.B - b.Ph - txt.height()));
    } else {
        txt.setY(pict.y() - txt.height() - g);
        // On a screen not much higher than wide the two do not fit under the strip even
        // without a gap: the text would run up into the strip and the head bar. Then both
        // take the largest scale at which the text ends at the strip's lower edge.
        if (txt.y() < b.Th) {
            setMaxWidth(
                pict, b.C, (b.B - b.Th - b.Ph) * pict.height() / (pict.height() + txt.height()));
            txt.setScaleXY(pict.scaleX(), pict.scaleY());
            pict.setY(b.B - pict.height() - b.Ph);
            txt.setPosition(b.W - b.M - txt.width(), pict.y() - txt.height());
        }
    }
}

} // namespace course
