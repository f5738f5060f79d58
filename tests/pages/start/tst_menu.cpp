#include "Harness.h"

#include "CoursePage.h"
#include "CoursePlayer.h"
#include "StageSize.h"

#include "display/Clip.h"
#include "display/Shape.h"

#include "Near.h"

#include <QTest>

#include <cmath>

using namespace course;

namespace {
// A part of the page shown. A missing part fails the test by its name and stands in as an
// empty clip, so that the checks after it read nothing rather than null.
stage::DisplayObject& partOf(Harness& h, const char* name)
{
    if (auto part = h.player()->movie()->getChildByName(QLatin1String(name)))
        return *part;
    QTest::qFail(qPrintable(QStringLiteral("the page has no part %1").arg(QLatin1String(name))),
        __FILE__, __LINE__);
    static stage::Clip missing;
    return missing;
}
int frameOf(Harness& h, const char* name)
{
    return dynamic_cast<stage::Clip&>(partOf(h, name)).currentFrame();
}

/// Whether the segment from `a` to `b` passes through the rectangle's inside, more than a
/// tenth of a pixel in from its edges: read at a thousand points along it.
bool segmentMeetsRect(QPointF a, QPointF b, const QRectF& r)
{
    const QRectF inside = r.adjusted(0.1, 0.1, -0.1, -0.1);
    for (int k = 0; k <= 1000; ++k) {
        if (inside.contains(a + (b - a) * (k / 1000.0)))
            return true;
    }
    return false;
}

void toMenu(Harness& h)
{
    h.jump("00100");
    h.advance(300);
}
} // namespace

// The start page's two layouts and the main menu: tiles, lines, the guide and its toggle.
class TestMenu : public QObject {
    Q_OBJECT
private slots:
    void startPagePortrait()
    {
        Harness h;
        h.setSize({ 1080, 1920 });
        QVERIFY2(h.boot(), qPrintable(h.bootProblem()));
        const double W = 1080, H = 1920;
        auto& logo = partOf(h, "logo");
        auto& titel = partOf(h, "titel");
        auto& picture = partOf(h, "picture");
        auto& button = partOf(h, "button");
        QCOMPARE(logo.width(), W);
        QCOMPARE(logo.x(), 0.0);
        COMPARE_NEAR(titel.width(), 0.9 * W, 1e-9);
        COMPARE_NEAR(button.width(), 0.7 * titel.width(), 1e-9);
        QCOMPARE(button.scaleY(), button.scaleX());
        COMPARE_NEAR(picture.y() + picture.height(), H, 1e-9); // on the bottom edge
        COMPARE_NEAR((titel.x() + titel.width() / 2), W / 2, 1e-9);
        const double gap = titel.y() - logo.height();
        COMPARE_NEAR(button.y(), (titel.y() + titel.height() + gap), 1e-9);
        // The gap is a quarter of the room left; two of them lie above the picture.
        COMPARE_NEAR(picture.y(), (button.y() + button.height() + 2 * gap), 1e-6);
    }

    void startPageLandscapeAndSquare_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("pulledLeft"); // the title would run off the screen
        QTest::newRow("landscape") << QSize(1920, 1080) << false;
        QTest::newRow("4:3: the title's right tenth may pass the edge")
            << QSize(1024, 768) << false;
        QTest::newRow("a square screen is landscape here") << QSize(900, 900) << true;
    }
    void startPageLandscapeAndSquare()
    {
        QFETCH(QSize, size);
        QFETCH(bool, pulledLeft);
        Harness h;
        h.setSize(size);
        QVERIFY2(h.boot(), qPrintable(h.bootProblem()));
        const double W = size.width(), H = size.height();
        auto& logo = partOf(h, "logo");
        auto& titel = partOf(h, "titel");
        auto& picture = partOf(h, "picture");
        auto& button = partOf(h, "button");
        COMPARE_NEAR(logo.height(), H / 6, 1e-9);
        COMPARE_NEAR(titel.width(), W / 1.5, 1e-9);
        // Half the height, not the width, unless more than the title's right tenth would
        // then pass the screen's right edge.
        if (pulledLeft)
            COMPARE_NEAR(titel.x(), W - 0.9 * titel.width(), 1e-9);
        else
            QCOMPARE(titel.x(), H / 2);
        QVERIFY(titel.x() + 0.9 * titel.width() <= W + 1e-9);
        COMPARE_NEAR(picture.height(), H / 1.3, 1e-9);
        QCOMPARE(picture.x(), 0.0);
        QCOMPARE(titel.y(), picture.y());
        QCOMPARE(button.y(), H / 2);
        COMPARE_NEAR(button.width(), W / 2.5, 1e-9);
        COMPARE_NEAR(button.x(), (W - button.width() - picture.width() / 15), 1e-9);
    }

    void startPageTallPictureIsHalfTheHeight()
    {
        // A picture nearly as tall as wide passes H / 1.5 at full width on a near-square screen.
        Harness h;
        h.setSize({ 1000, 1100 });
        QVERIFY2(h.boot(), qPrintable(h.bootProblem()));
        auto& picture = dynamic_cast<stage::Container&>(partOf(h, "picture"));
        const QRectF own = *picture.localBounds();
        picture.addChild(
            stage::Shape::rect(QRectF(own.left(), own.top(), own.width(), own.width()), Qt::gray));
        h.resize({ 1000, 1010 });
        const double H = 1010;
        COMPARE_NEAR(picture.height(), H / 2, 1e-9);
        COMPARE_NEAR(picture.x(), (1000 - picture.width()) / 2, 1e-9);
    }

    void startPageFollowsARotation()
    {
        Harness h;
        h.setSize({ 768, 1024 });
        QVERIFY2(h.boot(), qPrintable(h.bootProblem()));
        h.advance(300);
        h.resize({ 1024, 768 });
        QCOMPARE(partOf(h, "titel").x(), 768 / 2.0);
    }

    void guideShowsOnTheFirstVisitOnly()
    {
        Harness h;
        QVERIFY2(h.boot(), qPrintable(h.bootProblem()));
        toMenu(h);
        QVERIFY(partOf(h, "guide").visible());
        QCOMPARE(frameOf(h, "chapt1"), 2);
        QCOMPARE(frameOf(h, "audio"), 2);
        QCOMPARE(h.player()->headShape()->currentFrame(), 2);
        // Leaving by a bar button without dismissing it: it shows again next time.
        h.tap("screen.navFOCU");
        h.advance(300);
        QCOMPARE(h.player()->headShape()->currentFrame(), 1); // never outlives the menu
        toMenu(h);
        QVERIFY(partOf(h, "guide").visible());
        QVERIFY(h.tap("guide"));
        QVERIFY(!partOf(h, "guide").visible());
        QCOMPARE(frameOf(h, "chapt1"), 1);
        QVERIFY(!h.player()->menuGuide());
        h.tap("screen.navFOCU");
        h.advance(300);
        toMenu(h);
        QVERIFY(!partOf(h, "guide").visible());
        QVERIFY(h.tap("point")); // the toggle brings it back, and takes it away again
        QVERIFY(partOf(h, "guide").visible());
        QVERIFY(h.tap("point"));
        QVERIFY(!partOf(h, "guide").visible());
    }

    void rotationKeepsAShownGuide()
    {
        Harness h;
        h.setSize({ 1080, 1920 });
        QVERIFY2(h.boot(), qPrintable(h.bootProblem()));
        toMenu(h);
        h.player()->setMenuGuide(false);
        QVERIFY(partOf(h, "guide").visible());
        h.resize({ 1920, 1080 });
        QVERIFY(partOf(h, "guide").visible());
        QCOMPARE(frameOf(h, "chapt3"), 2);
        QCOMPARE(partOf(h, "guide").width(), 1920.0);
    }

    void tilesLeadToTheirChapters_data()
    {
        QTest::addColumn<QString>("tile");
        QTest::addColumn<QString>("page");
        QTest::newRow("history") << "chapt1"
                                 << "10000";
        QTest::newRow("focus") << "chapt2"
                               << "20000";
        QTest::newRow("A-Z") << "chapt3"
                             << "30000";
    }
    void tilesLeadToTheirChapters()
    {
        QFETCH(QString, tile);
        QFETCH(QString, page);
        Harness h;
        QVERIFY2(h.boot(), qPrintable(h.bootProblem()));
        toMenu(h);
        QVERIFY(h.tap(tile));
        QCOMPARE(h.player()->clipPage(), page);
        QVERIFY(!h.player()->menuGuide()); // choosing a chapter dismisses the guide for good
    }

    void quizTileStartsOrResumesTheQuiz()
    {
        Harness h;
        QVERIFY2(h.boot(), qPrintable(h.bootProblem()));
        toMenu(h);
        QVERIFY(h.tap("chapt4"));
        const QString first = h.player()->clipPage();
        QVERIFY(first.startsWith('4'));
        h.advance(300);
        h.player()->jumpNextIndex();
        h.advance(800);
        const QString second = h.player()->clipPage();
        toMenu(h);
        QVERIFY(h.tap("chapt4"));
        QCOMPARE(h.player()->clipPage(), second); // the open run resumes
    }

    void tileHeights_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QString>("rule");
        QTest::newRow("portrait: a sixth of the band") << QSize(768, 1024) << "sixth";
        QTest::newRow("square: portrait rules") << QSize(900, 900) << "sixth";
        QTest::newRow("landscape: a quarter of the band") << QSize(1024, 768) << "quarter";
        QTest::newRow("wide landscape: chapt2 at a quarter of the width")
            << QSize(1920, 1080) << "wide";
    }
    void tileHeights()
    {
        QFETCH(QSize, size);
        QFETCH(QString, rule);
        Harness h;
        h.setSize(size);
        QVERIFY2(h.boot(), qPrintable(h.bootProblem()));
        toMenu(h);
        const double H = size.height();
        const double band = H - std::trunc(h.player()->headShape()->height())
            - std::trunc(h.player()->footShape()->height());
        const double T = partOf(h, "point").height();
        if (rule == "sixth")
            COMPARE_NEAR(T, band / 6, 1e-6);
        else if (rule == "quarter")
            COMPARE_NEAR(T, band / 4, 1e-6);
        else
            COMPARE_NEAR(partOf(h, "chapt2").width(), 0.25 * size.width(), 1e-6);
        for (const char* tile : { "chapt1", "chapt2", "chapt3", "chapt4" })
            COMPARE_NEAR(partOf(h, tile).height(), T, 1e-6);
        // The toggle ends at the chapter icon, right below the head bar.
        auto& point = partOf(h, "point");
        COMPARE_NEAR(point.x() + point.width(), h.player()->chaptIcon()->x(), 1e-6);
    }

    void linesJoinTilesToTheToggle()
    {
        Harness h;
        h.setSize({ 1080, 1920 });
        QVERIFY2(h.boot(), qPrintable(h.bootProblem()));
        toMenu(h);
        auto& line = partOf(h, "line4");
        auto& arrow = partOf(h, "arrow4");
        auto& tile = partOf(h, "chapt4");
        auto& point = partOf(h, "point");
        const double x1 = tile.x() + tile.width(), y1 = tile.y() + tile.height() / 4;
        const double x2 = point.x(), y2 = point.y() + 0.65 * point.height();
        COMPARE_NEAR(line.x(), x1, 1e-9);
        COMPARE_NEAR(line.y(), y1, 1e-9);
        const double angle = std::atan2(y2 - y1, x2 - x1) * 180 / M_PI;
        COMPARE_NEAR(line.rotation(), angle, 1e-9);
        QCOMPARE(arrow.rotation(), line.rotation());
        // The line's far end lies at the toggle.
        const QPointF end = line.parent()->globalToLocal(line.localToGlobal(QPointF(1, 0)));
        COMPARE_NEAR(end.x(), x2, 1e-6);
        COMPARE_NEAR(end.y(), y2, 1e-6);
    }

    void linesPassNoOtherTileAndTilesKeepOffTheEdges_data()
    {
        QTest::addColumn<QSize>("size");
        for (QSize s : { QSize(1080, 1920), QSize(1920, 1080), QSize(1080, 2400), QSize(2400, 1080),
                 QSize(720, 1280), QSize(1280, 720), QSize(768, 1024), QSize(1024, 768),
                 QSize(1536, 2048), QSize(2048, 1536), QSize(800, 1280), QSize(1280, 800),
                 QSize(1000, 1000), QSize(640, 1136), QSize(320, 480) })
            QTest::addRow("%dx%d", s.width(), s.height()) << s;
    }
    void linesPassNoOtherTileAndTilesKeepOffTheEdges()
    {
        QFETCH(QSize, size);
        Harness h;
        h.setSize(size);
        QVERIFY2(h.boot(), qPrintable(h.bootProblem()));
        toMenu(h);
        const stage::DisplayObject* page = h.player()->movie();
        const char* const tiles[] = { "chapt1", "chapt2", "chapt3", "chapt4" };
        for (int n = 1; n <= 4; ++n) {
            auto& line = partOf(h, qPrintable(QStringLiteral("line%1").arg(n)));
            const QPointF from(line.x(), line.y());
            const QPointF to = line.parent()->globalToLocal(line.localToGlobal(QPointF(1, 0)));
            for (int k = 1; k <= 4; ++k) {
                if (k == n)
                    continue;
                // Tiles are opaque cards: a line that passes behind one seems to lead to it.
                const QRectF tile = partOf(h, tiles[k - 1]).getBounds(page);
                QVERIFY2(!segmentMeetsRect(from, to, tile),
                    qPrintable(QStringLiteral("line%1 passes chapt%2").arg(n).arg(k)));
            }
        }
        if (size.width() <= size.height()) {
            // The bottom right tile keeps a margin from the screen's edge and the foot bar.
            const double margin = std::trunc(h.player()->chaptTitle()->x());
            const double footTop = size.height() - std::trunc(h.player()->footShape()->height());
            const QRectF corner = partOf(h, "chapt3").getBounds(page);
            QVERIFY(corner.right() <= size.width() - margin + 1e-6);
            QVERIFY(corner.bottom() <= footTop - margin + 1e-6);
        }
    }
};

QTEST_MAIN(TestMenu)
#include "tst_menu.moc"
