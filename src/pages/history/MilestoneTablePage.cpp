#include "MilestoneTablePage.h"

#include "display/Shape.h"
#include "numbers.h"

#include <algorithm>
#include <cmath>

namespace course {

MilestoneTablePage::MilestoneTablePage(const QString& symbol)
    : MilestonePage(symbol)
{
}

QStringList MilestoneTablePage::partNames() const
{
    return { QStringLiteral("pict"), QStringLiteral("_txt") };
}

bool MilestoneTablePage::wideScreen(std::uint32_t width, std::uint32_t height)
{
    // 16 * short / long <= 9, multiplied out so that no fraction is rounded.
    const std::uint64_t w = width, h = height;
    return width > height ? 16 * h <= 9 * w : 16 * w <= 9 * h;
}

stage::TextBoxPtr MilestoneTablePage::getTextField(
    const stage::TextFormat& format, std::uint32_t width, const QString& html)
{
    auto cell = std::make_shared<stage::TextBox>();
    cell->setDefaultFormat(format);
    if (width > 0) {
        cell->setWordWrap(true);
        cell->setBoxWidth(width);
    }
    cell->setAutoSize(stage::AutoSize::Left);
    cell->setHtml(html);
    return cell;
}

std::vector<MilestoneTablePage::Row> MilestoneTablePage::rowsOf(const QString& source)
{
    QStringList pieces = source.split(QChar(13));
    pieces.removeLast(); // only what ends in a carriage return is shown
    std::vector<Row> rows;
    for (const QString& piece : pieces) {
        if (piece.trimmed().isEmpty())
            continue;
        const QStringList cells = piece.split(u'|');
        rows.push_back({ cells.value(0), cells.value(1) });
    }
    return rows;
}

void MilestoneTablePage::arrange(std::uint32_t width, std::uint32_t height, std::uint32_t band,
    std::uint32_t margin, const stage::DisplayObject& timeline, const stage::DisplayObject& counter)
{
    auto source = child<stage::TextBox>(QStringLiteral("_txt"));
    if (!complete() || !source)
        return; // the artwork library shows what is missing
    const Band b = bandOf(width, height, band, margin, timeline, counter);
    const double A = std::trunc(b.B - b.Th - b.Ph);
    const bool wide = wideScreen(width, height);
    auto& pict = part("pict");
    double cw = b.C;
    if (b.landscape) {
        if (wide)
            setMaxWidth(pict, 0.45 * b.C, b.B - 0.5 * b.Th - b.Ph);
        else
            setMaxWidth(pict, 0.4 * b.C, A + b.Ph);
        cw = std::trunc(b.C - pict.width() - b.M);
    } else {
        setMaxWidth(pict, b.C, (wide ? 0.75 : 0.55) * A);
        cw = std::trunc(b.W - b.M - rightReserve(b, b.M));
    }
    // The wide landscape box reaches half into the strip; a picture that fills it would
    // lie under the strip's years. It keeps to the room under the strip instead.
    if (b.B - b.Ph - pict.height() < b.Th)
        setMaxWidth(pict, pict.width(), A);
    pict.setPosition(b.M, b.B - b.Ph - pict.height());

    if (auto old = getChildByName(QStringLiteral("txt")))
        removeChild(old.get());
    stage::TextFormat cell = source->defaultFormat();
    cell.font = QStringLiteral("Roboto");
    cell.leading = -3;
    cell.size = static_cast<int>(std::trunc(cell.size * (timeline.scaleX() * (wide ? 1.4 : 1.2))));
    auto txt = buildTable(cell, cw, b.landscape);

    double g = 0;
    if (b.landscape) {
        txt->setX(pict.x() + pict.width() + b.M);
        // A table higher than the room between the strip and the counter would reach over
        // both: it shrinks to that height instead, its width following.
        if (txt->height() > A)
            adaptScale(*txt, A / txt->height());
        g = std::trunc((A - txt->height()) / 2);
    } else {
        txt->setX(b.M);
        g = std::max(0.0, std::trunc((A - pict.height() - txt->height()) / 2));
    }
    txt->setY(b.Th + g);
    addChild(txt);
    source->setVisible(false);
}

std::shared_ptr<stage::Container> MilestoneTablePage::buildTable(
    const stage::TextFormat& cell, double cw, bool landscape) const
{
    auto txt = std::make_shared<stage::Container>();
    txt->setName(QStringLiteral("txt"));
    double y = 0;
    for (const Row& row : rowsOf(child<stage::TextBox>(QStringLiteral("_txt"))->text())) {
        auto label = getTextField(cell, 0, row.label);
        label->setPosition(0, y);
        txt->addChild(label);
        const double lineW = label->textWidth(), lineH = label->textHeight();
        double x2 = 0;
        // An entry goes on its label's line in portrait, unless the label leaves it no room.
        if (landscape || std::trunc(lineW + lineH) >= cw) {
            y = std::trunc(y + lineH);
        } else {
            x2 = std::trunc(lineW + lineH);
        }
        if (row.entry.isEmpty()) {
            y = std::trunc(y + (x2 > 0 ? lineH : 0) + lineH / 2);
            continue; // a row without an entry shows its label alone
        }
        // At least a pixel wide: a width of 0 would make it one unwrapped line.
        auto entry = getTextField(cell, stage::toU32(std::max(1.0, cw - x2)), row.entry);
        entry->setPosition(x2, y);
        txt->addChild(entry);
        y = std::trunc(y + entry->textHeight() + lineH / 2);
    }
    // The white ground under the cells' bounding box, as it stands now.
    const QRectF box = txt->localBounds().value_or(QRectF());
    txt->addChildAt(
        stage::Shape::rect(QRectF(0, 0, box.width(), box.height()), QColor(0xff, 0xff, 0xff)), 0);
    return txt;
}

} // namespace course
