#include "_10110.h"

#include "HistoryRow.h"

#include "display/TextBox.h"

#include <algorithm>
#include <cmath>

namespace course {

_10110::_10110()
    : MilestonePage(milestoneClass(3))
{
}

QStringList _10110::partNames() const
{
    return { QStringLiteral("pict"), QStringLiteral("txt1"), QStringLiteral("_txt"),
        QStringLiteral("txt3") };
}

void _10110::arrange(std::uint32_t width, std::uint32_t height, std::uint32_t band,
    std::uint32_t margin, const stage::DisplayObject& timeline, const stage::DisplayObject& counter)
{
    auto source = child<stage::TextBox>(QStringLiteral("_txt"));
    if (!complete() || !source)
        return; // the artwork library shows what is missing
    const Band b = bandOf(width, height, band, margin, timeline, counter);
    auto &pict = part("pict"), &txt1 = part("txt1"), &txt3 = part("txt3");
    double x0 = 0, cw = 0;
    if (b.landscape) {
        setMaxWidth(pict, 0.45 * b.C, b.B - 0.5 * b.Th - b.Ph);
        setMaxWidth(txt1, 0.55 * b.C, (b.B - b.Th - b.Ph) / 8);
        x0 = std::trunc(b.M + pict.width() + txt1.height());
        pict.setX(b.M);
        cw = std::trunc(b.W - x0 - b.M);
    } else {
        setMaxWidth(pict, b.C, 0.65 * (b.B - b.Th - b.Ph));
        setMaxWidth(txt1, b.C, (b.B - b.Th - b.Ph - pict.height()) / 6);
        if (txt1.width() > b.C)
            setMaxWidth(txt1, b.C, b.B);
        x0 = b.M;
        pict.setX(b.W - b.M - pict.width());
        cw = std::trunc(b.W - x0 - rightReserve(b, 2 * b.M));
    }
    txt1.setX(x0);
    const double s = txt1.scaleX();

    stage::TextFormat body = source->defaultFormat();
    body.font = QStringLiteral("Roboto");
    body.bold = true;
    body.leading = -3;
    body.size = static_cast<int>(std::trunc(body.size * s));
    if (auto old = getChildByName(QStringLiteral("txt2")))
        removeChild(old.get());
    auto txt2 = std::make_shared<stage::TextBox>();
    txt2->setName(QStringLiteral("txt2"));
    txt2->setDefaultFormat(body);
    txt2->setWordWrap(true);
    txt2->setBoxWidth(cw);
    txt2->setAutoSize(stage::AutoSize::Left);
    txt2->setText(source->text()); // plain text: the editor's markup is not read
    addChild(txt2);
    source->setVisible(false);

    adaptScale(txt3, s);
    double g = std::trunc(txt1.height() / 2);
    if (b.W > b.B) // against the band, so a wide portrait band spreads the column too
        g = std::trunc((b.B - b.Th - b.Ph - txt1.height() - txt2->height() - txt3.height()) / 3);
    // In portrait the picture fills the bottom right: a column spread over the whole band
    // would run into it, so it spreads only over the room above the picture.
    if (!b.landscape) {
        const double above = b.B - b.Ph - pict.height() - b.Th;
        g = std::min(g, std::trunc((above - txt1.height() - txt2->height() - txt3.height()) / 3));
    }
    if (g < 0)
        g = 0;
    txt2->setX(x0);
    txt3.setX(x0);
    txt1.setY(b.Th + g);
    txt2->setY(txt1.y() + txt1.height() + g);
    txt3.setY(txt2->y() + txt2->height() + g);
    pict.setY(b.B - pict.height() - b.Ph);
}

} // namespace course
