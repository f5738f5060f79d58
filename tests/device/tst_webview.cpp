#include "LoopbackServer.h"
#include "WebViewDouble.h"
#include "device/NativeHost.h"
#include "device/webengine/QtWebView.h"

#include <QDeadlineTimer>
#include <QDesktopServices>
#include <QSignalSpy>
#include <QTest>
#include <QWebEngineLoadingInfo>
#include <QWebEnginePage>
#include <QWebEngineView>

#include <memory>

using namespace stage::device;
using namespace doubles;

namespace {

// The engine needs seconds to start its renderer and lay out a page on a busy machine.
constexpr int EngineTimeoutMs = 60000;

class TestHost : public NativeHost {
public:
    explicit TestHost(qreal ratio)
        : m_ratio(ratio)
    {
        widget.resize(600, 800);
    }
    QWidget* overlayParent() const override { return const_cast<QWidget*>(&widget); }
    qreal devicePixelRatio() const override { return m_ratio; }
    QWebEngineView* view() const { return widget.findChild<QWebEngineView*>(); }

    qreal m_ratio;
    QWidget widget;
};

/// The page's text as the engine reads it; empty if it does not answer in time.
QString pageText(QWebEngineView* view)
{
    auto text = std::make_shared<std::optional<QString>>();
    view->page()->toPlainText([text](const QString& t) { *text = t; });
    if (!QTest::qWaitFor([&] { return text->has_value(); }, 5000))
        return {};
    return text->value_or(QString());
}

QString pageTitleOnceSet(QWebEngineView* view, const QString& prefix)
{
    if (!QTest::qWaitFor([&] { return view->title().startsWith(prefix); }, EngineTimeoutMs))
        return {};
    return view->title();
}

/// Taps the middle of the view until `done` holds, waiting a while after each tap: the engine
/// may not hit-test the first taps after a load, and a tap too many would start over what
/// the last one began.
template <class Done> bool tapUntil(QWebEngineView* view, Done done)
{
    QDeadlineTimer deadline(EngineTimeoutMs);
    while (!deadline.hasExpired()) {
        QTest::mouseClick(view->focusProxy(), Qt::LeftButton, {}, view->rect().center());
        if (QTest::qWaitFor(done, 2000))
            return true;
    }
    return false;
}

/// Catches what a page would hand on to the system (the mail client, another app).
class SystemCatcher : public QObject {
    Q_OBJECT
public:
    explicit SystemCatcher(const QStringList& schemes)
        : m_schemes(schemes)
    {
        for (const QString& scheme : m_schemes)
            QDesktopServices::setUrlHandler(scheme, this, "open");
    }
    ~SystemCatcher() override
    {
        for (const QString& scheme : m_schemes)
            QDesktopServices::unsetUrlHandler(scheme);
    }
    QList<QUrl> opened;

public slots:
    void open(const QUrl& url) { opened << url; }

private:
    QStringList m_schemes;
};

} // namespace

class TestWebView : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void showsAPageOverItsViewport();
    void refusesOtherSchemes_data();
    void refusesOtherSchemes();
    void linkToAnotherSchemeStaysInside();
    void linkForANewWindowOpensHere();
    void failedLoadShowsTheNotice();
    void pageGetsNoPermissions();
    void droppedViewGoesWithIt();
    void doubleRecordsAndFails();

private:
    std::unique_ptr<LoopbackServer> m_server;
};

void TestWebView::initTestCase()
{
    m_server = std::make_unique<LoopbackServer>(EnginePorts);
    QVERIFY(m_server->isListening());
    // What else the engine asks for (an icon) is missing, not left hanging.
    m_server->answerTheRest({ 404, "nicht gefunden", {} });
    m_server->page("/eins", "<html><body><p>Grüezi mitenand</p></body></html>");
    m_server->page("/zwei", "<html><body><p>Zweite Seite</p></body></html>");
    m_server->page("/link",
        "<html><body style='margin:0'><a href='intent://scan/#Intent;end'"
        " style='display:block;width:100%;height:100%;position:fixed'>weg</a></body></html>");
    m_server->page("/fenster",
        "<html><body style='margin:0'><a href='/zwei' target='_blank'"
        " style='display:block;width:100%;height:100%;position:fixed'>neu</a></body></html>");
    m_server->page("/rechte",
        "<html><body><script>"
        "Notification.requestPermission().then(function (r) { document.title = 'N:' + r; });"
        "</script></body></html>");
}

void TestWebView::showsAPageOverItsViewport()
{
    TestHost host(2.0);
    auto* below = new QWidget(&host.widget); // display content made earlier
    host.widget.show();
    QtWebView web(host);
    QWebEngineView* view = host.view();
    QVERIFY(view);
    QVERIFY(view->isHidden());

    web.setViewport(QRectF(0, 40, 1200, 1500));
    QVERIFY(web.load(m_server->url("/eins")));
    web.show();
    QVERIFY(web.isShown());
    QCOMPARE(view->geometry(), QRect(0, 20, 600, 750));
    QCOMPARE(host.widget.children().last(), view); // above the display content
    QVERIFY(below->isVisible());
    QTRY_VERIFY_WITH_TIMEOUT(
        pageText(view).contains(QStringLiteral("Grüezi mitenand")), EngineTimeoutMs);

    // Taken off and shown again, for another link: the same view.
    web.hide();
    QVERIFY(!web.isShown());
    QVERIFY(view->isHidden());
    web.setViewport(QRectF(0, 0, 1000, 600));
    QVERIFY(web.load(m_server->url("/zwei")));
    web.show();
    QCOMPARE(host.view(), view);
    QCOMPARE(view->geometry(), QRect(0, 0, 500, 300));
    QTRY_VERIFY_WITH_TIMEOUT(
        pageText(view).contains(QStringLiteral("Zweite Seite")), EngineTimeoutMs);
    QCOMPARE(web.url(), QUrl(m_server->url("/zwei")));
}

void TestWebView::refusesOtherSchemes_data()
{
    QTest::addColumn<QString>("address");
    QTest::newRow("a file on the device") << "file:///etc/hostname";
    QTest::newRow("another app") << "intent://scan/#Intent;scheme=zxing;end";
    QTest::newRow("script") << "javascript:document.title='x'";
    QTest::newRow("inline document") << "data:text/html,<p>x</p>";
    QTest::newRow("mail") << "mailto:info@example.ch";
    QTest::newRow("file transfer") << "ftp://127.0.0.1/";
    QTest::newRow("no scheme") << "www.example.ch";
    QTest::newRow("no host") << "http:///eins";
    QTest::newRow("empty") << "";
}

void TestWebView::refusesOtherSchemes()
{
    QFETCH(QString, address);
    TestHost host(1.0);
    QtWebView web(host);
    QSignalSpy started(host.view()->page(), &QWebEnginePage::loadStarted);

    QVERIFY(!web.load(address));
    web.show();

    QVERIFY(web.url().isEmpty());
    QVERIFY(host.view()->url().isEmpty());
    QCoreApplication::processEvents();
    QCOMPARE(started.count(), 0);
}

void TestWebView::linkToAnotherSchemeStaysInside()
{
    // A real tap on a link: the engine would hand intent: on to the system otherwise.
    SystemCatcher system({ QStringLiteral("intent"), QStringLiteral("mailto") });
    TestHost host(1.0);
    host.widget.show();
    QtWebView web(host);
    web.setViewport(QRectF(0, 0, 400, 300));
    QVERIFY(web.load(m_server->url("/link")));
    web.show();
    QWebEngineView* view = host.view();
    QTRY_VERIFY_WITH_TIMEOUT(pageText(view).contains(QStringLiteral("weg")), EngineTimeoutMs);

    bool tried = false;
    QObject::connect(view->page(), &QWebEnginePage::loadingChanged, view,
        [&](const QWebEngineLoadingInfo& info) {
            tried = tried || info.url().scheme() == u"intent";
        });
    // Taps until the page has taken one (the engine may not hit-test the first few).
    const auto tap = [&] {
        QTest::mouseClick(view->focusProxy(), Qt::LeftButton, {}, QPoint(200, 150));
        return tried;
    };
    QTRY_VERIFY_WITH_TIMEOUT(tap(), EngineTimeoutMs);

    QTRY_VERIFY_WITH_TIMEOUT(!view->page()->isLoading(), EngineTimeoutMs);
    QVERIFY(system.opened.isEmpty());
    QCOMPARE(view->url().scheme(), QStringLiteral("http"));
}

void TestWebView::linkForANewWindowOpensHere()
{
    TestHost host(1.0);
    host.widget.show();
    QtWebView web(host);
    web.setViewport(QRectF(0, 0, 400, 300));
    QVERIFY(web.load(m_server->url("/fenster")));
    web.show();
    QWebEngineView* view = host.view();
    QTRY_VERIFY_WITH_TIMEOUT(pageText(view).contains(QStringLiteral("neu")), EngineTimeoutMs);

    QVERIFY(tapUntil(view, [&] { return view->url().path() == u"/zwei"; }));
    QTRY_VERIFY_WITH_TIMEOUT(
        pageText(view).contains(QStringLiteral("Zweite Seite")), EngineTimeoutMs);
}

void TestWebView::failedLoadShowsTheNotice()
{
    const quint16 port = closedPort(EnginePorts); // a load there fails at once
    QVERIFY(port);
    TestHost host(1.0);
    host.widget.show();
    QtWebView web(host);
    web.setViewport(QRectF(0, 0, 500, 400));
    // "&amp;" stays as typed only if the address is escaped into the notice.
    const QString address = QStringLiteral("http://127.0.0.1:%1/artikel?nr=8&amp;x=1").arg(port);
    QVERIFY(web.load(address));
    web.show();

    QWebEngineView* view = host.view();
    const QString notice = QStringLiteral("Diese Seite kann gerade nicht geladen werden.");
    QTRY_VERIFY_WITH_TIMEOUT(pageText(view).contains(notice), EngineTimeoutMs);
    const QString text = pageText(view);
    QVERIFY2(text.contains(QStringLiteral("/artikel?nr=8&amp;x=1")), qPrintable(text));
    QVERIFY(!text.contains(QStringLiteral("This site")));
    QCOMPARE(web.url(), QUrl(address)); // the address asked for, not the notice's

    // The next link loads normally over the notice.
    QVERIFY(web.load(m_server->url("/eins")));
    QTRY_VERIFY_WITH_TIMEOUT(pageText(view).contains(QStringLiteral("Grüezi")), EngineTimeoutMs);
}

void TestWebView::pageGetsNoPermissions()
{
    TestHost host(1.0);
    host.widget.show();
    QtWebView web(host);
    web.setViewport(QRectF(0, 0, 300, 200));
    QVERIFY(web.load(m_server->url("/rechte")));
    web.show();
    // Unanswered, the request would hang and the title never be set.
    QCOMPARE(pageTitleOnceSet(host.view(), QStringLiteral("N:")), QStringLiteral("N:denied"));
}

void TestWebView::droppedViewGoesWithIt()
{
    TestHost host(1.0);
    auto web = std::make_unique<QtWebView>(host);
    web->setViewport(QRectF(0, 0, 300, 200));
    web->show();
    QPointer<QWebEngineView> view = host.view();
    QVERIFY(view);
    web.reset();
    QVERIFY(!view.isNull() && view->isHidden()); // off the display at once, deleted later
    QTRY_VERIFY(view.isNull());
}

void TestWebView::doubleRecordsAndFails()
{
    WebViewDouble web;
    web.failLoad();
    QVERIFY(!web.showsNotice()); // nothing loads yet
    web.setViewport(QRectF(0, 40, 1080, 1800));
    QVERIFY(!web.load(QStringLiteral("file:///etc/hostname")));
    QVERIFY(web.load(QStringLiteral("https://www.example.ch/emrk")));
    web.show();
    web.failLoad();
    QVERIFY(web.showsNotice());
    web.hide();
    QVERIFY(web.load(QStringLiteral("https://www.example.ch/fedlex")));
    QVERIFY(!web.showsNotice());
    web.show();

    QCOMPARE(web.log(),
        (QStringList { "viewport 0,40 1080x1800", "refused file:///etc/hostname",
            "load https://www.example.ch/emrk", "show", "hide",
            "load https://www.example.ch/fedlex", "show" }));
    QCOMPARE(web.loads(),
        (QStringList { "https://www.example.ch/emrk", "https://www.example.ch/fedlex" }));
    QCOMPARE(web.showCount(), 2);
    QCOMPARE(web.hideCount(), 1);
    QVERIFY(web.isShown());
    QCOMPARE(web.url(), QUrl("https://www.example.ch/fedlex"));
}

QTEST_MAIN(TestWebView)
#include "tst_webview.moc"
