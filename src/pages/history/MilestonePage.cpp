#include "MilestonePage.h"

#include <algorithm>
#include <cmath>

namespace course {

namespace {
// A whole number of pixels, and at least one: the fit divides by nothing else.
double boxSide(double v)
{
    return std::max(1.0, std::trunc(std::isfinite(v) ? v : 0));
}
} // namespace

MilestonePage::MilestonePage(const QString& symbol)
    : stage::Clip(symbol)
{
}

void MilestonePage::setMaxWidth(stage::DisplayObject& part, double maxWidth, double maxHeight)
{
    const auto box = part.localBounds();
    if (!box || box->width() <= 0 || box->height() <= 0)
        return;
    const double w = boxSide(maxWidth), h = boxSide(maxHeight);
    part.setHeight(h);
    part.setScaleX(part.scaleY());
    if (part.width() > w) {
        part.setWidth(w);
        part.setScaleY(part.scaleX());
    }
}

void MilestonePage::setMaxHeight(stage::DisplayObject& part, double maxHeight, double maxWidth)
{
    setMaxWidth(part, maxWidth, maxHeight);
}

void MilestonePage::adaptScale(stage::DisplayObject& part, double scale)
{
    part.setScaleXY(scale, scale);
}

bool MilestonePage::complete() const
{
    const QStringList names = partNames();
    return std::all_of(
        names.begin(), names.end(), [this](const QString& n) { return getChildByName(n); });
}

MilestonePage::Band MilestonePage::bandOf(std::uint32_t width, std::uint32_t height,
    std::uint32_t band, std::uint32_t margin, const stage::DisplayObject& timeline,
    const stage::DisplayObject& counter)
{
    const double W = width, M = margin;
    return { W, double(height), double(band), M, W - 2 * M, timeline.height(), counter.height(),
        width > height };
}

double MilestonePage::rightReserve(const Band& b, double reserve)
{
    return b.landscape ? reserve : std::max(reserve, std::ceil(b.W / 12));
}

stage::DisplayObject& MilestonePage::part(const char* name) const
{
    return *getChildByName(QLatin1String(name));
}

} // namespace course
