/*
 * Steps a Clock by hand and checks when its posted work, timers, tick listeners and frame hook
 * run. Each callback except the frame hook is registered with the guard of an Object, which ties
 * it to that owner's life. Time moves only through step, advanceMs or catchUpTo, so the expected
 * times are exact microseconds and need no tolerance.
 */
#include "events/Object.h"
#include "time/Clock.h"

#include <QStringList>
#include <QTest>

using namespace stage;

class TestClock : public QObject {
    Q_OBJECT
private slots:
    // Tick n lies at n * 1000000 / 60 microseconds, rounded down: tick 1 gives 16666, tick 15
    // gives 250000. Adding up a rounded tick length would drift instead, since 60 * 16666 is only
    // 999960.
    void ticksLieOnExactMicroseconds_data()
    {
        QTest::addColumn<qint64>("tick");
        QTest::addColumn<qint64>("us");
        QTest::newRow("a quarter second ends on tick 15") << qint64(15) << qint64(250000);
        QTest::newRow("three quarters end on tick 45") << qint64(45) << qint64(750000);
        QTest::newRow("first tick rounds down") << qint64(1) << qint64(16666);
        QTest::newRow("one second is 60 ticks") << qint64(60) << qint64(1000000);
    }
    void ticksLieOnExactMicroseconds()
    {
        QFETCH(qint64, tick);
        QFETCH(qint64, us);
        QCOMPARE(Clock::tickTimeUs(tick), us);
    }

    void advanceRunsEveryTickOnce()
    {
        Clock clock;
        int frames = 0;
        clock.setFrameHook([&] { ++frames; });
        clock.advanceMs(1000);
        QCOMPARE(frames, 60);
        QCOMPARE(clock.nowUs(), qint64(1000000));
    }

    // Work posted while posted work runs waits for the next step. Otherwise a callback that posts
    // itself again could keep one step from ever ending.
    void postedWorkRunsOnTheNextTickNotInside()
    {
        Clock clock;
        Object owner;
        QStringList log;
        clock.post(owner.guard(), [&] {
            log << "first";
            clock.post(owner.guard(), [&] { log << "posted from a post"; });
        });
        QVERIFY(log.isEmpty());
        clock.step();
        QCOMPARE(log, QStringList { "first" });
        clock.step();
        QCOMPARE(log, (QStringList { "first", "posted from a post" }));
    }

    // The 250 ms timer is started before the 100 ms one, so the log proves order by due time, not
    // by start. The run goes on to 1000 ms to show that neither fires again.
    void timersFireOnceWhenDueInOrder()
    {
        Clock clock;
        Object owner;
        QStringList log;
        clock.startTimer(250, owner.guard(), [&] { log << QString("250@%1").arg(clock.nowUs()); });
        clock.startTimer(100, owner.guard(), [&] { log << QString("100@%1").arg(clock.nowUs()); });
        const auto cancelled = clock.startTimer(50, owner.guard(), [&] { log << "cancelled"; });
        clock.cancelTimer(cancelled);
        clock.advanceMs(1000);
        QCOMPARE(log, (QStringList { "100@100000", "250@250000" }));
    }

    void timerOfADeadOwnerNeverFires()
    {
        Clock clock;
        auto owner = std::make_unique<Object>();
        bool fired = false;
        clock.startTimer(10, owner->guard(), [&] { fired = true; });
        clock.post(owner->guard(), [&] { fired = true; });
        // Both callbacks are still pending here, so only the dead guard can keep them from
        // running.
        owner.reset();
        clock.advanceMs(100);
        QVERIFY(!fired);
    }

    // The inner delay counts from the tick on which it is started: 250000 + 250000 gives 500000.
    void timerStartedByATimerWaitsForItsTime()
    {
        Clock clock;
        Object owner;
        QList<qint64> at;
        clock.startTimer(250, owner.guard(), [&] {
            at << clock.nowUs();
            clock.startTimer(250, owner.guard(), [&] { at << clock.nowUs(); });
        });
        clock.advanceMs(600);
        QCOMPARE(at, (QList<qint64> { 250000, 500000 }));
    }

    void tickListenersAddedInsideATickRunFromTheNext()
    {
        Clock clock;
        Object owner;
        int a = 0, b = 0;
        int keyA = 0, keyB = 0;
        // This listener adds keyB on every tick it runs, but a known identity is ignored, so b
        // grows by one per step and not faster.
        clock.addTickListener(owner.guard(), &keyA, [&] {
            ++a;
            clock.addTickListener(owner.guard(), &keyB, [&] { ++b; });
        });
        clock.addTickListener(owner.guard(), &keyA, [&] { a += 100; }); // same identity: ignored
        clock.step();
        QCOMPARE(a, 1);
        QCOMPARE(b, 0);
        clock.step();
        QCOMPARE(a, 2);
        QCOMPARE(b, 1);
        clock.removeTickListener(&keyA);
        clock.step();
        QCOMPARE(a, 2);
        QCOMPARE(b, 2);
        QVERIFY(!clock.hasTickListener(&keyA));
    }

    // A removal counts at once, even within the running tick. Object's event dispatch differs:
    // there a listener removed midway still runs.
    void tickListenerRemovedByAnEarlierOneDoesNotRun()
    {
        Clock clock;
        Object owner;
        int keyA = 0, keyB = 0;
        int b = 0;
        clock.addTickListener(owner.guard(), &keyA, [&] { clock.removeTickListener(&keyB); });
        clock.addTickListener(owner.guard(), &keyB, [&] { ++b; });
        clock.step();
        QCOMPARE(b, 0);
    }

    void orderWithinATick()
    {
        Clock clock;
        Object owner;
        QStringList log;
        int key = 0;
        // Tick, timer and posted work are registered in the reverse of the order they run in, so
        // the log can't come from registration order.
        clock.addTickListener(owner.guard(), &key, [&] { log << "tick"; });
        clock.startTimer(0, owner.guard(), [&] { log << "timer"; });
        clock.post(owner.guard(), [&] { log << "posted"; });
        clock.setFrameHook([&] { log << "paint"; });
        clock.step();
        QCOMPARE(log, (QStringList { "posted", "timer", "tick", "paint" }));
    }

    void catchingUpRunsOneTickNotABurst()
    {
        Clock clock;
        int frames = 0;
        clock.setFrameHook([&] { ++frames; });
        // 500000 microseconds is tick 30: the count jumps there with a single frame, where
        // advanceMs would run all 30. The second call asks for a time already reached and runs
        // nothing.
        clock.catchUpTo(500000); // half a second late
        QCOMPARE(frames, 1);
        QCOMPARE(clock.tickCount(), qint64(30));
        clock.catchUpTo(500000);
        QCOMPARE(frames, 1);
    }
};

QTEST_APPLESS_MAIN(TestClock)
#include "tst_clock.moc"
