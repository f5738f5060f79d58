#include "_10101.h"

#include "HistoryRow.h"

#include <algorithm>

namespace course {

_10101::_10101()
    : MilestonePage(milestoneClass(1))
{
}

QStringList _10101::partNames() const
{
    return { QStringLiteral("pict"), QStringLiteral("txt") };
}

void _10101::arrange(std::uint32_t width, std::uint32_t height, std::uint32_t band,
    std::uint32_t margin, const stage::DisplayObject& timeline, const stage::DisplayObject& counter)
{
    if (!complete())
        return; // the artwork library shows what is missing
    const Band b = bandOf(width, height, band, margin, timeline, counter);
    auto &pict = part("pict"), &txt = part("txt");
    if (b.landscape) {
        setMaxWidth(pict, 0.6 * b.C, b.B - 0.35 * b.Th);
        if (pict.width() < b.C / 2)
            setMaxWidth(pict, b.W / 2, b.B - b.Ph); // half the full width, not of C
    } else {
        setMaxWidth(pict, 0.9 * b.C, b.B - b.Th - b.Ph);
    }
    pict.setPosition(b.M, b.B - pict.height());
    txt.setScaleXY(pict.scaleX(), pict.scaleY());
    txt.setX(b.W - b.M - txt.width());
    if (b.landscape) {
        const double r = (b.C - pict.width() - txt.width()) / 2;
        if (r > 0)
            txt.setX(b.W - b.M - txt.width() - r);
        // Low in the band by this rule; a tall text would reach the counter and the foot
        // bar, so it ends above the counter at the lowest.
        txt.setY(std::min((b.B - b.Th + txt.height()) / 2, b.B - b.Ph - txt.height()));
    } else {
        if (txt.x() < pict.width() / 2.2) {
            setMaxWidth(txt, pict.width() / 1.7, b.B);
            txt.setX(b.W - b.M - txt.width());
        }
        txt.setY(b.Th);
    }
    // A picture that leaves room under the strip grows into it; the text keeps its place.
    // Beside the text (landscape) it grows only up to the text's left edge: the text was
    // placed for the smaller picture, and a picture as wide as C would lie over it.
    if (b.B - b.Th > pict.height()) {
        const double room = b.landscape ? std::min(b.C, txt.x() - b.M) : b.C;
        setMaxWidth(pict, room, b.B - b.Th - b.Ph);
        pict.setY(b.Th + (b.B - b.Th - pict.height() - b.Ph) / 2);
    }
}

} // namespace course
