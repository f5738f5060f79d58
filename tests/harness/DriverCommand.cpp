#include "DriverCommand.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {
using Kind = DriverCommand::Kind;

struct Word {
    const char* text;
    Kind kind;
};
constexpr std::array Words { Word { "device", Kind::Device }, Word { "size", Kind::Size },
    Word { "seed", Kind::Seed }, Word { "mute", Kind::Mute }, Word { "boot", Kind::Boot },
    Word { "quit", Kind::Quit }, Word { "help", Kind::Help }, Word { "advance", Kind::Advance },
    Word { "jump", Kind::Jump }, Word { "tap", Kind::Tap }, Word { "tapxy", Kind::TapXY },
    Word { "press", Kind::Press }, Word { "move", Kind::Move }, Word { "release", Kind::Release },
    Word { "swipe", Kind::Swipe }, Word { "pinch", Kind::Pinch }, Word { "pan", Kind::Pan },
    Word { "key", Kind::Key }, Word { "resize", Kind::Resize }, Word { "type", Kind::Type },
    Word { "done", Kind::Done }, Word { "online", Kind::Online }, Word { "where", Kind::Where },
    Word { "state", Kind::State }, Word { "parts", Kind::Parts }, Word { "shot", Kind::Shot } };

bool toNumber(const QString& s, double& out)
{
    bool ok = false;
    out = s.toDouble(&ok);
    return ok && std::isfinite(out);
}

// Numbers written so that they read back to the very same double.
QString exact(double v)
{
    return QString::number(v, 'g', 17);
}
} // namespace

const QStringList& driverDeviceNames()
{
    static const QStringList names { QStringLiteral("android"), QStringLiteral("ios6"),
        QStringLiteral("ios7"), QStringLiteral("ios10"), QStringLiteral("windows"),
        QStringLiteral("desktop") };
    return names;
}

bool DriverCommand::needsBoot() const
{
    switch (kind) {
    case Kind::Device:
    case Kind::Size:
    case Kind::Seed:
    case Kind::Mute:
    case Kind::Boot:
    case Kind::Quit:
    case Kind::Help:
        return false;
    default:
        return true;
    }
}

QString DriverCommand::word() const
{
    for (const Word& w : Words) {
        if (w.kind == kind)
            return QLatin1String(w.text);
    }
    return {};
}

QString DriverCommand::toLine() const
{
    switch (kind) {
    case Kind::Device:
    case Kind::Jump:
    case Kind::Tap:
    case Kind::Swipe:
    case Kind::Key:
    case Kind::Type:
    case Kind::Online:
    case Kind::Where:
    case Kind::Shot:
    case Kind::Mute:
        return word() + u' ' + text;
    case Kind::Advance:
    case Kind::Pinch:
    case Kind::Seed:
        return word() + u' ' + exact(a);
    case Kind::Size:
    case Kind::Resize:
    case Kind::TapXY:
    case Kind::Press:
    case Kind::Move:
    case Kind::Release:
    case Kind::Pan:
        return word() + u' ' + exact(a) + u' ' + exact(b);
    case Kind::Boot:
    case Kind::Quit:
    case Kind::Help:
    case Kind::State:
    case Kind::Parts:
    case Kind::Done:
        return word();
    }
    return word();
}

DriverLine readDriverLine(const QString& raw)
{
    const QString line = raw.section(u'#', 0, 0).trimmed();
    if (line.isEmpty())
        return {};
    const QString command = line.section(u' ', 0, 0);
    const QString rest = line.section(u' ', 1).trimmed();
    const QStringList args = rest.split(u' ', Qt::SkipEmptyParts);
    auto fail = [](const QString& message) { return DriverLine { std::nullopt, message }; };
    DriverCommand c;
    bool known = false;
    for (const Word& w : Words) {
        if (command == QLatin1String(w.text)) {
            c.kind = w.kind;
            known = true;
        }
    }
    if (!known)
        return fail(QStringLiteral("unknown command '%1' (see --help)").arg(command));
    auto numbers = [&](int count) {
        if (args.size() != count)
            return false;
        double v[2] = { 0, 0 };
        for (int i = 0; i < count; ++i) {
            if (!toNumber(args[i], v[i]))
                return false;
        }
        c.a = v[0];
        c.b = v[1];
        return true;
    };

    switch (c.kind) {
    case Kind::Device:
        if (args.size() != 1 || !driverDeviceNames().contains(rest))
            return fail(
                QStringLiteral("device: expected android, ios6, ios7, ios10, windows or desktop"));
        c.text = rest;
        break;
    case Kind::Size:
    case Kind::Resize:
        if (!numbers(2) || c.a < 1 || c.b < 1 || c.a > 16384 || c.b > 16384)
            return fail(command + QStringLiteral(": expected two whole sizes W H from 1 to 16384"));
        c.a = std::trunc(c.a);
        c.b = std::trunc(c.b);
        break;
    case Kind::Boot:
    case Kind::Quit:
    case Kind::Help:
    case Kind::State:
    case Kind::Parts:
    case Kind::Done:
        break;
    case Kind::Online:
        if (args.size() != 1 || (args[0] != u"on" && args[0] != u"off"))
            return fail(QStringLiteral("online: expected on or off"));
        c.text = args[0];
        break;
    case Kind::Seed:
        // Whole numbers a double holds exactly, so that the seed reads back as written.
        if (!numbers(1) || c.a < 0 || c.a > 9007199254740992.0 || c.a != std::trunc(c.a))
            return fail(QStringLiteral("seed: expected a whole number from 0 to 2^53"));
        break;
    case Kind::Mute: {
        // A narration is named by the five digits of its page or feedback id.
        const bool id = args.size() == 1 && args[0].size() == 5
            && std::all_of(args[0].begin(), args[0].end(), [](QChar ch) { return ch.isDigit(); });
        if (!id && rest != QLatin1String("all"))
            return fail(QStringLiteral("mute: expected a narration id (five digits) or all"));
        c.text = rest;
        break;
    }
    case Kind::Advance:
        if (!numbers(1) || c.a < 0 || c.a > 3.6e6)
            return fail(QStringLiteral("advance: expected milliseconds from 0 to 3600000"));
        break;
    case Kind::Jump:
        if (args.size() != 1)
            return fail(QStringLiteral("jump: expected one page id"));
        c.text = args[0];
        break;
    case Kind::Tap:
        if (args.size() != 1)
            return fail(QStringLiteral("tap: expected one path such as screen.navNEXT"));
        c.text = args[0];
        break;
    case Kind::TapXY:
    case Kind::Press:
    case Kind::Move:
    case Kind::Release:
        if (!numbers(2))
            return fail(command + QStringLiteral(": expected a point X Y"));
        break;
    case Kind::Swipe:
        if (rest != QLatin1String("left") && rest != QLatin1String("right"))
            return fail(QStringLiteral("swipe: expected left or right"));
        c.text = rest;
        break;
    case Kind::Pinch:
        if (!numbers(1) || c.a <= 0 || c.a > 20)
            return fail(QStringLiteral("pinch: expected a factor above 0 and up to 20"));
        break;
    case Kind::Pan:
        if (!numbers(2))
            return fail(QStringLiteral("pan: expected offsets DX DY"));
        break;
    case Kind::Key:
        if (rest != QLatin1String("back") && rest != QLatin1String("home")
            && rest != QLatin1String("any"))
            return fail(QStringLiteral("key: expected back, home or any"));
        c.text = rest;
        break;
    case Kind::Type:
        c.text = rest;
        break;
    case Kind::Where:
        if (args.size() != 1)
            return fail(QStringLiteral("where: no visible part at '%1'").arg(rest));
        c.text = args[0];
        break;
    case Kind::Shot:
        if (args.size() != 1 || !rest.endsWith(QLatin1String(".png"), Qt::CaseInsensitive))
            return fail(QStringLiteral("shot: expected a file name ending in .png"));
        c.text = rest;
        break;
    }
    return { c, {} };
}
