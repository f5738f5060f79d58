#pragma once

#include <QPointF>
#include <QRectF>
#include <QString>

#include <cmath>
#include <cstdint>
#include <functional>

namespace stage {

/// Unsigned 32-bit cut: the fraction goes toward zero and negatives wrap modulo 2^32,
/// so a negative cap never takes effect. NaN and infinities give 0. A plain cast of
/// such doubles is undefined behaviour; every unsigned field goes through here.
std::uint32_t toU32(double value);

/// Signed 32-bit cut: toward zero, wrapping like a 32-bit register.
std::int32_t toI32(double value);

/// Whether a point or a box lies at a real place: no coordinate is NaN or infinite.
inline bool isFinite(QPointF p)
{
    return std::isfinite(p.x()) && std::isfinite(p.y());
}
inline bool isFinite(const QRectF& r)
{
    return std::isfinite(r.x()) && std::isfinite(r.y()) && std::isfinite(r.width())
        && std::isfinite(r.height());
}

/// Reads a whole text as an unsigned number ("7." is 7, "7a" and "" are 0), the way the
/// course reads digits out of version strings and page ids.
std::uint32_t textToU32(const QString& text);

/// Plain decimal text: whole values without a point, others with the shortest exact form.
QString numberToText(double value);

/// A source of uniform numbers in [0, 1). Injectable so that draws repeat in tests.
using RandomSource = std::function<double()>;

/// The process-wide default source (seedable for reproducible runs).
RandomSource defaultRandom();
void seedDefaultRandom(std::uint64_t seed);
/// Seeds the default source from the system's random device, so that every start of the
/// program draws anew; returns the seed taken, for a replay.
std::uint64_t seedDefaultRandomFromSystem();

/// An index in [0, n) from a uniform number: cut, and clamped to n - 1 so that a source
/// that returns 1.0 never reads past the end. n must be above 0.
std::uint32_t pickIndex(double uniform, std::uint32_t n);

} // namespace stage
