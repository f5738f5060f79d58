#include "Harness.h"
#include "RecordingPage.h"

#include "AppRoot.h"
#include "CoursePlayer.h"
#include "StageSize.h"

#include "display/Stage.h"
#include "display/TextBox.h"
#include "events/GestureRecognizer.h"

#include "Near.h"

#include <QTest>

using namespace course;
using stage::TouchPoint;

namespace {
// Two fingers scripted point by point, so a test can look at the view between events.
struct Fingers {
    Harness& h;
    int a = 9001, b = 9002;
    QPointF pa, pb;
    Fingers(Harness& harness, QPointF first, QPointF second)
        : h(harness)
        , pa(first)
        , pb(second)
    {
        h.stage().touch({ { a, TouchPoint::State::Pressed, pa } });
        h.stage().touch({ { b, TouchPoint::State::Pressed, pb } });
    }
    void moveTo(QPointF na, QPointF nb)
    {
        pa = na;
        pb = nb;
        h.advance(20);
        h.stage().touch(
            { { a, TouchPoint::State::Moved, pa }, { b, TouchPoint::State::Moved, pb } });
    }
    /// Spreads (or closes) both fingers about their middle to `factor` of the first distance.
    void spread(double factor, int steps = 8)
    {
        const QPointF mid = (pa + pb) / 2, half = (pb - pa) / 2;
        for (int i = 1; i <= steps; ++i) {
            const double f = 1 + (factor - 1) * i / steps;
            moveTo(mid - half * f, mid + half * f);
        }
    }
    void lift()
    {
        h.stage().touch({ { a, TouchPoint::State::Released, pa } });
        h.stage().touch({ { b, TouchPoint::State::Released, pb } });
    }
};

/// Boots and opens a focus page; false when the boot fails or another page is shown.
[[nodiscard]] bool booted(Harness& h, QSize size = { 1000, 600 })
{
    h.setSize(size);
    if (!h.boot() || !h.jump("20105"))
        return false;
    h.advance(800);
    return h.player()->clipPage() == QLatin1String("20105");
}
} // namespace

// Swipes, pinch-zoom and two-finger pan of the whole view, on touch devices only.
class TestZoom : public QObject {
    Q_OBJECT
private slots:
    void pinchEndingBelowOneSnapsBack()
    {
        Harness h;
        QVERIFY2(booted(h), qPrintable(h.bootProblem()));
        h.pinch(0.8);
        CoursePlayer* p = h.player();
        QCOMPARE(p->scaleX(), 1.0);
        QCOMPARE(p->x(), 0.0);
        QCOMPARE(p->y(), double(StageSize::screenT));
        QVERIFY(!h.root()->zoomHint());
    }

    void pinchEndingAboveThreeIsCappedAroundItsStart()
    {
        Harness h;
        QVERIFY2(booted(h), qPrintable(h.bootProblem()));
        CoursePlayer* p = h.player();
        Fingers f(h, QPointF(400, 300), QPointF(600, 300));
        f.spread(4);
        QVERIFY(p->scaleX() > 3.5);
        f.lift();
        QCOMPARE(p->scaleX(), 3.0);
        QCOMPARE(p->scaleY(), 3.0);
        // The point under the gesture's start stays where it was.
        const ZoomProps& z = h.root()->zoomProps();
        COMPARE_NEAR(p->x(), (z.posiX - p->width() * z.zoomX / 100), 1e-6);
        QVERIFY(h.root()->zoomHint());
        QVERIFY(h.root()->zoomHint()->visible());
    }

    void scaleNeverFallsBelowAHalfDuringAPinch()
    {
        Harness h;
        QVERIFY2(booted(h), qPrintable(h.bootProblem()));
        Fingers f(h, QPointF(300, 300), QPointF(700, 300));
        f.spread(0.2);
        QCOMPARE(h.player()->scaleX(), 0.5);
        f.lift();
        QCOMPARE(h.player()->scaleX(), 1.0);
    }

    void panClampsAtTheEnd()
    {
        Harness h;
        QVERIFY2(booted(h), qPrintable(h.bootProblem())); // 1000 x 600, no inset
        CoursePlayer* p = h.player();
        Fingers z(h, QPointF(450, 300), QPointF(550, 300));
        z.spread(2.5);
        z.lift();
        p->setScaleXY(2, 2); // exactly 2 for the worked clamp
        h.advance(300);
        h.pan(5000, 5000);
        QCOMPARE(p->x(), 0.0);
        QCOMPARE(p->y(), 0.0);
        h.advance(300);
        h.pan(-9000, -9000);
        QCOMPARE(p->x(), -1000.0);
        QCOMPARE(p->y(), -600.0);
        QCOMPARE(p->scaleX(), 2.0);
    }

    void farOffGestureLeavesAViewThatStillZooms_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QPointF>("pan");
        QTest::addColumn<double>("spread");
        for (const QSize size : { QSize(1000, 600), QSize(40, 30) }) {
            const QString at = QStringLiteral(" on %1x%2").arg(size.width()).arg(size.height());
            QTest::newRow(qPrintable("pan by 1e15" + at)) << size << QPointF(1e15, 1e15) << 0.0;
            QTest::newRow(qPrintable("pan far off both ways" + at))
                << size << QPointF(1e308, -1e308) << 0.0;
            QTest::newRow(qPrintable("pan to the far end" + at))
                << size << QPointF(-1e308, -1e308) << 0.0;
            QTest::newRow(qPrintable("fingers spread to the far end" + at))
                << size << QPointF() << 1e300;
        }
    }
    void farOffGestureLeavesAViewThatStillZooms()
    {
        QFETCH(QSize, size);
        QFETCH(QPointF, pan);
        QFETCH(double, spread);
        Harness h;
        QVERIFY2(booted(h, size), qPrintable(h.bootProblem()));
        CoursePlayer* p = h.player();
        h.pinch(2);
        h.advance(300);
        const QPointF mid(size.width() / 2.0, size.height() / 2.0);
        Fingers f(h, mid - QPointF(10, 0), mid + QPointF(10, 0));
        for (int i = 1; i <= 10; ++i) {
            const QPointF by = pan * i / 10, apart(spread * i / 10, 0);
            f.moveTo(mid - QPointF(10, 0) + by - apart, mid + QPointF(10, 0) + by + apart);
            QVERIFY2(std::isfinite(p->x()) && std::isfinite(p->y()), "moved to no place");
            QVERIFY(std::isfinite(p->scaleX()) && p->scaleX() <= ZoomPan::MaxGestureScale);
        }
        f.lift();
        h.advance(300);
        // Back within what a zoom may show: scale 1 to 3, covering the usable area.
        QVERIFY(p->scaleX() >= 1 && p->scaleX() <= 3);
        QVERIFY(p->x() <= 0 && p->x() >= StageSize::screenW * (1 - p->scaleX()) - 1);
        QVERIFY(std::isfinite(p->y()));
        QVERIFY(!h.shot().isNull()); // the renderer meets a sound tree (and UBSan sees it)
        // And the learner can still zoom out (fingers far enough apart on a tiny window too).
        Fingers out(h, mid - QPointF(100, 0), mid + QPointF(100, 0));
        out.spread(0.2);
        out.lift();
        QCOMPARE(p->scaleX(), 1.0);
        QCOMPARE(p->x(), 0.0);
        QCOMPARE(p->y(), double(StageSize::screenT));
    }

    void panAtScaleOneDoesNothing()
    {
        Harness h;
        QVERIFY2(booted(h), qPrintable(h.bootProblem()));
        Fingers f(h, QPointF(400, 300), QPointF(500, 300));
        for (int i = 1; i <= 6; ++i)
            f.moveTo(QPointF(400 + 30 * i, 300 + 20 * i), QPointF(500 + 30 * i, 300 + 20 * i));
        QVERIFY(!h.root()->mouseLock());
        f.lift();
        QCOMPARE(h.player()->x(), 0.0);
        QCOMPARE(h.player()->y(), 0.0);
    }

    void bannerFontSize_data()
    {
        QTest::addColumn<uint>("width");
        QTest::addColumn<int>("size");
        QTest::newRow("720 wide: the floor, 16") << 720u << 16;
        QTest::newRow("1024 wide: 20") << 1024u << 20;
        QTest::newRow("1280 wide: 25") << 1280u << 25;
        QTest::newRow("1920 wide: the cap, 25") << 1920u << 25;
    }
    void bannerFontSize()
    {
        QFETCH(uint, width);
        QFETCH(int, size);
        QCOMPARE(AppRoot::hintFontSize(width, 76), size);
        Harness h;
        QVERIFY2(booted(h, QSize(int(width), 600)), qPrintable(h.bootProblem()));
        h.pinch(2);
        auto* banner = dynamic_cast<stage::Container*>(h.root()->zoomHint());
        QVERIFY(banner);
        auto text = std::dynamic_pointer_cast<stage::TextBox>(banner->getChildAt(1));
        QCOMPARE(text->defaultFormat().size, size);
        QCOMPARE(text->defaultFormat().font, QStringLiteral("Arial"));
        QCOMPARE(text->text(), ScreenText().getString("nav_zoomed"));
    }

    void blockerStaysAQuarterSecondAfterAGesture()
    {
        Harness h;
        QVERIFY2(booted(h), qPrintable(h.bootProblem()));
        Fingers f(h, QPointF(400, 300), QPointF(600, 300));
        f.spread(1.5);
        QVERIFY(h.root()->mouseLock());
        f.lift();
        h.advance(230); // input between frames counts from the frame before it
        QVERIFY(h.root()->mouseLock());
        // A tap now reaches nothing beneath the blocker (the view put back so the bar shows).
        h.player()->setScaleXY(1, 1);
        h.player()->setPosition(0, 0);
        const QString page = h.player()->clipPage();
        QVERIFY(h.tap("screen.navHOME"));
        QCOMPARE(h.player()->clipPage(), page);
        h.advance(40);
        QVERIFY(!h.root()->mouseLock());
        // Once the blocker is gone the same tap reaches the bar.
        QVERIFY(h.tap("screen.navHOME"));
        QCOMPARE(h.player()->clipPage(), QStringLiteral("00100"));
    }

    void earlierReleaseTimerEndsTheBlockerOfANewGesture()
    {
        Harness h;
        QVERIFY2(booted(h), qPrintable(h.bootProblem()));
        Fingers first(h, QPointF(400, 300), QPointF(600, 300));
        first.spread(1.5);
        first.lift();
        h.advance(100);
        Fingers second(h, QPointF(400, 300), QPointF(600, 300));
        second.spread(1.2, 4); // 80 ms more: 180 ms after the first end
        QVERIFY(h.root()->mouseLock());
        h.advance(100); // the first timer fires during the new gesture
        QVERIFY(!h.root()->mouseLock());
        second.lift();
    }

    void swipeWhileZoomedTurnsThePageAndKeepsTheZoom()
    {
        Harness h;
        QVERIFY2(booted(h), qPrintable(h.bootProblem()));
        h.pinch(2);
        h.advance(300);
        const double scale = h.player()->scaleX();
        QVERIFY(scale > 1);
        h.player()->activateNext(true);
        h.swipe(-1);
        QCOMPARE(h.player()->clipPage(), QStringLiteral("20110"));
        QCOMPARE(h.player()->scaleX(), scale);
    }

    void rotationWhileZoomedEndsTheZoom()
    {
        Harness h;
        QStringList log;
        QVERIFY2(booted(h), qPrintable(h.bootProblem()));
        h.pinch(2);
        QVERIFY(h.root()->zoomHint());
        h.resize({ 600, 1000 });
        QCOMPARE(h.player()->scaleX(), 1.0);
        QCOMPARE(h.player()->x(), 0.0);
        QVERIFY(!h.root()->zoomHint());
    }

    void resetZoomWithoutANewLayout()
    {
        Harness h;
        QStringList log;
        h.setSize({ 1000, 600 });
        QVERIFY2(h.boot(), qPrintable(h.bootProblem()));
        RecordingPage::install({ "20105" }, &log);
        h.jump("20105");
        h.advance(800);
        h.pinch(2);
        log.clear();
        h.stage().signal(AppRoot::ResetZoom);
        QCOMPARE(h.player()->scaleX(), 1.0);
        QCOMPARE(h.player()->y(), double(StageSize::screenT));
        QVERIFY(!h.root()->zoomHint());
        QVERIFY(!log.contains("20105:ARRANGE_STAGE"));
    }

    void swipesThatTurnNoPage()
    {
        Harness h;
        QVERIFY2(booted(h), qPrintable(h.bootProblem()));
        h.player()->activateNext(true);
        // Over a draggable list (a parent named "dd…") a swipe drags: no page turn.
        auto list = std::make_shared<stage::Clip>();
        list->setName("ddList");
        list->addChild(stage::Shape::rect(QRectF(0, 0, 1000, 600), Qt::white, 0.01));
        h.player()->movie()->addChild(list);
        h.swipe(-1);
        QCOMPARE(h.player()->clipPage(), QStringLiteral("20105"));
        h.player()->movie()->removeChild(list.get());
        // While a drag runs, swipes are locked.
        h.stage().signal(AppRoot::DragStart);
        h.swipe(-1);
        QCOMPARE(h.player()->clipPage(), QStringLiteral("20105"));
        h.stage().signal(AppRoot::DragStop);
        h.stage().signal(AppRoot::DragStop); // twice registers once
        h.swipe(-1);
        QCOMPARE(h.player()->clipPage(), QStringLiteral("20110"));
    }

    void noGesturesWithoutTouch()
    {
        Harness h;
        h.setDevice(Harness::Pose::WindowsRuntime);
        QVERIFY2(booted(h), qPrintable(h.bootProblem()));
        QVERIFY(!h.stage().gestureMode());
        Fingers f(h, QPointF(400, 300), QPointF(600, 300));
        f.spread(3);
        f.lift();
        QCOMPARE(h.player()->scaleX(), 1.0);
        QVERIFY(!h.root()->mouseLock());
        h.player()->activateNext(true);
        h.swipe(-1); // a mouse drag is no swipe
        QCOMPARE(h.player()->clipPage(), QStringLiteral("20105"));
    }
};

QTEST_MAIN(TestZoom)
#include "tst_zoom.moc"
