/*
 * Checks the rules by which an Object delivers events: who is called, in what order, and what
 * happens when listeners change the list or destroy objects midway. A listener is identified by
 * event type, owner and either a member function or a string key. Each dispatch works through a
 * snapshot of the listeners, and most tests write to a log from which the order can be read.
 */
#include "events/Object.h"

#include <QStringList>
#include <QTest>

#include <memory>

using namespace stage;

namespace {
// A listener owner with a log, so tests read the order in which handlers ran.
class Recorder : public Object {
public:
    // The log is kept by reference and must outlive the recorder, so the tests declare it first.
    explicit Recorder(QStringList& log, QString name)
        : log(log)
        , name(std::move(name))
    {
    }
    void heard(Event& e) { log << name + ":" + e.type(); }
    // Has the same signature as heard but writes a different line, so a test can tell two
    // listeners of one owner apart.
    void other(Event& e) { log << name + ":other:" + e.type(); }
    QStringList& log;
    QString name;
};
} // namespace

class TestEvents : public QObject {
    Q_OBJECT
private slots:
    void listenersRunInRegistrationOrder()
    {
        QStringList log;
        Object source;
        Recorder a(log, "a"), b(log, "b"), c(log, "c");
        // Registered as b, a, c, so the result can't be mistaken for the order of names or of
        // construction.
        source.on("PING", &b, &Recorder::heard);
        source.on("PING", &a, &Recorder::heard);
        source.on("PING", &c, &Recorder::heard);
        source.signal("PING");
        QCOMPARE(log, (QStringList { "b:PING", "a:PING", "c:PING" }));
    }

    void sameHandlerTwiceRegistersOnce()
    {
        QStringList log;
        Object source;
        Recorder a(log, "a");
        source.on("PING", &a, &Recorder::heard);
        source.on("PING", &a, &Recorder::heard);
        source.on("PING", &a, &Recorder::other); // another function is another listener
        source.signal("PING");
        QCOMPARE(log, (QStringList { "a:PING", "a:other:PING" }));
        QVERIFY(source.hasListener("PING", &a, &Recorder::heard));
        // Removal uses the same identity as registration: the other function of the same owner
        // stays.
        source.off("PING", &a, &Recorder::heard);
        QVERIFY(!source.hasListener("PING", &a, &Recorder::heard));
        QVERIFY(source.hasListener("PING", &a, &Recorder::other));
    }

    // Two lambdas can't be compared, so the string key stands in for the function. The second
    // registration is ignored and doesn't replace the first: runs is 1, not 100 or 101.
    void keyedLambdasHaveIdentity()
    {
        Object source, owner;
        int runs = 0;
        source.addEventListener("PING", &owner, "count", [&](Event&) { ++runs; });
        source.addEventListener("PING", &owner, "count", [&](Event&) { runs += 100; });
        source.signal("PING");
        QCOMPARE(runs, 1);
        QVERIFY(source.hasEventListener("PING", &owner, "count"));
        source.removeEventListener("PING", &owner, "count");
        QVERIFY(!source.hasEventListener("PING", &owner, "count"));
    }

    void snapshotFixesWhoRunsInADispatch()
    {
        // A listener added during a dispatch waits for the next one; one removed during it
        // still runs in it.
        QStringList log;
        Object source;
        Recorder a(log, "a"), b(log, "b"), late(log, "late");
        source.addEventListener("PING", &a, "first", [&](Event& e) {
            log << "first";
            source.on("PING", &late, &Recorder::heard);
            source.off("PING", &b, &Recorder::heard);
        });
        source.on("PING", &b, &Recorder::heard);
        source.signal("PING");
        QCOMPARE(log, (QStringList { "first", "b:PING" }));
        log.clear();
        // The list is now first, late. The first listener again adds late and removes b, but one
        // is already there and the other already gone, so nothing changes.
        source.signal("PING");
        QCOMPARE(log, (QStringList { "first", "late:PING" }));
    }

    // The listener is still in the snapshot when its owner dies. It is skipped because the owner
    // is checked just before the call; a listener merely taken off, with a living owner, would
    // still run.
    void removedListenerWhoseOwnerDiedDoesNotRun()
    {
        QStringList log;
        Object source;
        auto doomed = std::make_unique<Recorder>(log, "doomed");
        Recorder killer(log, "killer");
        source.addEventListener("PING", &killer, "kill", [&](Event&) { doomed.reset(); });
        source.on("PING", doomed.get(), &Recorder::heard);
        source.signal("PING");
        QVERIFY(log.isEmpty());
    }

    void dispatchIsReentrantAndSynchronous()
    {
        // A listener that dispatches again sees the inner dispatch finish before it goes on.
        QStringList log;
        Object source;
        Object owner;
        int depth = 0;
        source.addEventListener("OUTER", &owner, "outer", [&](Event&) {
            log << "outer-begin";
            source.signal("INNER");
            log << "outer-end";
        });
        source.addEventListener("INNER", &owner, "inner", [&](Event&) {
            ++depth;
            log << QString("inner-%1").arg(depth);
            // Ends the recursion after three levels. All of them finish before signal returns to
            // the outer listener, so outer-end comes last.
            if (depth < 3)
                source.signal("INNER");
        });
        source.signal("OUTER");
        QCOMPARE(
            log, (QStringList { "outer-begin", "inner-1", "inner-2", "inner-3", "outer-end" }));
    }

    // The event isn't passed on to any other object, so both pointers name the source.
    void targetAndCurrentTargetAreSet()
    {
        Object source, owner;
        Object* target = nullptr;
        Object* current = nullptr;
        source.addEventListener("PING", &owner, "t", [&](Event& e) {
            target = e.target();
            current = e.currentTarget();
        });
        source.signal("PING");
        QCOMPARE(target, &source);
        QCOMPARE(current, &source);
    }

    // All events here are named PING, so the name alone doesn't decide. signal sends a plain
    // Event, which reaches only onPlain; the Typed event reaches both handlers, which gives 2 and
    // 1.
    void signalsDoNotBubbleAndTypedHandlersSkipOtherEvents()
    {
        class Typed : public Event {
        public:
            Typed()
                : Event("PING")
            {
            }
        };
        class Owner : public Object {
        public:
            int plain = 0, typed = 0;
            void onPlain(Event&) { ++plain; }
            void onTyped(Typed&) { ++typed; }
        } owner;
        Object source;
        source.on("PING", &owner, &Owner::onPlain);
        source.on("PING", &owner, &Owner::onTyped);
        source.signal("PING");
        Typed t;
        source.dispatchEvent(t);
        QCOMPARE(owner.plain, 2);
        QCOMPARE(owner.typed, 1);
        QVERIFY(!Event("X").bubbles());
    }

    // Unlike removing a listener, this takes effect within the running dispatch, although the
    // second listener is already in the snapshot.
    void stopImmediatePropagationSkipsTheRest()
    {
        QStringList log;
        Object source, owner;
        source.addEventListener("PING", &owner, "1", [&](Event& e) {
            log << "1";
            e.stopImmediatePropagation();
        });
        source.addEventListener("PING", &owner, "2", [&](Event&) { log << "2"; });
        source.signal("PING");
        QCOMPARE(log, QStringList { "1" });
    }

    void sourceDroppedByItsOwnListenerIsSafe()
    {
        auto source = std::make_unique<Object>();
        Object owner;
        int after = 0;
        // The object is destroyed while its own signal call is still running. From here on the
        // dispatch can rely only on its copied list, not on members of the source.
        source->addEventListener("PING", &owner, "drop", [&](Event&) { source.reset(); });
        source->addEventListener("PING", &owner, "after", [&](Event&) { ++after; });
        source->signal("PING");
        QVERIFY(!source);
        QCOMPARE(
            after, 1); // the snapshot still runs; the object is gone, its listeners were copied
    }
};

// No application object is created; delivery is a direct call and needs no event loop.
QTEST_APPLESS_MAIN(TestEvents)
#include "tst_events.moc"
