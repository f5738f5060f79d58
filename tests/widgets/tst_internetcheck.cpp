#include "InternetCheck.h"

#include "ClockPump.h"
#include "LoopbackServer.h"
#include "NetProbeDouble.h"

#include "device/Services.h"
#include "device/qt/QtNetProbe.h"
#include "time/Clock.h"

#include <QTest>

using namespace course;

namespace {
constexpr int Patience = 15000; // ms, an upper bound only: the answers end each wait
constexpr int ProbeTimeoutMs = 400;

/// A loopback web server: "/ok" answers 200, "/missing" 404, anything else never answers.
class ProbedServer : public LoopbackServer {
public:
    ProbedServer()
    {
        answer("/ok", { 200, {}, {} });
        answer("/missing", { 404, {}, {} });
    }
};

/// The services with the real probe, and a clock that runs from the event loop.
struct RealWeb {
    stage::Clock clock;
    ClockPump pump { clock };
    stage::device::Services services;
    RealWeb()
    {
        services.netProbe = std::make_shared<stage::device::QtNetProbe>(clock, ProbeTimeoutMs);
        stage::device::Services::setCurrent(&services);
    }
    ~RealWeb() { stage::device::Services::setCurrent(nullptr); }
};

struct Heard {
    QStringList types;
    stage::Object owner;
    explicit Heard(InternetCheck& check)
    {
        for (const QString& type : { InternetCheck::WebOk, InternetCheck::NoWeb })
            check.addEventListener(
                type, &owner, type.toStdString(), [this](stage::Event& e) { types << e.type(); });
    }
};
} // namespace

// The reachability probe of link opening: on the real probe against a loopback server, and
// on the double for answers that overtake each other.
class TestInternetCheck : public QObject {
    Q_OBJECT
private slots:
    void answersOfTheRealProbe_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("answer");
        QTest::newRow("reachable") << "/ok"
                                   << "WEB_OK";
        QTest::newRow("404") << "/missing"
                             << "NO_WEB";
        QTest::newRow("no answer within the timeout") << "/silent"
                                                      << "NO_WEB";
        QTest::newRow("connection refused") << "refused"
                                            << "NO_WEB";
        QTest::newRow("not a web address") << "mailto"
                                           << "NO_WEB";
    }
    void answersOfTheRealProbe()
    {
        QFETCH(QString, path);
        QFETCH(QString, answer);
        ProbedServer server;
        RealWeb web;
        QString address = server.url(path);
        if (path == u"refused") {
            const quint16 port = closedPort();
            QVERIFY(port);
            address = QString("http://127.0.0.1:%1/").arg(port);
        } else if (path == u"mailto") {
            address = QStringLiteral("mailto:someone@example.org");
        }
        InternetCheck check;
        Heard heard(check);
        check.testURL(address);
        QCOMPARE(check.checkedURL(), address);
        QVERIFY(heard.types.isEmpty()); // the answer comes later, never inside the call
        QTRY_VERIFY_WITH_TIMEOUT(!heard.types.isEmpty(), Patience);
        QCOMPARE(heard.types, QStringList { answer });
        if (path.startsWith(u'/'))
            QCOMPARE(server.requests, QStringList { "HEAD " + path });
        // One answer per probe: nothing more comes.
        const qint64 until = web.clock.tickCount() + 30;
        QTRY_VERIFY_WITH_TIMEOUT(web.clock.tickCount() > until, Patience);
        QCOMPARE(heard.types.size(), 1);
        QCOMPARE(check.pending(), 0);
    }

    void onlyTheLatestProbeAnswers_data()
    {
        QTest::addColumn<QString>("late"); // answers 200 ms after the other one
        QTest::addColumn<bool>("forgotten"); // forget() right after the two probes
        QTest::addColumn<QStringList>("heardAt50");
        QTest::addColumn<QStringList>("heardAt350");
        const QStringList none, ok { "WEB_OK" }, no { "NO_WEB" };
        QTest::newRow("the earlier probe answers last")
            << "https://a.example/" << false << ok << ok;
        QTest::newRow("the latest probe answers last")
            << "https://b.example/" << false << none << no;
        QTest::newRow("forgotten") << "https://b.example/" << true << none << none;
    }
    void onlyTheLatestProbeAnswers()
    {
        QFETCH(QString, late);
        QFETCH(bool, forgotten);
        QFETCH(QStringList, heardAt50);
        QFETCH(QStringList, heardAt350);
        stage::Clock clock;
        stage::device::Services services;
        auto probe = std::make_shared<doubles::NetProbeDouble>(clock);
        services.netProbe = probe;
        stage::device::Services::setCurrent(&services);
        probe->setReachable("https://a.example/", true);
        probe->setReachable("https://b.example/", late == u"https://a.example/");
        probe->setDelayMs(late, 200);
        InternetCheck check;
        Heard heard(check);
        check.testURL("https://a.example/");
        check.testURL("https://b.example/");
        if (forgotten)
            check.forget();
        QCOMPARE(check.pending(), 2);
        clock.advanceMs(50);
        QCOMPARE(heard.types, heardAt50);
        QCOMPARE(check.checkedURL(), QStringLiteral("https://b.example/"));
        clock.advanceMs(300);
        QCOMPARE(heard.types, heardAt350);
        QCOMPARE(check.pending(), 0);
        stage::device::Services::setCurrent(nullptr);
    }

    void aDroppedCheckHearsNothing()
    {
        stage::Clock clock;
        stage::device::Services services;
        auto probe = std::make_shared<doubles::NetProbeDouble>(clock);
        services.netProbe = probe;
        stage::device::Services::setCurrent(&services);
        QStringList types;
        stage::Object owner;
        {
            InternetCheck check;
            check.addEventListener(InternetCheck::NoWeb, &owner, "x",
                [&types](stage::Event& e) { types << e.type(); });
            check.testURL("https://a.example/");
        }
        clock.advanceMs(100);
        QCOMPARE(types, QStringList {});
        QCOMPARE(probe->pendingCount(), 0);
        stage::device::Services::setCurrent(nullptr);
    }
};

QTEST_GUILESS_MAIN(TestInternetCheck)
#include "tst_internetcheck.moc"
