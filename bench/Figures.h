#pragma once

// What the benchmarks that run programs report their figures with.
#include <QString>

#include <algorithm>
#include <vector>

namespace bench {

/// The middle of the runs (the mean of the two middle ones for an even count); 0 for none.
inline double median(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

/// KiB as MiB with one decimal.
inline QString mib(double kib)
{
    return QString::number(kib / 1024.0, 'f', 1) + QStringLiteral(" MiB");
}

} // namespace bench
