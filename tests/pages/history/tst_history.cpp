#include "Harness.h"

#include "AudioManager.h"
#include "CoursePlayer.h"
#include "HistoryTimeline.h"
#include "PageIds.h"
#include "StageSize.h"
#include "_10000.h"

#include "CourseAssets.h"
#include "SoundDouble.h"
#include "display/Stage.h"

#include <QJsonObject>
#include <QTest>

using namespace course;

namespace {
constexpr int NarrationMs = 3000;

// The history chapter opened on a headless course whose narrations last three seconds.
struct History {
    Harness h;
    bool shown = false; ///< booted, and the history page came in

    explicit History(QSize size = { 1080, 1920 })
    {
        h.setSize(size);
        if (!h.boot())
            return;
        h.sound().setDefaultDurationMs(NarrationMs);
        h.advance(300);
        h.jump(pageid::History);
        h.advance(300); // the fade in
        shown = dynamic_cast<_10000*>(h.player()->movie()) != nullptr;
    }
    _10000& page() const { return *dynamic_cast<_10000*>(h.player()->movie()); }
    HistoryTimeline& strip() const { return *page().timeline(); }
    bool arrow() const { return h.player()->navigationFlag(QStringLiteral("navNEXT")); }
    QString narration() const { return h.player()->speaker()->currentAudio(); }
    double W() const { return StageSize::screenW; }
    double rowX() const { return page().pages()->x(); }
    /// Where the row's sub-page k starts on the screen, in panels.
    double rowPanel() const { return -rowX() / W(); }
    int counter() const { return page().pagecount()->currentFrame(); }
    /// A display point on the strip's bar at its own x.
    QPointF onStrip(double x) const { return strip().localToGlobal(QPointF(x, 12)); }
    /// A point on the row, clear of the strip and the counter.
    QPointF onRow(double dx = 0) const
    {
        const double y = page().pages()->y() + h.player()->movie()->height() * 0.6;
        return page().localToGlobal(QPointF(W() / 2 + dx, y));
    }
    void tapStripNext() { h.tapAt(onStrip(strip().lupe()->x() + 60)); }
    void tapStripPrev() { h.tapAt(onStrip(strip().lupe()->x() + 2)); }
    /// Pages on by the strip and waits for the slide and any narration to end.
    void goTo(std::uint32_t k)
    {
        while (page().currentPage < k) {
            tapStripNext();
            h.advance(NarrationMs + 1100);
        }
    }
};
} // namespace

// The history page as the learner meets it: paging by the next strip, the timeline strip and
// a drag of the row, the narrations of five sub-pages and when the next arrow shows.
class TestHistory : public QObject {
    Q_OBJECT

private slots:
    void firstLayoutShowsSubPageOneAndPlaysItsNarration()
    {
        History t;
        QVERIFY2(t.shown, qPrintable(t.h.bootProblem()));
        QCOMPARE(t.page().currentPage, 1u);
        QCOMPARE(t.rowX(), 0.0);
        QCOMPARE(t.narration(), QStringLiteral("10100"));
        QCOMPARE(t.counter(), 1);
        QVERIFY(t.strip().hand()->visible());
        QVERIFY(!t.arrow());
        t.h.advance(NarrationMs);
        QVERIFY(t.arrow());
        QCOMPARE(t.narration(), QString());
    }

    void nextStripPagesOnInPlace()
    {
        History t;
        QVERIFY2(t.shown, qPrintable(t.h.bootProblem()));
        t.h.advance(NarrationMs);
        QVERIFY(t.h.tap(QStringLiteral("screen.navNEXT")));
        QCOMPARE(t.h.player()->clipPage(), pageid::History); // the course page stays
        QCOMPARE(t.page().currentPage, 2u);
        QVERIFY(!t.arrow());
        QCOMPARE(t.narration(), QStringLiteral("10101"));
        QCOMPARE(t.counter(), 2);
        QVERIFY(!t.strip().hand()->visible());
        t.h.advance(1000);
        QCOMPARE(t.rowPanel(), 1.0);
        QCOMPARE(t.strip().lupe()->x(), 40.0);
        QCOMPARE(t.strip().lupe()->currentLabel(), QStringLiteral("page2"));
    }

    void pagingOnDuringANarrationStopsItAndItsEndShowsNoArrow()
    {
        History t;
        QVERIFY2(t.shown, qPrintable(t.h.bootProblem()));
        t.goTo(2);
        QVERIFY(t.h.jump(pageid::History)); // a fresh visit: starts on sub-page 1 again
        t.h.advance(300);
        QCOMPARE(t.page().currentPage, 1u);
        t.h.advance(NarrationMs);
        t.tapStripNext();
        t.h.advance(1500); // "10101" plays
        QCOMPARE(t.narration(), QStringLiteral("10101"));
        const int stops = t.h.sound().stopCount();
        t.tapStripNext();
        QCOMPARE(t.narration(), QStringLiteral("10105"));
        QVERIFY(t.h.sound().stopCount() > stops);
        QVERIFY(!t.arrow()); // the stop of "10101" did not reach audioDone
        t.h.advance(NarrationMs - 100);
        QVERIFY(!t.arrow());
        t.h.advance(200);
        QVERIFY(t.arrow()); // the end of "10105"
    }

    void silentSubPagesShowTheArrowWhenTheSlideEnds()
    {
        History t;
        QVERIFY2(t.shown, qPrintable(t.h.bootProblem()));
        t.goTo(4);
        QVERIFY(t.arrow());
        QVERIFY(t.h.tap(QStringLiteral("screen.navNEXT")));
        QCOMPARE(t.narration(), QString());
        // One screen width in one second, easing out.
        t.h.advance(500);
        QVERIFY(t.rowPanel() > 3.5 && t.rowPanel() < 4.0);
        QVERIFY(!t.arrow());
        t.h.advance(480);
        QVERIFY(!t.arrow());
        t.h.advance(60);
        QCOMPARE(t.rowPanel(), 4.0);
        QVERIFY(t.arrow());
    }

    void subPageNineNeverShowsTheArrow()
    {
        History t;
        QVERIFY2(t.shown, qPrintable(t.h.bootProblem()));
        t.goTo(8);
        QVERIFY(t.arrow());
        QVERIFY(t.h.tap(QStringLiteral("screen.navNEXT")));
        QCOMPARE(t.narration(), QStringLiteral("10135"));
        t.h.advance(1100);
        QVERIFY(!t.arrow()); // the slide's end shows nothing on a narrated sub-page
        t.h.advance(NarrationMs);
        QCOMPARE(t.narration(), QString());
        QVERIFY(!t.arrow());
        t.tapStripNext(); // refused: nothing changes
        QCOMPARE(t.page().currentPage, 9u);
        QVERIFY(!t.arrow());
    }

    void aNewSlideTakesOverFromTheRunningOne()
    {
        History t;
        QVERIFY2(t.shown, qPrintable(t.h.bootProblem()));
        t.goTo(5);
        t.tapStripNext(); // 5 to 6
        t.h.advance(500);
        const double from = t.rowPanel();
        t.tapStripNext(); // 6 to 7 from where the row is
        QCOMPARE(t.page().currentPage, 7u);
        // The first slide's end never comes: no arrow at its time.
        t.h.advance(600);
        QVERIFY(!t.arrow());
        // The new slide lasts one second for every screen width left to travel.
        const double seconds = 6.0 - from;
        t.h.advance(seconds * 1000 - 600 - 40);
        QVERIFY(!t.arrow());
        t.h.advance(80);
        QCOMPARE(t.rowPanel(), 6.0);
        QVERIFY(t.arrow());
    }

    void refusedStepLeavesTheArrowAsItWas()
    {
        History t;
        QVERIFY2(t.shown, qPrintable(t.h.bootProblem()));
        t.h.advance(NarrationMs);
        QVERIFY(t.arrow());
        t.strip().lupe()->setVisible(false); // so that the tap reaches the bar under it
        t.tapStripPrev(); // back from sub-page 1
        QCOMPARE(t.page().currentPage, 1u);
        QVERIFY(t.arrow());
        QCOMPARE(t.narration(), QString()); // nor was the narration played again
    }

    void stripTapRegions_data()
    {
        QTest::addColumn<double>("offset"); // from the magnifier's x, in the strip's units
        QTest::addColumn<std::uint32_t>("page");
        QTest::newRow("right of the magnifier pages on") << 41.0 << 6u;
        QTest::newRow("on the magnifier's right half nothing") << 30.0 << 5u;
        QTest::newRow("just right of width / 2.13 nothing") << 40 / 2.13 + 0.5 << 5u;
        QTest::newRow("left of width / 2.13 pages back") << 40 / 2.13 - 0.5 << 4u;
        QTest::newRow("far left pages back by one") << -100.0 << 4u;
    }
    void stripTapRegions()
    {
        QFETCH(double, offset);
        QFETCH(std::uint32_t, page);
        History t;
        QVERIFY2(t.shown, qPrintable(t.h.bootProblem()));
        t.goTo(5);
        // A tap on the magnifier itself presses it: taps on the bar under it are tested apart.
        t.strip().lupe()->setVisible(false);
        t.h.tapAt(t.onStrip(t.strip().lupe()->x() + offset));
        QCOMPARE(t.page().currentPage, page);
    }

    void magnifierDropTable_data()
    {
        QTest::addColumn<double>("x");
        QTest::addColumn<std::uint32_t>("milestone");
        QTest::newRow("at the start") << 0.0 << 1u;
        QTest::newRow("just below 20") << 19.9 << 1u;
        QTest::newRow("half-way goes to the higher") << 20.0 << 2u;
        QTest::newRow("just below 60") << 59.9 << 2u;
        QTest::newRow("at 60") << 60.0 << 3u;
        QTest::newRow("at 300") << 300.0 << 9u;
        QTest::newRow("at the end") << 320.0 << 9u;
    }
    void magnifierDropTable()
    {
        QFETCH(double, x);
        QFETCH(std::uint32_t, milestone);
        QCOMPARE(HistoryTimeline::milestoneAt(x), milestone);
    }

    void draggingTheMagnifierGoesThereAtOnce()
    {
        History t;
        QVERIFY2(t.shown, qPrintable(t.h.bootProblem()));
        const double scale = t.strip().scaleX();
        const QPointF grip = t.strip().lupe()->localToGlobal(QPointF(20, 12));
        t.h.press(grip);
        QVERIFY(!t.strip().hand()->visible());
        // To x 131, milestone 4: a unit past 130, so that the display point's rounding
        // cannot leave it just short of frame 65's start.
        t.h.move(grip + QPointF(131 * scale, 0));
        t.h.advance(20);
        QCOMPARE(t.strip().lupe()->currentFrame(), 65);
        t.h.release(grip + QPointF(131 * scale, 0));
        QCOMPARE(t.page().currentPage, 4u);
        QCOMPARE(t.narration(), QStringLiteral("10110"));
        t.h.advance(20);
        QCOMPARE(t.rowPanel(), 3.0); // no slide
        QCOMPARE(t.strip().lupe()->x(), 120.0);
        QCOMPARE(t.counter(), 4);
    }

    void pressAndReleaseOnTheMagnifierStaysPut()
    {
        History t;
        QVERIFY2(t.shown, qPrintable(t.h.bootProblem()));
        t.goTo(3);
        const QPointF grip = t.strip().lupe()->localToGlobal(QPointF(20, 12));
        t.h.press(grip);
        t.h.release(grip);
        QCOMPARE(t.page().currentPage, 3u);
        QCOMPARE(t.narration(), QStringLiteral("10105")); // ended before, so played again
        QVERIFY(!t.strip().hand()->visible());
    }

    void snapTable_data()
    {
        QTest::addColumn<double>("panels"); // row x in screen widths
        QTest::addColumn<std::uint32_t>("page");
        QTest::newRow("resting on sub-page 1") << 0.0 << 1u;
        QTest::newRow("half-way between 1 and 2 goes to 1") << -0.5 << 1u;
        QTest::newRow("just past half-way to 2") << -0.51 << 2u;
        QTest::newRow("-1.49 goes to 2") << -1.49 << 2u;
        QTest::newRow("-1.5 goes to 2") << -1.5 << 2u;
        QTest::newRow("-1.51 goes to 3") << -1.51 << 3u;
        QTest::newRow("resting on sub-page 9") << -8.0 << 9u;
        QTest::newRow("beyond the last panel stays on 9") << -8.6 << 9u;
        QTest::newRow("far beyond stays on 9") << -20.0 << 9u;
        QTest::newRow("right of the first panel stays on 1") << 0.4 << 1u;
    }
    void snapTable()
    {
        QFETCH(double, panels);
        QFETCH(std::uint32_t, page);
        QCOMPARE(_10000::snapPage(panels * 1080, 1080), page);
    }

    void dragOfTheRowSnapsToTheNearestSubPage()
    {
        History t;
        QVERIFY2(t.shown, qPrintable(t.h.bootProblem()));
        t.h.advance(NarrationMs);
        QVERIFY(t.arrow());
        const QPointF start = t.onRow(300);
        t.h.press(start);
        QVERIFY(!t.arrow());
        t.h.move(start - QPointF(t.W() * 1.6, 0));
        t.h.advance(20);
        QCOMPARE(t.rowPanel(), 1.6);
        QCOMPARE(t.strip().lupe()->x(), 64.0); // the magnifier follows without a tween
        QCOMPARE(t.strip().lupe()->currentFrame(), 32);
        t.h.release(start - QPointF(t.W() * 1.6, 0));
        QCOMPARE(t.page().currentPage, 3u);
        QCOMPARE(t.narration(), QStringLiteral("10105"));
        t.h.advance(200); // the 0.4 widths left take 0.4 s
        QVERIFY(t.rowPanel() > 1.6 && t.rowPanel() < 2.0);
        t.h.advance(250);
        QCOMPARE(t.rowPanel(), 2.0);
    }

    void dragStopsAtTheNinthSubPage()
    {
        History t;
        QVERIFY2(t.shown, qPrintable(t.h.bootProblem()));
        const QPointF start = t.onRow(400);
        t.h.press(start);
        t.h.move(start - QPointF(t.W() * 20, 0));
        t.h.advance(20);
        QCOMPARE(t.rowPanel(), 8.0); // nine panels, however wide the row's parts reach
        t.h.release(start - QPointF(t.W() * 20, 0));
        QCOMPARE(t.page().currentPage, 9u);
        t.h.press(t.onRow());
        t.h.move(t.onRow(t.W() * 3));
        t.h.advance(20);
        QCOMPARE(t.rowPanel(), 5.0);
        t.h.move(t.onRow(t.W() * 20));
        t.h.advance(20);
        QCOMPARE(t.rowPanel(), 0.0);
        t.h.release(t.onRow(t.W() * 20));
        QCOMPARE(t.page().currentPage, 1u);
    }

    void pressAndReleaseWithoutMoving()
    {
        History t;
        QVERIFY2(t.shown, qPrintable(t.h.bootProblem()));
        t.h.advance(NarrationMs); // sub-page 1's narration has ended
        t.h.press(t.onRow());
        t.h.release(t.onRow());
        QCOMPARE(t.narration(), QStringLiteral("10100")); // from its start again
        QVERIFY(!t.arrow());
        t.h.advance(NarrationMs + 100);
        QVERIFY(t.arrow());
        t.goTo(6); // silent: the arrow goes off and comes back once the row has settled
        t.h.press(t.onRow());
        QVERIFY(!t.arrow());
        t.h.release(t.onRow());
        t.h.advance(20);
        QVERIFY(t.arrow());
    }

    void pressWhileANarrationPlaysLetsItPlayOn()
    {
        History t;
        QVERIFY2(t.shown, qPrintable(t.h.bootProblem()));
        t.h.advance(1000);
        t.h.press(t.onRow());
        t.h.release(t.onRow());
        QCOMPARE(t.narration(), QStringLiteral("10100"));
        t.h.advance(NarrationMs - 1500);
        QVERIFY(!t.arrow());
        t.h.advance(300);
        QVERIFY(t.arrow()); // at the end of the one narration
    }

    void pressDuringASlideHoldsTheRow()
    {
        History t;
        QVERIFY2(t.shown, qPrintable(t.h.bootProblem()));
        t.goTo(5);
        t.tapStripNext(); // 5 to 6
        t.h.advance(300);
        const double held = t.rowPanel();
        QVERIFY(held > 4.0 && held < 5.0);
        t.h.press(t.onRow());
        t.h.advance(500);
        QCOMPARE(t.rowPanel(), held); // the slide stopped before the drag took over
        QVERIFY(!t.arrow()); // and its end never came
        t.h.release(t.onRow());
        QCOMPARE(t.page().currentPage, held < 4.5 ? 5u : 6u);
        t.h.advance(1100);
        QVERIFY(t.arrow());
    }

    void pressOnTheMagnifierDuringASlideHoldsIt()
    {
        History t;
        t.goTo(5);
        t.tapStripNext(); // 5 to silent 6: the slide's end would show the arrow
        t.h.advance(300);
        const double held = t.strip().lupe()->x();
        QVERIFY(held > 160.0 && held < 200.0);
        const double scale = t.strip().scaleX();
        const QPointF grip = t.strip().lupe()->localToGlobal(QPointF(20, 12));
        t.h.press(grip);
        t.h.move(grip - QPointF(40 * scale, 0));
        t.h.advance(1500); // longer than the slide had left
        QCOMPARE(t.strip().lupe()->x(), held - 40); // under the finger, not on the tween's way
        QVERIFY(!t.arrow());
        t.h.release(grip - QPointF(40 * scale, 0));
        QCOMPARE(t.page().currentPage, HistoryTimeline::milestoneAt(held - 40));
        t.h.advance(20);
        QCOMPARE(t.rowPanel(), t.page().currentPage - 1.0);
        QVERIFY(t.arrow());
    }

    void keyPressKeepsTheNarrationAndTheDrag()
    {
        History t;
        QVERIFY2(t.shown, qPrintable(t.h.bootProblem()));
        t.h.advance(1000);
        t.h.key(stage::KeyEvent::Key::Other);
        QCOMPARE(t.narration(), QStringLiteral("10100"));
        t.h.advance(NarrationMs);
        QVERIFY(t.arrow());
        t.h.press(t.onRow());
        t.h.move(t.onRow(-t.W() * 0.7));
        t.h.advance(20);
        t.h.key(stage::KeyEvent::Key::Other);
        QVERIFY(t.page().dragging());
        t.h.advance(20);
        QCOMPARE(t.rowPanel(), 0.7); // still under the finger
        QVERIFY(!t.arrow());
        t.h.release(t.onRow(-t.W() * 0.7));
        QCOMPARE(t.page().currentPage, 2u);
        QCOMPARE(t.narration(), QStringLiteral("10101"));
    }

    void rotationOnASilentSubPage()
    {
        History t;
        QVERIFY2(t.shown, qPrintable(t.h.bootProblem()));
        t.goTo(6);
        t.h.resize({ 1920, 1080 });
        t.h.advance(20);
        QCOMPARE(t.page().currentPage, 6u);
        QCOMPARE(t.rowX(), -5.0 * 1920);
        QCOMPARE(t.counter(), 6);
        QVERIFY(t.arrow());
        QCOMPARE(t.page().pages()->numChildren(), 18); // nine panels and nine sub-pages, anew
    }

    void rotationAfterTheEndOnSubPageNine()
    {
        History t;
        QVERIFY2(t.shown, qPrintable(t.h.bootProblem()));
        t.goTo(9);
        QVERIFY(!t.arrow());
        t.h.resize({ 1920, 1080 });
        t.h.advance(20);
        QCOMPARE(t.rowX(), -8.0 * 1920);
        QVERIFY(!t.arrow());
    }

    void rotationDuringANarrationWaitsForItsEnd()
    {
        History t;
        QVERIFY2(t.shown, qPrintable(t.h.bootProblem()));
        t.h.advance(1000);
        t.h.resize({ 1920, 1080 });
        QCOMPARE(t.narration(), QStringLiteral("10100")); // left alone
        QVERIFY(!t.arrow());
        t.h.advance(NarrationMs - 900);
        QVERIFY(t.arrow());
    }

    void rotationDuringASlidePutsTheRowOnItsTarget()
    {
        History t;
        QVERIFY2(t.shown, qPrintable(t.h.bootProblem()));
        t.goTo(5);
        t.tapStripNext();
        t.h.advance(300);
        t.h.resize({ 1920, 1080 });
        QCOMPARE(t.rowX(), -5.0 * 1920);
        QCOMPARE(t.strip().lupe()->x(), 200.0);
        t.h.advance(20);
        QVERIFY(t.arrow());
    }

    void rotationDuringADragEndsItCleanly()
    {
        History t;
        QVERIFY2(t.shown, qPrintable(t.h.bootProblem()));
        t.h.advance(NarrationMs);
        t.h.press(t.onRow());
        t.h.move(t.onRow(-t.W() * 1.2));
        t.h.advance(20);
        t.h.resize({ 1920, 1080 });
        QVERIFY(!t.page().dragging());
        QVERIFY(t.h.stage().dragged() == nullptr);
        QCOMPARE(t.rowX(), 0.0);
        t.h.move(t.onRow(-500));
        t.h.release(t.onRow(-500));
        t.h.advance(20);
        QCOMPARE(t.page().currentPage, 1u); // the old drag's release chooses nothing
        QCOMPARE(t.rowX(), 0.0);
        QVERIFY(t.arrow());
        // The new row takes a drag of its own.
        t.h.press(t.onRow());
        t.h.move(t.onRow(-t.W() * 0.8));
        t.h.release(t.onRow(-t.W() * 0.8));
        QCOMPARE(t.page().currentPage, 2u);
    }

    void leavingDuringASlideShowsNothingOnTheNextPage()
    {
        History t;
        QVERIFY2(t.shown, qPrintable(t.h.bootProblem()));
        t.goTo(4);
        t.tapStripNext(); // a one-second slide to silent sub-page 5
        t.h.advance(900); // it ends while the old page still fades out
        QVERIFY(t.h.jump(pageid::Menu));
        t.h.advance(2000);
        QCOMPARE(t.h.player()->clipPage(), pageid::Menu);
        QVERIFY(!t.arrow());
        QCOMPARE(t.narration(), QString());
    }

    void leavingDuringADragChoosesNothing_data()
    {
        QTest::addColumn<bool>("magnifier");
        QTest::newRow("the row") << false;
        QTest::newRow("the magnifier") << true;
    }
    void leavingDuringADragChoosesNothing()
    {
        QFETCH(bool, magnifier);
        History t;
        QVERIFY2(t.shown, qPrintable(t.h.bootProblem()));
        t.h.advance(NarrationMs);
        const QPointF start
            = magnifier ? t.strip().lupe()->localToGlobal(QPointF(20, 12)) : t.onRow();
        const QPointF end
            = magnifier ? start + QPointF(90 * t.strip().scaleX(), 0) : t.onRow(-t.W() * 2.2);
        t.h.press(start);
        t.h.move(end);
        t.h.advance(20);
        QVERIFY(t.h.jump(pageid::Menu));
        t.h.advance(100);
        t.h.release(end);
        t.h.advance(2000);
        QCOMPARE(t.h.player()->clipPage(), pageid::Menu);
        QVERIFY(!t.arrow());
        QCOMPARE(t.narration(), QString()); // "10105" was never started
        QVERIFY(!t.h.sound().loads().join(u' ').contains(QStringLiteral("10105")));
    }

    void swipesAreIgnoredOnTheHistoryPage()
    {
        History t;
        QVERIFY2(t.shown, qPrintable(t.h.bootProblem()));
        t.h.advance(NarrationMs);
        t.h.swipe(-1);
        t.h.advance(1500);
        QCOMPARE(t.h.player()->clipPage(), pageid::History);
    }
};

QTEST_MAIN(TestHistory)
#include "tst_history.moc"
