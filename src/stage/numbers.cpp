#include "numbers.h"

#include <cmath>
#include <random>

namespace stage {

std::uint32_t toU32(double value)
{
    if (!std::isfinite(value))
        return 0;
    const double cut = std::trunc(value);
    const double wrapped = std::fmod(cut, 4294967296.0); // in (-2^32, 2^32)
    const double positive = wrapped < 0 ? wrapped + 4294967296.0 : wrapped;
    return static_cast<std::uint32_t>(positive);
}

std::int32_t toI32(double value)
{
    return static_cast<std::int32_t>(toU32(value)); // two's complement wrap, defined since C++20
}

std::uint32_t textToU32(const QString& text)
{
    bool ok = false;
    const double v = text.toDouble(&ok);
    if (!ok)
        return 0;
    return toU32(v);
}

QString numberToText(double value)
{
    if (std::isfinite(value) && value == std::trunc(value) && std::fabs(value) < 1e15)
        return QString::number(static_cast<long long>(value));
    return QString::number(value, 'g', 15);
}

namespace {
std::mt19937_64& engine()
{
    static std::mt19937_64 e(5489u);
    return e;
}
} // namespace

RandomSource defaultRandom()
{
    return [] { return std::uniform_real_distribution<double>(0.0, 1.0)(engine()); };
}

void seedDefaultRandom(std::uint64_t seed)
{
    engine().seed(seed);
}

std::uint64_t seedDefaultRandomFromSystem()
{
    std::random_device device;
    const std::uint64_t seed = (std::uint64_t { device() } << 32) ^ device();
    seedDefaultRandom(seed);
    return seed;
}

std::uint32_t pickIndex(double uniform, std::uint32_t n)
{
    const std::uint32_t i = toU32(uniform * n);
    return i >= n ? n - 1 : i;
}

} // namespace stage
