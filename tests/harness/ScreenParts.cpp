#include "ScreenParts.h"

#include "Course.h"
#include "CoursePlayer.h"
#include "NextArrow.h"
#include "Scrolling.h"
#include "StageSize.h"
#include "display/Button.h"
#include "display/Container.h"
#include "display/Picture.h"
#include "display/Shape.h"
#include "display/Stage.h"
#include "display/TextBox.h"

#include <QPainter>

#include <cmath>
#include <optional>

using namespace stage;
using Kind = ScreenPart::Kind;
using Layer = ScreenPart::Layer;

namespace {
// A pixel counts as drawn from this coverage on (of 255): the faint fringe of anti-aliasing
// around a drawing is not yet the drawing.
constexpr int DrawnAlpha = 24;

struct Walker {
    QRectF display;
    QRectF usable;
    std::vector<ScreenPart> out;
    // Opaque areas of the page (an overlay's ground) with the number of parts painted
    // before them: those they hide.
    std::vector<std::pair<size_t, QRectF>> covers;

    // A mask over the whole usable screen is the screen's own crop: it cuts nothing a
    // learner could see, and a text running over the screen's edge must show as such.
    std::optional<QRectF> cutBy(const Container& c, std::optional<QRectF> clip) const
    {
        const DisplayObject* mask = c.mask();
        if (!mask)
            return clip;
        const QRectF area = mask->getBounds(nullptr);
        if (area.adjusted(-1, -1, 1, 1).contains(usable))
            return clip;
        return clip ? clip->intersected(area) : area;
    }

    QRectF visibleArea(std::optional<QRectF> clip) const
    {
        return clip ? clip->intersected(display) : display;
    }

    void text(const TextBox& t, const QString& path, Layer layer, std::optional<QRectF> clip,
        bool scrolled)
    {
        const QTransform toDisplay = t.globalTransform();
        std::vector<QRectF> lines;
        for (const QRectF& local : t.lineBoxes()) {
            QRectF line = toDisplay.mapRect(local);
            // Inside a scrolling list's window a line is cut as drawn, and one wholly outside
            // it is not seen at all; so is one beside the display (a neighbour in a paged
            // row). A line above or below the display is lost to the learner: it stays,
            // and leaves the screen.
            if (clip)
                line = line.intersected(*clip);
            if (line.isEmpty() || line.left() >= display.right() || line.right() <= display.left())
                continue;
            lines.push_back(line);
        }
        if (lines.empty())
            return;
        QRectF box;
        for (const QRectF& l : lines)
            box = box.united(l);
        out.push_back({ Kind::Text, layer, path, box.toAlignedRect(), std::move(lines), {}, false,
            scrolled });
    }

    void picture(const Picture& pic, const QString& path, Layer layer, std::optional<QRectF> clip)
    {
        const QRect area = pic.getBounds(nullptr)
                               .intersected(visibleArea(clip))
                               .toAlignedRect()
                               .intersected(display.toAlignedRect());
        if (area.isEmpty() || pic.isNull())
            return;
        QImage canvas(area.size(), QImage::Format_ARGB32_Premultiplied);
        canvas.fill(Qt::transparent);
        {
            QPainter painter(&canvas);
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setRenderHint(QPainter::SmoothPixmapTransform);
            painter.setTransform(
                pic.globalTransform() * QTransform::fromTranslate(-area.x(), -area.y()));
            pic.paint(painter);
        }
        int left = area.width(), top = area.height(), right = -1, bottom = -1;
        for (int y = 0; y < canvas.height(); ++y) {
            const auto* row = reinterpret_cast<const QRgb*>(canvas.constScanLine(y));
            for (int x = 0; x < canvas.width(); ++x) {
                if (qAlpha(row[x]) < DrawnAlpha)
                    continue;
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
        if (right < 0)
            return;
        const QRect drawnBox(left, top, right - left + 1, bottom - top + 1);
        QImage drawn(drawnBox.size(), QImage::Format_Alpha8);
        for (int y = 0; y < drawn.height(); ++y) {
            const auto* from = reinterpret_cast<const QRgb*>(canvas.constScanLine(y + top));
            uchar* to = drawn.scanLine(y);
            for (int x = 0; x < drawn.width(); ++x)
                to[x] = qAlpha(from[x + left]) >= DrawnAlpha ? 255 : 0;
        }
        out.push_back({ Kind::Picture, layer, path, drawnBox.translated(area.topLeft()), {},
            std::move(drawn), pic.underText() });
    }

    void button(
        const DisplayObject& o, const QString& path, Layer layer, std::optional<QRectF> clip)
    {
        const QRectF box = o.getBounds(nullptr).intersected(visibleArea(clip));
        if (!box.isEmpty())
            out.push_back({ Kind::Button, layer, path, box.toAlignedRect(), {}, {}, false });
    }

    void walk(const DisplayObject& o, const QString& parent, double alpha, Layer layer,
        std::optional<QRectF> clip, bool scrolled = false)
    {
        if (!o.visible())
            return;
        alpha *= o.alpha();
        if (alpha <= 0)
            return;
        const QString name = o.name().isEmpty() ? QStringLiteral("-") : o.name();
        const QString path = parent.isEmpty() ? name : parent + u'.' + name;
        if (auto* t = dynamic_cast<const TextBox*>(&o))
            return text(*t, path, layer, clip, scrolled);
        if (auto* p = dynamic_cast<const Picture*>(&o))
            return picture(*p, path, layer, clip);
        if (auto* s = dynamic_cast<const Shape*>(&o)) {
            const QTransform t = s->globalTransform();
            const auto cover = s->coverRect();
            if (cover && layer == Layer::Page && alpha >= 1 && t.isAffine() && t.m12() == 0
                && t.m21() == 0)
                covers.emplace_back(out.size(), t.mapRect(*cover).intersected(visibleArea(clip)));
            return;
        }
        auto* c = dynamic_cast<const Container*>(&o);
        if (!c)
            return;
        if (dynamic_cast<const Button*>(&o))
            button(o, path, layer, clip);
        clip = cutBy(*c, clip);
        if (const auto view = course::Scrolling::viewOf(o); view && c->parent()) {
            const QRectF window = c->parent()->globalTransform().mapRect(*view);
            clip = clip ? clip->intersected(window) : window;
            scrolled = true;
        }
        const auto* player = dynamic_cast<const course::CoursePlayer*>(&o);
        const bool strip = dynamic_cast<const course::NextArrow*>(&o) != nullptr;
        for (const DisplayObjectPtr& child : c->children()) {
            if (child.get() == c->mask())
                continue;
            Layer inner = layer;
            if (player) {
                inner = child.get() == player->topic() ? Layer::Page : Layer::Bar;
                // The bar buttons are clips with a look per state; the player names them nav*.
                if (child->name().startsWith(u"nav") && !dynamic_cast<const Button*>(child.get())
                    && !dynamic_cast<const course::NextArrow*>(child.get()) && child->visible()
                    && alpha * child->alpha() > 0)
                    button(*child, path + u'.' + child->name(), Layer::Bar, clip);
            }
            if (strip) {
                // The strip's hit area and its arrow marks are its buttons.
                const bool arrow = child->name() != u"navNEXT";
                if (child->visible() && alpha * child->alpha() > 0)
                    button(*child, path + u'.' + child->name(), arrow ? Layer::Arrow : Layer::Bar,
                        clip);
                continue;
            }
            walk(*child, path, alpha, inner, clip, scrolled);
        }
    }
};

const char* kindWord(Kind k)
{
    switch (k) {
    case Kind::Text:
        return "text";
    case Kind::Picture:
        return "picture";
    case Kind::Button:
        return "button";
    }
    return "";
}

double overlapArea(const QRectF& a, const QRectF& b)
{
    const QRectF both = a.intersected(b);
    // Edges that merely touch, or a sliver under a pixel, are not an overlap anyone sees.
    return both.width() >= 1 && both.height() >= 1 ? both.width() * both.height() : 0;
}

bool overlaps(const std::vector<QRectF>& lines, const QRectF& area)
{
    for (const QRectF& l : lines) {
        if (overlapArea(l, area) > 0)
            return true;
    }
    return false;
}

bool linesOverlap(const ScreenPart& a, const ScreenPart& b)
{
    for (const QRectF& l : a.lines) {
        if (overlaps(b.lines, l))
            return true;
    }
    return false;
}

// Whether drawn pixels of the picture lie under the text's lines (a few, not a stray one).
bool coversDrawn(const ScreenPart& text, const ScreenPart& pic)
{
    int covered = 0;
    for (const QRectF& l : text.lines) {
        const QRect r = l.toAlignedRect().intersected(pic.box).translated(-pic.box.topLeft());
        for (int y = r.top(); y <= r.bottom(); ++y) {
            const uchar* row = pic.drawn.constScanLine(y);
            for (int x = r.left(); x <= r.right(); ++x)
                covered += row[x] ? 1 : 0;
        }
    }
    return covered >= 4;
}

QString named(const ScreenPart& p)
{
    return QStringLiteral("%1 %2").arg(QLatin1String(kindWord(p.kind)), p.path);
}

QString boxText(const QRect& r)
{
    return QStringLiteral("[%1 %2 %3 %4]").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}
} // namespace

QString ScreenPart::toLine() const
{
    return QStringLiteral("%1 %2 %3 %4 %5 %6")
        .arg(QLatin1String(kindWord(kind)), path)
        .arg(box.x())
        .arg(box.y())
        .arg(box.width())
        .arg(box.height());
}

ScreenLayout readScreen(const Stage& stage)
{
    Walker w;
    w.display = QRectF(0, 0, stage.stageWidth(), stage.stageHeight());
    w.usable = w.display.adjusted(0, course::StageSize::screenT, 0, 0);
    for (const DisplayObjectPtr& child : stage.children())
        w.walk(*child, {}, 1, Layer::Page, std::nullopt);
    // What an opaque ground painted later hides wholly is not on the screen.
    for (const auto& [before, area] : w.covers) {
        for (size_t i = 0; i < before; ++i) {
            ScreenPart& p = w.out[i];
            std::erase_if(p.lines, [&](const QRectF& l) { return area.contains(l); });
            if ((p.kind == Kind::Text && p.lines.empty())
                || (p.kind != Kind::Text && area.contains(p.box)))
                p.box = QRect();
        }
    }
    std::erase_if(w.out, [](const ScreenPart& p) { return p.box.isNull(); });
    ScreenLayout screen { std::move(w.out), {}, w.display.toRect() };
    if (const course::CoursePlayer* player = course::playerOf(stage)) {
        for (const Clip* bar : { player->headShape(), player->footShape() }) {
            if (bar && bar->visibleOnTree())
                screen.bars.emplace_back(bar->name(), bar->getBounds(nullptr).toAlignedRect());
        }
    }
    if (course::StageSize::screenT > 0)
        screen.bars.emplace_back(QStringLiteral("the status bar's band"),
            QRect(0, 0, stage.stageWidth(), static_cast<int>(course::StageSize::screenT)));
    return screen;
}

QStringList layoutFaults(const ScreenLayout& screen)
{
    QStringList faults;
    const auto& parts = screen.parts;
    auto fault = [&](const ScreenPart& a, const QString& what, const QString& b, const QRect& box) {
        faults << QStringLiteral("%1 %2 %3 %4 %5")
                      .arg(named(a), boxText(a.box), what, b, boxText(box));
    };
    const QRectF inside = QRectF(screen.screen).adjusted(-0.5, -0.5, 0.5, 0.5);
    for (size_t i = 0; i < parts.size(); ++i) {
        const ScreenPart& a = parts[i];
        if (a.kind != Kind::Text)
            continue;
        for (const QRectF& l : a.lines) {
            if (!inside.contains(l)) {
                fault(a, QStringLiteral("leaves"), QStringLiteral("the screen"), screen.screen);
                break;
            }
        }
        if (a.layer == Layer::Page && !a.scrolled) {
            for (const auto& [bar, area] : screen.bars) {
                if (overlaps(a.lines, area))
                    fault(a, QStringLiteral("under"), bar, area);
            }
        }
        for (size_t j = 0; j < parts.size(); ++j) {
            const ScreenPart& b = parts[j];
            if (i == j)
                continue;
            if (b.layer == Layer::Arrow) {
                // The next strip's arrows lie over the page's right edge.
                if (a.layer == Layer::Page && overlaps(a.lines, b.box))
                    fault(a, QStringLiteral("under"), named(b), b.box);
                continue;
            }
            // The bars cover the page: what of the page lies under them is told above.
            if (a.layer != b.layer)
                continue;
            if (b.kind == Kind::Text && j > i && linesOverlap(a, b))
                fault(a, QStringLiteral("overlaps"), named(b), b.box);
            if (b.kind == Kind::Picture && !b.underText && coversDrawn(a, b))
                fault(a, QStringLiteral("overlaps"), named(b), b.box);
        }
    }
    return faults;
}
