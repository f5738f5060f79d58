#include "PathData.h"

#include <QTransform>

#include <cmath>
#include <numbers>

namespace stage {

namespace {
class Reader {
public:
    explicit Reader(const QString& s)
        : m_s(s)
    {
    }
    void skipSeparators()
    {
        while (m_i < m_s.size() && (m_s[m_i].isSpace() || m_s[m_i] == u','))
            ++m_i;
    }
    bool atEnd()
    {
        skipSeparators();
        return m_i >= m_s.size();
    }
    bool atCommand()
    {
        skipSeparators();
        return m_i < m_s.size() && m_s[m_i].isLetter() && m_s[m_i] != u'e' && m_s[m_i] != u'E';
    }
    QChar command() { return m_s[m_i++]; }
    bool number(double& v)
    {
        skipSeparators();
        const qsizetype start = m_i;
        if (m_i < m_s.size() && (m_s[m_i] == u'+' || m_s[m_i] == u'-'))
            ++m_i;
        bool digits = false, dot = false;
        while (m_i < m_s.size()) {
            const QChar c = m_s[m_i];
            if (c.isDigit()) {
                digits = true;
            } else if (c == u'.' && !dot) {
                dot = true;
            } else {
                break;
            }
            ++m_i;
        }
        if (digits && m_i < m_s.size() && (m_s[m_i] == u'e' || m_s[m_i] == u'E')) {
            qsizetype j = m_i + 1;
            if (j < m_s.size() && (m_s[j] == u'+' || m_s[j] == u'-'))
                ++j;
            if (j < m_s.size() && m_s[j].isDigit()) {
                m_i = j;
                while (m_i < m_s.size() && m_s[m_i].isDigit())
                    ++m_i;
            }
        }
        if (!digits) {
            m_i = start;
            return false;
        }
        bool ok = false;
        v = m_s.mid(start, m_i - start).toDouble(&ok);
        return ok;
    }
    bool flag(bool& f)
    {
        skipSeparators();
        if (m_i < m_s.size() && (m_s[m_i] == u'0' || m_s[m_i] == u'1')) {
            f = m_s[m_i++] == u'1';
            return true;
        }
        return false;
    }
    qsizetype pos() const { return m_i; }

private:
    const QString& m_s;
    qsizetype m_i = 0;
};

// An elliptical arc from the current point, as cubic segments of at most a quarter turn.
void arcTo(
    QPainterPath& path, double rx, double ry, double angle, bool large, bool sweep, QPointF to)
{
    const QPointF from = path.currentPosition();
    if (rx == 0 || ry == 0 || from == to) {
        path.lineTo(to);
        return;
    }
    rx = std::fabs(rx);
    ry = std::fabs(ry);
    const double phi = angle * std::numbers::pi / 180;
    const double c = std::cos(phi), s = std::sin(phi);
    const double dx = (from.x() - to.x()) / 2, dy = (from.y() - to.y()) / 2;
    const double x1 = c * dx + s * dy, y1 = -s * dx + c * dy;
    const double lambda = (x1 * x1) / (rx * rx) + (y1 * y1) / (ry * ry);
    if (lambda > 1) {
        rx *= std::sqrt(lambda);
        ry *= std::sqrt(lambda);
    }
    const double num = rx * rx * ry * ry - rx * rx * y1 * y1 - ry * ry * x1 * x1;
    const double den = rx * rx * y1 * y1 + ry * ry * x1 * x1;
    double k = std::sqrt(std::max(0.0, num / den));
    if (large == sweep)
        k = -k;
    const double cx1 = k * rx * y1 / ry, cy1 = -k * ry * x1 / rx;
    const double cx = c * cx1 - s * cy1 + (from.x() + to.x()) / 2;
    const double cy = s * cx1 + c * cy1 + (from.y() + to.y()) / 2;
    auto angleOf = [](double ux, double uy, double vx, double vy) {
        return std::atan2(ux * vy - uy * vx, ux * vx + uy * vy);
    };
    const double t1 = angleOf(1, 0, (x1 - cx1) / rx, (y1 - cy1) / ry);
    double dt = angleOf((x1 - cx1) / rx, (y1 - cy1) / ry, (-x1 - cx1) / rx, (-y1 - cy1) / ry);
    if (!sweep && dt > 0)
        dt -= 2 * std::numbers::pi;
    else if (sweep && dt < 0)
        dt += 2 * std::numbers::pi;
    const int segments = static_cast<int>(std::ceil(std::fabs(dt) / (std::numbers::pi / 2)));
    const double step = dt / segments;
    const double alpha = 4.0 / 3.0 * std::tan(step / 4);
    auto point = [&](double t, double ex, double ey) {
        return QPointF(cx + c * rx * ex - s * ry * ey, cy + s * rx * ex + c * ry * ey);
    };
    double t = t1;
    for (int i = 0; i < segments; ++i) {
        const double ca = std::cos(t), sa = std::sin(t);
        const double cb = std::cos(t + step), sb = std::sin(t + step);
        const QPointF p1 = point(t, ca - alpha * sa, sa + alpha * ca);
        const QPointF p2 = point(t + step, cb + alpha * sb, sb - alpha * cb);
        const QPointF p3 = i == segments - 1 ? to : point(t + step, cb, sb);
        path.cubicTo(p1, p2, p3);
        t += step;
    }
}
} // namespace

bool parsePathData(const QString& data, QPainterPath& out, QString* error)
{
    Reader r(data);
    QPainterPath path;
    QChar cmd;
    QPointF start, control;
    QChar prev;
    auto fail = [&](const char* what) {
        if (error)
            *error = QStringLiteral("%1 at character %2").arg(QLatin1String(what)).arg(r.pos());
        return false;
    };
    while (!r.atEnd()) {
        if (r.atCommand())
            cmd = r.command();
        else if (cmd.isNull())
            return fail("path data must begin with a command");
        const bool rel = cmd.isLower();
        const QPointF base = rel ? path.currentPosition() : QPointF();
        double v[7];
        auto read = [&](int n) {
            for (int i = 0; i < n; ++i) {
                if (!r.number(v[i]))
                    return false;
            }
            return true;
        };
        switch (cmd.toUpper().unicode()) {
        case 'M':
            if (!read(2))
                return fail("M needs x y");
            start = base + QPointF(v[0], v[1]);
            path.moveTo(start);
            cmd = rel ? QChar(u'l') : QChar(u'L'); // further pairs are lines
            break;
        case 'L':
            if (!read(2))
                return fail("L needs x y");
            path.lineTo(base + QPointF(v[0], v[1]));
            break;
        case 'H':
            if (!read(1))
                return fail("H needs x");
            path.lineTo((rel ? path.currentPosition().x() : 0) + v[0], path.currentPosition().y());
            break;
        case 'V':
            if (!read(1))
                return fail("V needs y");
            path.lineTo(path.currentPosition().x(), (rel ? path.currentPosition().y() : 0) + v[0]);
            break;
        case 'C':
            if (!read(6))
                return fail("C needs six numbers");
            control = base + QPointF(v[2], v[3]);
            path.cubicTo(base + QPointF(v[0], v[1]), control, base + QPointF(v[4], v[5]));
            break;
        case 'S': {
            if (!read(4))
                return fail("S needs four numbers");
            const QPointF cur = path.currentPosition();
            const bool smooth = prev.toUpper() == u'C' || prev.toUpper() == u'S';
            const QPointF first = smooth ? cur * 2 - control : cur;
            control = base + QPointF(v[0], v[1]);
            path.cubicTo(first, control, base + QPointF(v[2], v[3]));
            break;
        }
        case 'Q':
            if (!read(4))
                return fail("Q needs four numbers");
            control = base + QPointF(v[0], v[1]);
            path.quadTo(control, base + QPointF(v[2], v[3]));
            break;
        case 'T': {
            if (!read(2))
                return fail("T needs x y");
            const QPointF cur = path.currentPosition();
            const bool smooth = prev.toUpper() == u'Q' || prev.toUpper() == u'T';
            control = smooth ? cur * 2 - control : cur;
            path.quadTo(control, base + QPointF(v[0], v[1]));
            break;
        }
        case 'A': {
            bool large = false, sweep = false;
            if (!r.number(v[0]) || !r.number(v[1]) || !r.number(v[2]) || !r.flag(large)
                || !r.flag(sweep) || !r.number(v[3]) || !r.number(v[4]))
                return fail("A needs rx ry angle large-arc sweep x y");
            arcTo(path, v[0], v[1], v[2], large, sweep, base + QPointF(v[3], v[4]));
            break;
        }
        case 'Z':
            path.closeSubpath();
            path.moveTo(start);
            if (!r.atEnd() && !r.atCommand())
                return fail("Z takes no numbers");
            break;
        default:
            return fail("unknown command");
        }
        prev = cmd;
    }
    out = path;
    return true;
}

} // namespace stage
