#pragma once

#include "Harness.h"

#include "CoursePage.h"
#include "CoursePlayer.h"
#include "FocusPageTable.h"
#include "NextArrow.h"
#include "StageSize.h"
#include "TwoButtonChoice.h"

#include "artwork/ArtworkLibrary.h"
#include "artwork/Registry.h"
#include "display/TextBox.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

#include <cmath>
#include <memory>

/// Shared helpers of the focus tests: the fixture symbols of known sizes, bar geometry set by
/// hand (the numbers of the layout examples), and pages placed in the player's container.
namespace focusfix {

inline const QString DataDir = QStringLiteral(COURSE_SOURCE_DIR "/tests/pages/focus/data");

/// Loads the fixture symbols into the artwork library (again after each boot: same file).
inline void loadFixtures()
{
    stage::Registry::instance().add(QStringLiteral("FixChoice"), [] {
        return std::make_shared<course::focus::TwoButtonChoice>(QStringLiteral("FixChoice"));
    });
    QFile f(DataDir + QStringLiteral("/focus-fixtures.json"));
    QVERIFY(f.open(QIODevice::ReadOnly));
    QVERIFY(stage::ArtworkLibrary::instance().loadJson(
        f.readAll(), QStringLiteral("focus-fixtures.json"), DataDir));
}

inline QJsonObject textPart(const QString& name, const QString& text)
{
    return QJsonObject { { "type", "text" }, { "name", name }, { "width", 600 }, { "height", 100 },
        { "wrap", true }, { "text", text },
        { "format", QJsonObject { { "font", "Roboto" }, { "size", 28 } } } };
}

/// Stand-ins for the topic pages whose artwork the library lacks, with every part their
/// design reads; pages that have their artwork keep it. Lets the roads through the chapter
/// run on any state of the content.
inline void ensurePageArtwork()
{
    loadFixtures();
    auto& lib = stage::ArtworkLibrary::instance();
    QJsonObject symbols;
    for (const course::focus::FocusPageSpec& p : course::focus::focusPages()) {
        if (lib.has(p.className()))
            continue;
        QJsonArray parts;
        parts << QJsonObject { { "type", "instance" }, { "name", "pict" },
            { "symbol", "FixPictTwoFrames" } };
        parts << QJsonObject { { "type", "instance" }, { "name", "pageNumb" },
            { "symbol", "FocusPageNumber" } };
        if (p.design == course::focus::Design::Info) {
            parts << textPart("_txt", "Seite " + p.pageId());
            QJsonArray frames;
            for (std::uint32_t n = 1; n <= p.steps; ++n)
                parts << textPart(
                    QStringLiteral("_txt_%1").arg(n), QStringLiteral("Schritt %1").arg(n));
            for (std::uint32_t n = 1; n <= p.steps; ++n)
                frames << (n == 1 ? QJsonObject { { "label", "s1" }, { "parts", parts } }
                                  : QJsonObject { { "label", QStringLiteral("s%1").arg(n) } });
            symbols[p.className()] = p.steps ? QJsonObject { { "frames", frames } }
                                             : QJsonObject { { "parts", parts } };
        } else {
            parts << textPart("_quest", "Frage " + p.pageId());
            parts << textPart("_feedb", "Antwort|Erklärung.\n");
            parts << QJsonObject { { "type", "instance" }, { "name", "action" },
                { "symbol", p.widgetSymbol() } };
            symbols[p.className()] = QJsonObject { { "parts", parts } };
            if (!lib.has(p.widgetSymbol()))
                symbols[p.widgetSymbol()] = QJsonObject { { "parts",
                    QJsonArray { QJsonObject { { "type", "instance" }, { "name", "btn1" },
                                     { "symbol", "FixAnswer" } },
                        QJsonObject { { "type", "instance" }, { "name", "btn2" },
                            { "symbol", "FixAnswer" }, { "y", 55 } } } } };
        }
    }
    if (symbols.isEmpty())
        return;
    const QByteArray json = QJsonDocument(QJsonObject { { "symbols", symbols } }).toJson();
    QVERIFY(lib.loadJson(json, QStringLiteral("focus-stand-ins.json"), DataDir));
}

/// The screen and the bars a layout reads; a next strip of 0 is as wide as the margin.
struct Bars {
    double W, H;
    double head, foot;
    double titleX, titleScale;
    double titleY = 10, titleH = 60;
    double strip = 0;
};

/// The portrait and landscape bars of the layout examples.
inline const Bars Portrait720 { 720, 1281, 91.5, 97.2, 22, 0.9 };
inline const Bars Landscape1280 { 1280, 720, 90, 80, 35.7, 0.9 };

inline void applyBars(Harness& h, const Bars& b)
{
    course::StageSize::screenW = static_cast<std::uint32_t>(b.W);
    course::StageSize::screenH = static_cast<std::uint32_t>(b.H);
    course::CoursePlayer* p = h.player();
    p->headShape()->setHeight(b.head);
    p->footShape()->setHeight(b.foot);
    stage::Clip* title = p->chaptTitle();
    title->setX(b.titleX);
    title->setY(b.titleY);
    title->setScaleX(b.titleScale);
    title->setHeight(b.titleH);
    // The strip and its arrow marks, which reach left of the hit area by as much as their
    // own width, no wider than `strip`.
    const double strip = b.strip > 0 ? b.strip : std::floor(b.titleX);
    course::NextArrow* arrow = p->nextArrow();
    if (auto area = arrow->getChildByName(QStringLiteral("navNEXT")))
        area->setWidth(strip);
    for (const char* mark : { "cont1", "cont2", "cont3" }) {
        if (auto m = arrow->getChildByName(QLatin1String(mark))) {
            const double reach = -m->getBounds(m.get()).left(); // unscaled, left of its origin
            m->setX(0);
            m->setScaleXY(strip / reach, strip / reach);
        }
    }
}

/// Puts a page into the player's page container and runs its set-up, as a jump does.
template <class P> std::shared_ptr<P> place(Harness& h, std::shared_ptr<P> page)
{
    h.player()->topic()->addChild(page);
    page->setUp();
    return page;
}

inline void arrange(course::CoursePage& page)
{
    page.signal(course::CoursePage::ArrangeStage);
}

/// The main text box of a text block (its last child).
inline stage::TextBox* mainBox(const stage::Container& block)
{
    return dynamic_cast<stage::TextBox*>(block.getChildAt(block.numChildren() - 1).get());
}

/// The prefix box of a block, or null.
inline stage::TextBox* prefixBox(const stage::Container& block)
{
    for (int i = 0; i + 1 < block.numChildren(); ++i) {
        if (auto* box = dynamic_cast<stage::TextBox*>(block.getChildAt(i).get()))
            return box;
    }
    return nullptr;
}

} // namespace focusfix
