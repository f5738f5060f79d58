#include "Scrolling.h"

#include "display/Shape.h"
#include "display/Stage.h"
#include "time/Clock.h"

#include <QTest>

using namespace course;
using stage::Shape;

namespace {
constexpr double W = 1000;
constexpr double Top = 100;

// A list of rows in a content container at y = Top, on a display of its own.
struct List {
    stage::Clock clock;
    stage::Stage display;
    std::shared_ptr<stage::Container> holder = std::make_shared<stage::Container>();
    std::shared_ptr<stage::Container> content = std::make_shared<stage::Container>();
    std::unique_ptr<Scrolling> scrolling;
    QStringList clicks;
    stage::Object listener;

    List(bool touch, int rows, double rowH, double V, bool bar, bool plainRows = false)
    {
        display.setSize({ int(W), 2000 });
        display.setTouchSupported(touch);
        display.addChild(holder);
        holder->addChild(content);
        content->setY(Top);
        for (int i = 0; i < rows; ++i) {
            const QRectF box(0, 0, 800, rowH);
            if (plainRows) {
                auto face = Shape::rect(box, Qt::white, 0.001);
                face->setPosition(0, i * rowH);
                content->addChild(face);
                continue;
            }
            auto row = std::make_shared<ScrollRow>(Shape::rect(box, Qt::white, 0.001),
                Shape::rect(box, Qt::green), Shape::rect(box, Qt::gray),
                Shape::rect(box, Qt::white, 0.001));
            row->setName(QString::number(i));
            row->setPosition(0, i * rowH);
            row->addEventListener(Scrolling::ButtonClick, &listener, "click",
                [this, i](stage::Event&) { clicks << QString::number(i); });
            content->addChild(row);
        }
        scrolling = std::make_unique<Scrolling>(holder, content, std::uint32_t(W), V, bar);
    }
    ScrollRow& row(int i) { return *content->child<ScrollRow>(QString::number(i)); }
    double y() const { return content->y(); }
    void press(double py, double px = 400) { display.pointerDown({ px, py }); }
    void move(double py, double px = 400) { display.pointerMove({ px, py }); }
    void release(double py, double px = 400) { display.pointerUp({ px, py }); }
    /// The content's moves on each tick until the coast ends (at most 100 ticks).
    QList<double> coast()
    {
        QList<double> moves;
        for (int i = 0; i < 100 && scrolling->coasting(); ++i) {
            const double before = y();
            clock.step();
            if (y() != before)
                moves << y() - before;
        }
        return moves;
    }
};
} // namespace

// The touch scrolling list: its bar, the pan and its taps, the coast, the thumb, the wheel.
class TestScrolling : public QObject {
    Q_OBJECT
private slots:
    void theWindowIsKnownWhileItsControllerLives()
    {
        List l(true, 20, 60, 600, true);
        QCOMPARE(Scrolling::viewOf(*l.content), std::optional<QRectF>(QRectF(0, Top, W, 600)));
        QVERIFY(!Scrolling::viewOf(*l.holder));
        l.scrolling.reset();
        QVERIFY(!Scrolling::viewOf(*l.content));
    }

    void aBarIsAskedForOnATouchDevice()
    {
        List l(true, 20, 60, 600, true); // H = 1200: twice the view
        auto& s = *l.scrolling;
        QVERIFY(s.track() && s.strip() && s.slider());
        QVERIFY(s.track()->visible());
        QCOMPARE(s.thumbLength(), 300u);
        QCOMPARE(s.slider()->height(), 302.0);
        QCOMPARE(s.maxH(), 298.0);
        QCOMPARE(s.track()->height(), 600.0);
        QCOMPARE(s.track()->width(), 7.0);
        QCOMPARE(s.track()->x(), W - 15);
        QCOMPARE(s.strip()->x(), W - 30);
        QCOMPARE(s.posX(), W - 15);
        QCOMPARE(s.minY(), Top);
        QCOMPARE(s.slider()->y(), Top);
        // The strip lies directly beneath the track; the thumb above all.
        QCOMPARE(l.holder->getChildIndex(s.strip()) + 1, l.holder->getChildIndex(s.track()));
        QCOMPARE(l.holder->getChildIndex(s.slider()), l.holder->numChildren() - 1);
    }

    void noBarOnATouchDeviceWithoutOneAskedFor()
    {
        List l(true, 20, 60, 600, false);
        QVERIFY(!l.scrolling->track() && !l.scrolling->strip() && !l.scrolling->slider());
        l.press(400);
        l.move(350);
        l.move(300);
        l.release(300);
        QCOMPARE(l.y(), Top - 100);
    }

    void withoutTouchTheWheelScrollsAndTheThumbShows()
    {
        List l(false, 20, 60, 600, false);
        auto& s = *l.scrolling;
        QVERIFY(s.track() && !s.track()->visible());
        QVERIFY(s.strip() && s.strip()->visible() && s.slider() && s.slider()->visible());
        l.display.wheel({ 400, 300 }, -3);
        QCOMPARE(l.y(), Top - 30);
        QCOMPARE(s.slider()->y(), Top + 298.0 * 30 / 600);
        l.display.wheel({ 400, 300 }, -1000);
        QCOMPARE(l.y(), s.ymin());
        QCOMPARE(s.slider()->y(), Top + 298);
        l.display.wheel({ 400, 300 }, 1000);
        QCOMPARE(l.y(), Top);
    }

    void aContentThatFitsDoesNotMove()
    {
        List l(false, 5, 60, 600, false);
        QVERIFY(!l.scrolling->strip() && !l.scrolling->slider());
        l.display.wheel({ 400, 200 }, -5);
        l.press(150);
        l.move(50);
        l.release(50);
        QCOMPARE(l.y(), Top);
        l.scrolling->restoreScrollPosi(-50);
        QCOMPARE(l.y(), Top);
    }

    void aTapReportsTheRow_data()
    {
        QTest::addColumn<bool>("touch");
        QTest::addColumn<double>("dy");
        QTest::addColumn<double>("dx");
        QTest::newRow("finger still") << true << 0.0 << 0.0;
        QTest::newRow("within half a row") << true << 29.0 << 0.0;
        QTest::newRow("slid sideways off the row") << true << 10.0 << 500.0;
        // Without touch a click is a tap: rows open with a mouse too.
        QTest::newRow("a mouse click") << false << 0.0 << 0.0;
    }
    void aTapReportsTheRow()
    {
        QFETCH(bool, touch);
        QFETCH(double, dy);
        QFETCH(double, dx);
        List l(touch, 20, 60, 600, true);
        const double at = Top + 2 * 60 + 30;
        l.press(at);
        QCOMPARE(l.row(2).shownLook(), ScrollRow::Look::Down);
        QCOMPARE(l.row(2).upState(), l.row(2).look(ScrollRow::Look::Down));
        l.move(at + dy, 400 + dx);
        l.release(at + dy, 400 + dx);
        QCOMPARE(l.clicks, QStringList { "2" });
        QCOMPARE(l.scrolling->lastClicked, QStringLiteral("2"));
        QCOMPARE(l.row(2).shownLook(), ScrollRow::Look::Over);
    }

    void aMoveOfMoreThanHalfARowCancelsTheTap()
    {
        List l(true, 20, 60, 600, true);
        const double at = Top + 2 * 60 + 30;
        l.press(at);
        l.move(at + 31);
        QCOMPARE(l.row(2).shownLook(), ScrollRow::Look::Hit);
        l.move(at);
        l.release(at);
        QCOMPARE(l.clicks, QStringList {});
        QCOMPARE(l.row(2).shownLook(), ScrollRow::Look::Hit);
        QVERIFY(l.scrolling->lastClicked.isEmpty());
    }

    void aPressOnAPlainRowPansButIsNeverATap()
    {
        List l(true, 20, 60, 600, true, true);
        l.press(300);
        l.release(300);
        l.press(300);
        l.move(280);
        l.move(260);
        l.release(260);
        QCOMPARE(l.y(), Top - 40);
        QVERIFY(!l.scrolling->coasting());
        QVERIFY(l.scrolling->lastClicked.isEmpty());
    }

    void aMouseDragPans()
    {
        List l(false, 20, 60, 600, false);
        l.press(400);
        l.move(380);
        l.move(360);
        l.release(360);
        QCOMPARE(l.y(), Top - 40);
        QCOMPARE(l.clicks, QStringList {});
    }

    void aFlickCoasts_data()
    {
        QTest::addColumn<double>("rowH");
        QTest::addColumn<double>("flick"); // finger's release below (+) or above (-) lastY
        QTest::addColumn<int>("steps");
        QTest::addColumn<QList<double>>("moves");
        QList<double> down60;
        for (int k = 15; k >= 1; --k)
            down60 << k;
        QTest::newRow("150 px down on 60 px rows: 15 ticks, 120 px")
            << 60.0 << 150.0 << 15 << down60;
        QList<double> down20 { 10, 10, 10, 10, 10 };
        for (int k = 10; k >= 1; --k)
            down20 << k;
        QTest::newRow("on 20 px rows the first five ticks are capped: 105 px")
            << 20.0 << 150.0 << 15 << down20;
        QList<double> up;
        for (int k = 9; k >= 1; --k)
            up << -k;
        QTest::newRow("95 px up: 45 px") << 60.0 << -95.0 << -9 << up;
    }
    void aFlickCoasts()
    {
        QFETCH(double, rowH);
        QFETCH(double, flick);
        QFETCH(int, steps);
        QFETCH(QList<double>, moves);
        List l(true, 300, rowH, 600, true);
        l.scrolling->restoreScrollPosi(-2000);
        const double at = 700;
        l.press(at);
        l.move(at + flick);
        l.release(at + flick);
        QVERIFY(l.scrolling->coasting());
        QCOMPARE(l.scrolling->steps(), steps);
        QCOMPARE(l.clicks, QStringList {});
        const double released = l.y();
        QCOMPARE(l.coast(), moves);
        QVERIFY(!l.scrolling->coasting());
        double total = 0;
        for (double m : moves)
            total += m;
        QCOMPARE(l.y(), released + total);
    }

    void theCoastEndsOnTheTickAfterTheLastStep()
    {
        List l(true, 300, 60, 600, true);
        l.scrolling->restoreScrollPosi(-2000);
        l.press(700);
        l.move(850);
        l.release(850);
        for (int i = 0; i < 15; ++i)
            l.clock.step();
        QVERIFY(l.scrolling->coasting());
        l.clock.step();
        QVERIFY(!l.scrolling->coasting());
    }

    void aCoastStopsExactlyAtAnEnd()
    {
        List l(true, 300, 60, 600, true);
        l.scrolling->restoreScrollPosi(l.scrolling->ymax() - 30);
        l.press(700);
        l.move(1000);
        l.release(1000);
        // The drag already reached the beginning: no coast from there.
        QCOMPARE(l.y(), l.scrolling->ymax());
        QVERIFY(!l.scrolling->coasting());

        l.scrolling->restoreScrollPosi(l.scrolling->ymin() + 40);
        l.press(700);
        l.move(600);
        l.release(600);
        QVERIFY(l.scrolling->coasting());
        l.coast();
        QCOMPARE(l.y(), l.scrolling->ymin());
        QCOMPARE(l.scrolling->slider()->y(), l.scrolling->minY() + l.scrolling->maxH());
    }

    void aFlickDownAtTheBeginningDoesNotCoast()
    {
        List l(true, 300, 60, 600, true);
        l.press(500);
        l.move(700);
        l.release(700);
        QCOMPARE(l.y(), Top);
        QVERIFY(!l.scrolling->coasting());
    }

    void aSlowReleaseDoesNotCoast()
    {
        List l(true, 300, 60, 600, true);
        l.scrolling->restoreScrollPosi(-2000);
        l.press(700);
        l.move(500);
        l.clock.advanceMs(500);
        l.release(500);
        QVERIFY(!l.scrolling->coasting());
        QCOMPARE(l.y(), -2200.0);
    }

    void slowEvenMovesNeverMakeAFastOne()
    {
        List l(true, 300, 60, 600, true);
        l.scrolling->restoreScrollPosi(-2000);
        l.press(700);
        for (double y = 690; y >= 300; y -= 10)
            l.move(y);
        l.release(300);
        QVERIFY(!l.scrolling->coasting());
        QCOMPARE(l.y(), -2400.0);
    }

    void aPressStopsACoast_data()
    {
        QTest::addColumn<QString>("where");
        QTest::newRow("on the content") << "content";
        QTest::newRow("on the strip") << "strip";
        QTest::newRow("on the thumb") << "thumb";
    }
    void aPressStopsACoast()
    {
        QFETCH(QString, where);
        List l(true, 300, 60, 600, true);
        l.scrolling->restoreScrollPosi(-2000);
        l.press(700);
        l.move(500);
        l.release(500);
        l.clock.step();
        QVERIFY(l.scrolling->coasting());
        if (where == u"content") {
            l.press(300);
        } else if (where == u"strip") {
            l.press(400, W - 25);
        } else {
            const QRectF thumb = l.scrolling->slider()->getBounds(nullptr);
            l.press(thumb.center().y(), thumb.center().x());
        }
        QVERIFY(!l.scrolling->coasting());
        const double y = l.y();
        l.clock.step();
        if (where == u"content")
            QCOMPARE(l.y(), y);
        l.release(300);
        // The press that stopped the coast is no tap, as on every touch platform: no row
        // reports it or shows the tapped look, and the next tap is one again.
        QCOMPARE(l.clicks, QStringList {});
        QCOMPARE(l.scrolling->lastClicked, QString());
        for (const auto& row : l.content->children())
            QVERIFY(dynamic_cast<ScrollRow&>(*row).shownLook() != ScrollRow::Look::Over);
        l.clock.step();
        l.press(300);
        l.release(300);
        QCOMPARE(l.clicks.size(), 1);
    }

    void aPressOnTheStripJumpsTheThumb_data()
    {
        QTest::addColumn<double>("at");
        QTest::addColumn<bool>("toTheEnd");
        QTest::newRow("near the top") << Top + 3 << false;
        QTest::newRow("near the bottom") << Top + 598 << true;
    }
    void aPressOnTheStripJumpsTheThumb()
    {
        QFETCH(double, at);
        QFETCH(bool, toTheEnd);
        List l(true, 20, 60, 600, true);
        l.scrolling->restoreScrollPosi(-300);
        l.press(at, W - 25);
        auto& s = *l.scrolling;
        QVERIFY(s.thumbDragging());
        QCOMPARE(s.slider()->y(), toTheEnd ? s.minY() + s.maxH() : s.minY());
        QCOMPARE(l.y(), toTheEnd ? s.ymin() : s.ymax());
        l.release(at, W - 25);
        QVERIFY(!s.thumbDragging());
    }

    void draggingTheThumbMovesTheContent()
    {
        List l(false, 20, 60, 600, true);
        auto& s = *l.scrolling;
        const QRectF thumb = s.slider()->getBounds(nullptr);
        l.press(thumb.center().y(), thumb.center().x());
        l.move(thumb.center().y() + 149, thumb.center().x());
        l.clock.step();
        QCOMPARE(s.slider()->y(), Top + 149);
        // q = 100 * 149 / 298 = 50: half of H - V, truncated.
        QCOMPARE(l.y(), Top - 300);
        // A wheel step ends the drag.
        l.display.wheel({ 400, 400 }, 0);
        QVERIFY(!s.thumbDragging());
        l.release(thumb.center().y() + 149, thumb.center().x());
    }

    void restoringAPositionKeepsItInRange_data()
    {
        QTest::addColumn<double>("saved");
        QTest::addColumn<double>("expected");
        QTest::newRow("within") << -200.0 << -200.0;
        QTest::newRow("above the beginning") << 500.0 << Top;
        QTest::newRow("beyond the end") << -5000.0 << Top + 600 - 1200;
    }
    void restoringAPositionKeepsItInRange()
    {
        QFETCH(double, saved);
        QFETCH(double, expected);
        List l(true, 20, 60, 600, true);
        l.scrolling->restoreScrollPosi(saved);
        QCOMPARE(l.y(), expected);
    }

    void aThumbWithoutTravelIsNoThumb_data()
    {
        QTest::addColumn<double>("height");
        QTest::addColumn<bool>("thumb");
        QTest::newRow("one pixel taller: no travel") << 601.0 << false;
        QTest::newRow("two pixels taller: no travel") << 602.0 << false;
        QTest::newRow("three pixels taller: one pixel of travel") << 603.0 << true;
    }
    void aThumbWithoutTravelIsNoThumb()
    {
        QFETCH(double, height);
        QFETCH(bool, thumb);
        List l(false, 1, height, 600, true);
        auto& s = *l.scrolling;
        QCOMPARE(s.slider() != nullptr, thumb);
        QCOMPARE(s.strip() != nullptr, thumb);
        if (thumb)
            QVERIFY(s.maxH() > 0);
        // The wheel and a restore still work, and nothing divides by zero.
        l.display.wheel({ 400, 300 }, -1);
        QCOMPARE(l.y(), s.ymin());
        l.press(Top + 598, W - 25);
        l.release(Top + 598, W - 25);
        QCOMPARE(l.y(), s.ymin());
    }

    void aListLaidOutAnewDuringThePressReportsNoTap()
    {
        List l(true, 20, 60, 600, true);
        const double at = Top + 30;
        l.press(at);
        l.display.removeChild(l.holder.get());
        l.release(at);
        QCOMPARE(l.clicks, QStringList {});
        QVERIFY(!l.scrolling->panning());
    }

    void aControllerDroppedDuringACoastStopsTicking()
    {
        List l(true, 300, 60, 600, true);
        l.scrolling->restoreScrollPosi(-2000);
        l.press(700);
        l.move(500);
        l.release(500);
        const double y = l.y();
        l.scrolling.reset();
        l.clock.step();
        QCOMPARE(l.y(), y);
    }
};

QTEST_MAIN(TestScrolling)
#include "tst_scrolling.moc"
