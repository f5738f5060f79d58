#include "NavigationRules.h"

namespace course::navigation {

const QStringList& flagNames()
{
    static const QStringList names { "navHOME", "navHIST", "navFOCU", "navLINK", "navQUIZ",
        "navINFO", "navPREV", "navNEXT" };
    return names;
}

const QStringList& barButtons()
{
    static const QStringList names { "navHOME", "navQUIZ", "navFOCU", "navHIST", "navLINK",
        "navINFO" };
    return names;
}

bool wideScreen(std::uint32_t w, std::uint32_t h)
{
    // Integer ratios: exactly 16:9 counts as wide, without rounding doubts.
    const std::uint64_t W = w, H = h;
    return W > H ? 16 * H <= 9 * W : 16 * W <= 9 * H;
}

QStringList freedFlags(
    const QString& t, int currentIndex, const QString& prevIndex, std::uint32_t quizNumb)
{
    QStringList on;
    if (!t.startsWith(u'5'))
        on << "navINFO";
    if (t != QLatin1String("30000"))
        on << "navLINK";
    if (!t.startsWith(u'1'))
        on << "navHIST";
    if (t != QLatin1String("20000"))
        on << "navFOCU";
    if (!t.startsWith(u'4') || t == QLatin1String("45000"))
        on << "navQUIZ";
    if (!t.startsWith(QLatin1String("00")))
        on << "navHOME";
    if (!t.startsWith(QLatin1String("00")) && currentIndex > 0 && prevIndex.left(2) == t.left(2)
        && (!t.startsWith(u'4') || quizNumb > 0))
        on << "navPREV";
    return on;
}

} // namespace course::navigation
