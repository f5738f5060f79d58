/*
 * Tests the milestone sub-pages in two ways: inside a whole course booted at a given screen size,
 * and one at a time, created from the artwork registry and laid out by a direct arrange() call.
 * The first way walks the visible leaves of each sub-page and checks them against the panel, the
 * strip and the counter. The second passes in chosen sizes, a Band and sometimes a chosen text,
 * then reads back positions, scales and type sizes. The direct tests depend on the registry filled
 * by the boot in initTestCase(), so that boot has to come first.
 */
#include "Harness.h"

#include "CoursePlayer.h"
#include "HistoryTimeline.h"
#include "MilestoneTablePage.h"
#include "PageIds.h"
#include "StageSize.h"
#include "_10000.h"
#include "_10110.h"

#include "artwork/Registry.h"
#include "display/Shape.h"
#include "display/TextBox.h"

#include <QTest>

using namespace course;

namespace {
// Every visible leaf under a part, with its box in the sub-page's space.
void visibleLeaves(const stage::DisplayObject& o, std::vector<const stage::DisplayObject*>& out)
{
    // A hidden part drops out with its whole subtree. This keeps the hidden source field _txt of a
    // table page out of the measurements.
    if (!o.visible())
        return;
    // A container is never listed itself, only what it holds, so an empty one adds nothing.
    if (auto* c = dynamic_cast<const stage::Container*>(&o)) {
        for (const auto& child : c->children())
            visibleLeaves(*child, out);
        return;
    }
    out.push_back(&o);
}

QString describe(const QRectF& r)
{
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// A strip and a counter of given heights, as the history page hands them on.
struct Band {
    std::shared_ptr<stage::Shape> strip = stage::Shape::rect(QRectF(0, 0, 384, 40), Qt::black);
    std::shared_ptr<stage::Shape> counter = stage::Shape::rect(QRectF(0, 0, 160, 48), Qt::black);
    // With the default scales the strip measures 1036.8 by 108 and the counter 240 by 72. A test
    // whose expected value depends on the strip scale passes its own.
    explicit Band(double stripScale = 2.7, double counterScale = 1.5)
    {
        strip->setScale(stripScale);
        counter->setScale(counterScale);
    }
};

// Works only after initTestCase() has booted the harness. One name can be asked for as different
// types: _10110 is created below once as _10110 and once as MilestonePage.
template <class T> std::shared_ptr<T> make(const QString& name)
{
    return stage::Registry::instance().create<T>(name);
}
} // namespace

// The nine milestone sub-pages: their artwork against the layouts on the screens the course
// meets, and the layout rules of the two designs where a drawn page would hide a fault.
class TestMilestones : public QObject {
    Q_OBJECT

    Harness m_boot; // loads the artwork library and the page classes

private slots:
    // Qt Test runs this before the other cases and skips them all when it fails, so a failed boot
    // is reported once, with its reason.
    void initTestCase() { QVERIFY2(m_boot.boot(), qPrintable(m_boot.bootProblem())); }

    void everySubPageFitsItsPanel_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::newRow("small portrait phone") << QSize(720, 1280);
        QTest::newRow("portrait phone") << QSize(1080, 1920);
        QTest::newRow("small landscape") << QSize(1280, 720);
        QTest::newRow("landscape") << QSize(1920, 1080);
        // Screens where the layout's own steps once put parts over each other.
        QTest::newRow("tablet portrait") << QSize(768, 1024);
        QTest::newRow("tablet landscape") << QSize(1024, 768);
        QTest::newRow("large tablet portrait") << QSize(1536, 2048);
        QTest::newRow("large tablet landscape") << QSize(2048, 1536);
        QTest::newRow("16:10 landscape") << QSize(1280, 800);
        QTest::newRow("20:9 landscape") << QSize(2400, 1080);
        QTest::newRow("square") << QSize(1000, 1000);
        QTest::newRow("small old phone") << QSize(320, 480);
    }
    void everySubPageFitsItsPanel()
    {
        QFETCH(QSize, size);
        // Each size gets its own harness, sized before the boot, so the course starts at that size
        // instead of being resized to it.
        Harness h;
        h.setSize(size);
        QVERIFY2(h.boot(), qPrintable(h.bootProblem()));
        h.advance(300);
        QVERIFY(h.jump(pageid::History));
        h.advance(300);
        auto* page = dynamic_cast<_10000*>(h.player()->movie());
        QVERIFY(page);
        const double W = StageSize::screenW;
        // The height of the panel between the bars: with a head 100 high and a foot starting at
        // 1800, B is 1700.
        const double B = h.player()->footShape()->y() - h.player()->headShape()->height();
        // Strip and counter are measured in the page's space, the leaves further down in that of
        // their sub-page, so the text check has to convert before it compares.
        const QRectF bar = page->timeline()->getChildByName("line")->getBounds(page);
        const QRectF counter = page->pagecount()->getBounds(page);
        // The loop skips children of other types and would pass without checking anything if it
        // met no sub-page, so the count is compared at the end.
        int seen = 0;
        for (const auto& child : page->pages()->children()) {
            auto* sub = dynamic_cast<MilestonePage*>(child.get());
            if (!sub)
                continue;
            ++seen;
            const QString id = sub->symbol();
            QVERIFY2(sub->complete(), qPrintable(id + ": a part the layout reads is missing"));
            if (dynamic_cast<MilestoneTablePage*>(sub)) {
                const QString source = sub->child<stage::TextBox>("_txt")->text();
                // rowsOf() drops whatever follows the last carriage return, so a source without a
                // closing one would lose its last row silently.
                QVERIFY2(source.endsWith(QChar(13)), qPrintable(id + ": last row not shown"));
                // The shipped tables are held to more than rowsOf() asks for: it takes a row
                // without '|' as a lone label, while here such a row fails.
                for (const QString& row : source.split(QChar(13), Qt::SkipEmptyParts))
                    QVERIFY2(row.contains(u'|'), qPrintable(id + ": row without '|': " + row));
                QVERIFY2(sub->getChildByName("txt"), qPrintable(id + ": no table built"));
            }
            std::vector<const stage::DisplayObject*> leaves;
            visibleLeaves(*sub, leaves);
            QVERIFY(!leaves.empty());
            for (const stage::DisplayObject* leaf : leaves) {
                const QRectF box = leaf->getBounds(sub);
                const QString where = id + " " + describe(box);
                // Half a pixel of overhang is allowed on each side, so rounding in scaled boxes
                // does not fail the case.
                QVERIFY2(box.left() >= -0.5 && box.right() <= W + 0.5 && box.top() >= -0.5
                        && box.bottom() <= B + 0.5,
                    qPrintable(where + " leaves the panel"));
                // Shapes and empty text boxes are done after the panel check, as the rest concerns
                // drawn words.
                auto* text = dynamic_cast<const stage::TextBox*>(leaf);
                if (!text || text->text().isEmpty())
                    continue;
                // The words fit their box, and no text lies under the strip or the counter.
                QVERIFY2(text->textHeight() <= text->boxHeight() - 2 * stage::TextBox::Margin + 1,
                    qPrintable(where + " cuts its text: " + text->text()));
                // Its drawn lines, not its box: a box may run on blank below its last line.
                QRectF onPage;
                // Qt applies the left factor first: from the leaf to global space, then from there
                // back into the page, where bar and counter were measured.
                const QTransform toPage
                    = leaf->globalTransform() * page->globalTransform().inverted();
                // Taking off the sub-page's x treats each one as if it stood at x 0, so a sub-page
                // placed off to the side is held against the strip and the counter too. The
                // vertical offset stays. A text without line boxes leaves onPage null, which
                // intersects nothing.
                for (const QRectF& line : text->lineBoxes())
                    onPage |= toPage.mapRect(line).translated(-sub->x(), 0);
                QVERIFY2(!onPage.intersects(bar), qPrintable(where + " lies under the strip"));
                QVERIFY2(
                    !onPage.intersects(counter), qPrintable(where + " lies under the counter"));
            }
        }
        QCOMPARE(seen, 9);
    }

    void wideScreen_data()
    {
        QTest::addColumn<std::uint32_t>("w");
        QTest::addColumn<std::uint32_t>("h");
        QTest::addColumn<bool>("wide");
        // The limit is inclusive and holds in either orientation: 1920 * 9 and 1080 * 16 are both
        // 17280. The u suffix gives the values the uint32_t type of their column, which Qt Test
        // expects to match.
        QTest::newRow("exactly 16:9 landscape is wide") << 1920u << 1080u << true;
        QTest::newRow("exactly 16:9 portrait is wide") << 1080u << 1920u << true;
        QTest::newRow("16:10 is not wide") << 1920u << 1200u << false;
        QTest::newRow("wider than 16:9") << 2400u << 1080u << true;
        QTest::newRow("square is not wide") << 1000u << 1000u << false;
        // One pixel less falls below the limit: 1919 * 9 is 17271, short of 17280.
        QTest::newRow("just short of 16:9") << 1919u << 1080u << false;
    }
    void wideScreen()
    {
        QFETCH(std::uint32_t, w);
        QFETCH(std::uint32_t, h);
        QFETCH(bool, wide);
        QCOMPARE(MilestoneTablePage::wideScreen(w, h), wide);
    }

    void tableRows_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QStringList>("labels");
        QTest::addColumn<QStringList>("entries");
        const QString cr(QChar(13));
        // A carriage return closes a row, it does not merely part two rows. Text without one
        // yields nothing, even with a '|' in it.
        QTest::newRow("no carriage return: no rows") << "a|b" << QStringList() << QStringList();
        QTest::newRow("the last row needs its carriage return")
            << "a|b" + cr + "c|d" << QStringList { "a" } << QStringList { "b" };
        QTest::newRow("a third piece is not shown")
            << "a|b|c" + cr << QStringList { "a" } << QStringList { "b" };
        QTest::newRow("a row without '|' is a label alone")
            << "Titel" + cr + "a|b" + cr << QStringList { "Titel", "a" } << QStringList { "", "b" };
        // A row of spaces counts as empty too: of the four closed rows here two remain, and the
        // skipped ones leave no blank label or entry behind.
        QTest::newRow("an empty row is skipped") << "a|b" + cr + cr + "  " + cr + "c|d"
                + cr << QStringList { "a", "c" } << QStringList { "b", "d" };
    }
    void tableRows()
    {
        QFETCH(QString, source);
        QFETCH(QStringList, labels);
        QFETCH(QStringList, entries);
        QStringList gotLabels, gotEntries;
        // Two parallel lists, because QCOMPARE on string lists names the first index that differs.
        for (const auto& row : MilestoneTablePage::rowsOf(source)) {
            gotLabels << row.label;
            gotEntries << row.entry;
        }
        QCOMPARE(gotLabels, labels);
        QCOMPARE(gotEntries, entries);
    }

    // Lays out the same three rows in both orientations. The text has to be in _txt before
    // arrange() runs, which reads it there, hides that field and builds the cells in the container
    // txt.
    void tableCellsInLandscapeAndPortrait()
    {
        const QString cr(QChar(13));
        for (bool landscape : { true, false }) {
            auto page = make<MilestoneTablePage>("_10115");
            page->child<stage::TextBox>("_txt")->setText(
                "Eins|erster Eintrag" + cr + "Zwei|zweiter Eintrag" + cr + "Nur Titel" + cr);
            Band band;
            if (landscape)
                page->arrange(1920, 1080, 825, 115, *band.strip, *band.counter);
            else
                page->arrange(1080, 1920, 1633, 34, *band.strip, *band.counter);
            auto txt = page->child<stage::Container>("txt");
            QVERIFY(txt);
            QVERIFY(!page->getChildByName("_txt")->visible());
            // The white ground, then label and entry of each row, then the lone label.
            QCOMPARE(txt->numChildren(), 1 + 2 + 2 + 1);
            // Indices for these rows: 0 is the ground, 1 and 2 the first label and entry, 3 and 4
            // the second pair, 5 the lone label. A row without an entry adds one cell, not a
            // second empty one.
            auto cell = [&](int i) {
                return std::dynamic_pointer_cast<stage::TextBox>(txt->getChildAt(i));
            };
            const double lineH = cell(1)->textHeight();
            if (landscape) {
                QCOMPARE(cell(2)->x(), 0.0); // the entry under its label
                QCOMPARE(cell(2)->y(), std::trunc(lineH));
            } else {
                QCOMPARE(cell(2)->y(), 0.0); // on its label's line, one line height right of it
                // The sum is cut once, not each part: a label 100.6 wide with a line height of
                // 30.7 puts the entry at 131, where cutting both first would give 130.
                QCOMPARE(cell(2)->x(), std::trunc(cell(1)->textWidth() + lineH));
            }
            QCOMPARE(cell(5)->text(), QStringLiteral("Nur Titel"));
            QVERIFY(cell(5)->y() > cell(4)->y());
            const QRectF ground = txt->getChildAt(0)->getBounds(txt.get());
            // The bounds of txt take in the ground and the cells, so the sizes are equal only when
            // no cell sticks out of the ground.
            QCOMPARE(ground.size(), txt->getBounds(txt.get()).size());
        }
    }

    void portraitLabelWiderThanItsColumnStacksItsEntry()
    {
        const QString cr(QChar(13));
        auto page = make<MilestoneTablePage>("_10115");
        page->child<stage::TextBox>("_txt")->setText(
            "Ein sehr langer Titel, viel breiter als die ganze Spalte auf dem schmalen Bildschirm "
            "eines Telefons|Eintrag"
            + cr);
        Band band;
        // At a width of 720 with a margin of 22 the entry's box is expected to be 720 - 22 - 60 =
        // 638 wide.
        page->arrange(720, 1280, 1089, 22, *band.strip, *band.counter);
        auto txt = page->child<stage::Container>("txt");
        auto label = std::dynamic_pointer_cast<stage::TextBox>(txt->getChildAt(1));
        auto entry = std::dynamic_pointer_cast<stage::TextBox>(txt->getChildAt(2));
        // Guards the premise: the label has to be wider than 676, the screen less both margins, or
        // the stacking would not be put to the test.
        QVERIFY(label->textWidth() > 720 - 2 * 22);
        QCOMPARE(entry->x(), 0.0);
        QCOMPARE(entry->y(), std::trunc(label->textHeight()));
        // The column ends short of the next strip, a twelfth of the portrait screen.
        QCOMPARE(entry->boxWidth(), 720.0 - 22 - 720 / 12);
    }

    // Without a carriage return there are no rows, yet arrange() still builds txt. Its one child
    // then has no width.
    void tableWithoutRowsShowsNothing()
    {
        auto page = make<MilestoneTablePage>("_10115");
        page->child<stage::TextBox>("_txt")->setText("kein Zeilenende|x");
        Band band;
        page->arrange(1080, 1920, 1633, 34, *band.strip, *band.counter);
        auto txt = page->child<stage::Container>("txt");
        QCOMPARE(txt->numChildren(), 1);
        QCOMPARE(txt->width(), 0.0);
    }

    void tableTypeFollowsTheStripScale_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<double>("factor");
        // The factor goes with wideScreen(): 1920 by 1080 just counts as wide, 1920 by 1200 does
        // not.
        QTest::newRow("wide screen: 1.4") << QSize(1920, 1080) << 1.4;
        QTest::newRow("16:10: 1.2") << QSize(1920, 1200) << 1.2;
    }
    void tableTypeFollowsTheStripScale()
    {
        QFETCH(QSize, size);
        QFETCH(double, factor);
        auto page = make<MilestoneTablePage>("_10120");
        const int editor = page->child<stage::TextBox>("_txt")->defaultFormat().size;
        Band band(3.0);
        page->arrange(
            size.width(), size.height(), size.height() * 3 / 4, 100, *band.strip, *band.counter);
        auto cell = std::dynamic_pointer_cast<stage::TextBox>(
            page->child<stage::Container>("txt")->getChildAt(1));
        // The size is cut, not rounded: an artwork size of 11 gives 11 * 3 * 1.4 = 46.2, so 46,
        // and 11 * 3 * 1.2 = 39.6, so 39. The leading is -3 in both rows and takes no part in the
        // scaling.
        QCOMPARE(cell->defaultFormat().size, int(std::trunc(editor * 3.0 * factor)));
        QCOMPARE(cell->defaultFormat().leading, -3);
    }

    // A second arrange() must not leave the block of the first one behind, or two texts would be
    // drawn over each other. The calls differ in orientation, so both layouts are built on the
    // same page.
    void arrangingTwiceKeepsOneBuiltBlock()
    {
        Band band;
        auto body = make<_10110>("_10110");
        body->arrange(1080, 1920, 1633, 34, *band.strip, *band.counter);
        body->arrange(1920, 1080, 825, 115, *band.strip, *band.counter);
        int blocks = 0;
        // Counting by name shows duplicates, which a single lookup by name would hide.
        for (const auto& c : body->children())
            blocks += c->name() == QLatin1String("txt2");
        QCOMPARE(blocks, 1);
        auto table = make<MilestoneTablePage>("_10125");
        table->arrange(1080, 1920, 1633, 34, *band.strip, *band.counter);
        table->arrange(1920, 1080, 825, 115, *band.strip, *band.counter);
        int tables = 0;
        for (const auto& c : table->children())
            tables += c->name() == QLatin1String("txt");
        QCOMPARE(tables, 1);
    }

    // The body text takes the heading's scale through its type size, cut to a whole number: a size
    // of 13 at a scale of 1.5 becomes 19. The scale is read after arrange(), which sets it.
    void bodyTextTakesTheHeadingScale()
    {
        Band band;
        auto page = make<_10110>("_10110");
        const int editor = page->child<stage::TextBox>("_txt")->defaultFormat().size;
        page->arrange(1920, 1080, 825, 115, *band.strip, *band.counter);
        auto txt2 = page->child<stage::TextBox>("txt2");
        const double s = page->getChildByName("txt1")->scaleX();
        QCOMPARE(txt2->defaultFormat().size, int(std::trunc(editor * s)));
        QVERIFY(txt2->defaultFormat().bold);
        QCOMPARE(page->getChildByName("txt3")->scaleX(), s);
        QCOMPARE(txt2->x(), page->getChildByName("txt1")->x());
        QCOMPARE(txt2->text(), page->child<stage::TextBox>("_txt")->text());
    }

    void squareScreenIsLaidOutAsPortrait()
    {
        Band band;
        auto square = make<MilestonePage>("_10110");
        square->arrange(1000, 1000, 800, 40, *band.strip, *band.counter);
        // In portrait the picture goes to the bottom right, flush with the margin.
        auto& pict = *square->getChildByName("pict");
        QCOMPARE(pict.x() + pict.width(), 1000.0 - 40);
    }

    void fitRuleTakesTheSmallerScale_data()
    {
        QTest::addColumn<double>("maxW");
        QTest::addColumn<double>("maxH");
        QTest::addColumn<QSizeF>("fitted");
        // The part is 40 by 20 by nature. These limits allow scales of 25 and 5, and the smaller
        // one gives 200 by 100.
        QTest::newRow("the height limits") << 1000.0 << 100.0 << QSizeF(200, 100);
        QTest::newRow("the width limits") << 100.0 << 1000.0 << QSizeF(100, 50);
        QTest::newRow("limits are cut to whole pixels") << 100.9 << 1000.0 << QSizeF(100, 50);
        // A limit below one pixel is raised to one, so the scale is 1/40 instead of zero or
        // negative.
        QTest::newRow("no room shrinks to one pixel") << -50.0 << 100.0 << QSizeF(1, 0.5);
    }
    void fitRuleTakesTheSmallerScale()
    {
        QFETCH(double, maxW);
        QFETCH(double, maxH);
        QFETCH(QSizeF, fitted);
        auto part = stage::Shape::rect(QRectF(0, 0, 40, 20), Qt::black);
        // The uneven starting scale shows that the fit works from the natural size and overwrites
        // both scales.
        part->setScaleXY(3, 0.5);
        MilestonePage::setMaxWidth(*part, maxW, maxH);
        QCOMPARE(QSizeF(part->width(), part->height()), fitted);
        QCOMPARE(part->scaleX(), part->scaleY());
    }
};

// The test class is declared in a .cpp file, so the moc output has to be included after it, or its
// meta-object is missing at link time.
QTEST_MAIN(TestMilestones)
#include "tst_milestones.moc"
