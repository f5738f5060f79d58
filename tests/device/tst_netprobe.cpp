/*
 * Runs QtNetProbe against a local server with fixed answers and checks the verdict, the requests
 * sent for it and when it comes. Each probe call takes an address, an owner's guard and a
 * callback, and Answers collects what the callback hears. Tests that use the network hold a
 * ClockPump and wait in the event loop; the one for unusable addresses steps the clock by hand.
 * Where silence is expected, a second probe serves as witness: once it has answered, the silent
 * one has had its chance too.
 */
#include "ClockPump.h"
#include "LoopbackServer.h"

#include "device/qt/QtNetProbe.h"
#include "events/Object.h"
#include "time/Clock.h"

#include <QElapsedTimer>
#include <QTest>

#include <memory>

using stage::Clock;
using stage::Object;
using stage::device::QtNetProbe;

namespace {
// Has to stay above the probe's default timeout, or aSilentServerTimesOut would give up before the
// answer is due.
constexpr int Patience = 15000; // ms

/// The answers the probe is tried on, each with the same page: a 200, a 404, a server error,
/// redirects to each, a server refusing HEAD. "/silent" (or any other path) takes the
/// connection and never answers.
class ProbedServer : public LoopbackServer {
public:
    ProbedServer()
    {
        // The body is the same everywhere, so a verdict can come from the status alone and not
        // from the content.
        const QByteArray page = "<html><body>answer</body></html>";
        answer("/ok", { 200, page, {} });
        answer("/missing", { 404, page, {} });
        answer("/broken", { 500, page, {} });
        // The last field is the redirect's target, another path of this server, so both hops show
        // up in its request list.
        answer("/moved", { 301, page, "/ok" });
        answer("/moved-away", { 302, page, "/missing" });
        // The 405 is for HEAD alone and the 200 below is what GET receives, so a probe that
        // stopped after HEAD would call this address unreachable.
        answer("/no-head", { 405, page, {} }, "HEAD");
        answer("/no-head", { 200, page, {} });
    }
};

/// Answers heard for one probe.
struct Answers {
    // A list and not a flag: comparing it with a list of one also catches an answer given twice.
    QList<bool> heard;
    QtNetProbe::AnswerFn fn()
    {
        // Captures this, so the Answers object must stay where it is for as long as an answer can
        // still arrive.
        return [this](bool reachable) { heard << reachable; };
    }
};
} // namespace

class TestNetProbe : public QObject {
    Q_OBJECT
private slots:
    // Each row gives the path, the verdict and the exact requests in order. For "/moved-away" the
    // 302 leads to "/missing", whose 404 decides: two HEAD requests and the answer false.
    void answersByTheFinalStatus_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("reachable");
        QTest::addColumn<QStringList>("requests");
        QTest::newRow("a 200 is reachable") << "/ok" << true << QStringList { "HEAD /ok" };
        QTest::newRow("a 404 is not") << "/missing" << false << QStringList { "HEAD /missing" };
        QTest::newRow("a server error is not")
            << "/broken" << false << QStringList { "HEAD /broken" };
        QTest::newRow("a redirect to a 200 is reachable")
            << "/moved" << true << QStringList { "HEAD /moved", "HEAD /ok" };
        QTest::newRow("a redirect to a 404 is not")
            << "/moved-away" << false << QStringList { "HEAD /moved-away", "HEAD /missing" };
        QTest::newRow("a server refusing HEAD is asked with GET")
            << "/no-head" << true << QStringList { "HEAD /no-head", "GET /no-head" };
    }
    void answersByTheFinalStatus()
    {
        QFETCH(QString, path);
        QFETCH(bool, reachable);
        QFETCH(QStringList, requests);
        ProbedServer server;
        Clock clock;
        ClockPump pump(clock);
        QtNetProbe probe(clock);
        Object owner;
        Answers answers;
        probe.probe(server.url(path), owner.guard(), answers.fn());
        // The callback must not run inside probe(), so a caller can finish its own set-up first.
        QVERIFY(answers.heard.isEmpty());
        QTRY_VERIFY_WITH_TIMEOUT(!answers.heard.isEmpty(), Patience);
        QCOMPARE(answers.heard, QList<bool> { reachable });
        // Compares the whole list, so a needless request fails too: after the 404 of "/missing" no
        // GET may follow, as GET is the way out for a refused HEAD.
        QCOMPARE(server.requests, requests);
    }

    void aClosedPortIsNotReachable()
    {
        const quint16 port = closedPort();
        // Port 0 would mean that there is no port to try, and the test could prove nothing.
        QVERIFY(port);
        Clock clock;
        ClockPump pump(clock);
        QtNetProbe probe(clock);
        Object owner;
        Answers answers;
        probe.probe(QString("http://127.0.0.1:%1/").arg(port), owner.guard(), answers.fn());
        QTRY_VERIFY_WITH_TIMEOUT(!answers.heard.isEmpty(), Patience);
        QCOMPARE(answers.heard, QList<bool> { false });
    }

    void aSilentServerTimesOut()
    {
        ProbedServer server;
        Clock clock;
        ClockPump pump(clock);
        QtNetProbe probe(clock);
        Object owner;
        Answers answers;
        // Measures real time, independent of the stage clock, since the limit under test is that
        // of a network transfer.
        QElapsedTimer wall;
        wall.start();
        probe.probe(server.url("/silent"), owner.guard(), answers.fn());
        QTRY_VERIFY_WITH_TIMEOUT(!answers.heard.isEmpty(), Patience);
        const qint64 took = wall.elapsed();
        QCOMPARE(answers.heard, QList<bool> { false });
        // Qt's transfer timeout may fire a little early.
        QVERIFY2(took >= QtNetProbe::DefaultTimeoutMs * 0.9,
            qPrintable(QString("after %1 ms").arg(took)));
        QVERIFY2(took < QtNetProbe::DefaultTimeoutMs + 3000,
            qPrintable(QString("after %1 ms").arg(took)));
        // One request only: a timeout is not taken for a refused HEAD and brings no GET after it.
        QCOMPARE(server.requests, QStringList { "HEAD /silent" });
    }

    void whatCannotBeProbedIsAnsweredOnTheNextTick_data()
    {
        QTest::addColumn<QString>("address");
        QTest::newRow("empty") << "";
        QTest::newRow("no address at all") << "Verdania";
        QTest::newRow("a file") << "file:///etc/hostname";
        QTest::newRow("ftp") << "ftp://127.0.0.1/";
        QTest::newRow("script") << "javascript:alert(1)";
        QTest::newRow("no host") << "http://";
    }
    void whatCannotBeProbedIsAnsweredOnTheNextTick()
    {
        QFETCH(QString, address);
        Clock clock; // by hand: the answer must not need the network
        QtNetProbe probe(clock);
        Object owner;
        Answers answers;
        probe.probe(address, owner.guard(), answers.fn());
        QVERIFY(answers.heard.isEmpty());
        clock.step();
        QCOMPARE(answers.heard, QList<bool> { false });
        // Lets more time pass to show that the single answer is not followed by another.
        clock.advanceMs(100);
        QCOMPARE(answers.heard.size(), 1);
    }

    void probesRunSideBySide()
    {
        ProbedServer server;
        Clock clock;
        ClockPump pump(clock);
        // The silent probe goes first, with a limit of 1000 ms. If probes waited for one another,
        // its false would arrive before the other two answers, and the check on silent.heard below
        // would fail.
        QtNetProbe probe(clock, 1000);
        Object owner;
        Answers silent, ok, missing;
        QElapsedTimer wall;
        wall.start();
        probe.probe(server.url("/silent"), owner.guard(), silent.fn());
        probe.probe(server.url("/ok"), owner.guard(), ok.fn());
        probe.probe(server.url("/missing"), owner.guard(), missing.fn());
        QTRY_VERIFY_WITH_TIMEOUT(!ok.heard.isEmpty() && !missing.heard.isEmpty(), Patience);
        QVERIFY2(silent.heard.isEmpty(), "a slow probe held the others up");
        QTRY_VERIFY_WITH_TIMEOUT(!silent.heard.isEmpty(), Patience);
        QCOMPARE(ok.heard, QList<bool> { true });
        QCOMPARE(missing.heard, QList<bool> { false });
        QCOMPARE(silent.heard, QList<bool> { false });
    }

    void aDeadOwnerHearsNothing()
    {
        ProbedServer server;
        Clock clock;
        ClockPump pump(clock);
        QtNetProbe probe(clock);
        auto owner = std::make_unique<Object>();
        Object witnessOwner;
        Answers dropped, witness;
        probe.probe(server.url("/ok"), owner->guard(), dropped.fn());
        // The owner dies with the request still unanswered, while the probe itself lives on.
        owner.reset();
        probe.probe(server.url("/ok"), witnessOwner.guard(), witness.fn());
        QTRY_VERIFY_WITH_TIMEOUT(!witness.heard.isEmpty(), Patience);
        // Both requests reached the server, so it is the delivery that the dead owner's guard
        // stops, not the request.
        QCOMPARE(server.requests.size(), 2);
        QVERIFY(dropped.heard.isEmpty());
    }

    void aDroppedProbeAbortsItsRequests()
    {
        ProbedServer server;
        Clock clock;
        ClockPump pump(clock);
        // The owner stays alive here, so silence has to come from the probe's own end. The witness
        // has the same 300 ms limit and starts last; when it reports its timeout, that of the
        // dropped probe would have passed as well.
        auto probe = std::make_unique<QtNetProbe>(clock, 300);
        QtNetProbe witness(clock, 300);
        Object owner;
        Answers dropped, witnessed;
        probe->probe(server.url("/silent"), owner.guard(), dropped.fn());
        probe->probe(server.url("/ok"), owner.guard(), dropped.fn());
        probe.reset();
        witness.probe(server.url("/silent"), owner.guard(), witnessed.fn());
        QTRY_VERIFY_WITH_TIMEOUT(!witnessed.heard.isEmpty(), Patience);
        QVERIFY(dropped.heard.isEmpty());
    }
};

QTEST_MAIN(TestNetProbe)
#include "tst_netprobe.moc"
