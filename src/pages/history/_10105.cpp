#include "_10105.h"

#include "HistoryRow.h"

#include <cmath>

namespace course {

_10105::_10105()
    : MilestonePage(milestoneClass(2))
{
}

QStringList _10105::partNames() const
{
    return { QStringLiteral("pict"), QStringLiteral("txt"), QStringLiteral("captA"),
        QStringLiteral("captB") };
}

void _10105::arrange(std::uint32_t width, std::uint32_t height, std::uint32_t band,
    std::uint32_t margin, const stage::DisplayObject& timeline, const stage::DisplayObject& counter)
{
    if (!complete())
        return; // the artwork library shows what is missing
    const Band b = bandOf(width, height, band, margin, timeline, counter);
    auto &pict = part("pict"), &txt = part("txt"), &captA = part("captA"), &captB = part("captB");
    if (b.landscape)
        setMaxWidth(pict, 0.4 * b.C, b.B - b.Th - b.Ph);
    else
        setMaxWidth(pict, 0.55 * b.C, (b.B - b.Ph) / 2);
    pict.setPosition(b.M, b.B - pict.height() - b.Ph);
    double s = pict.scaleX();
    for (auto* p : { &captA, &captB, &txt })
        adaptScale(*p, s);
    captA.setPosition(b.M, pict.y() - 0.75 * captA.height());
    captB.setPosition(pict.x() + pict.width(), pict.y() + pict.height() - captB.height());
    txt.setY(b.Th);
    if (captB.y() < txt.y() + txt.height())
        captB.setY(txt.y() + txt.height());

    if (b.B - b.Th - b.Ph - txt.height() - pict.height() > 1.5 * captB.height()) {
        // Room enough for the captions to frame the picture in a row of their own.
        setMaxWidth(captB, b.C / 2, b.B);
        s = captB.scaleX();
        for (auto* p : { &captA, &txt, &pict })
            adaptScale(*p, s);
        // The room was judged at the picture's scale; at the caption's the column may no
        // longer fit between the strip and the counter. Then all four shrink until it does.
        const double room = b.B - b.Th - b.Ph;
        const double column = txt.height() + pict.height() + captB.height();
        if (column > room) {
            s *= room / column;
            for (auto* p : { &captA, &captB, &txt, &pict })
                adaptScale(*p, s);
        }
        captA.setX(0);
        captB.setX(b.W - b.M - captB.width());
        pict.setX(captA.x() + captA.width() - 80 * s);
        const double g
            = std::trunc((b.B - b.Th - b.Ph - txt.height() - pict.height() - captB.height()) / 2);
        pict.setY(b.B - b.Ph - pict.height() - g);
        captA.setY(pict.y() + pict.height() - captA.height() - g);
        captB.setY(pict.y() - captA.height());
    } else if (txt.y() + txt.height() + captA.height() / 2 < captA.y()) {
        setMaxWidth(txt, b.C, txt.height() + captA.height() / 4);
    } else if (txt.x() > captB.x() + captB.width()) {
        // Still the text's place in the artwork: it is set only below. It starts under the
        // strip, so it may grow only as far down as the counter.
        setMaxWidth(txt, 0.95 * (b.C - captB.x() - captB.width()), b.B - b.Th - b.Ph);
    }
    // A picture as high as the room under the strip would lift the first caption into it.
    if (captA.y() < b.Th)
        captA.setY(b.Th);
    txt.setX(b.landscape ? b.W - b.M - txt.width() : b.W - 2 * b.M - txt.width());
}

} // namespace course
