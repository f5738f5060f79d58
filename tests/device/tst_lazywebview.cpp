#include "LoopbackServer.h"
#include "device/NativeHost.h"
#include "device/qt/LazyWebView.h"

#include <QFile>
#include <QPointer>
#include <QTest>
#include <QWidget>

#include <memory>

using namespace stage::device;

namespace {

constexpr int EngineTimeoutMs = 60000;
const QString Module = QStringLiteral(COURSE_BINARY_DIR "/app/course-webview.so");

class TestHost : public NativeHost {
public:
    explicit TestHost(qreal ratio)
        : m_ratio(ratio)
    {
        widget.resize(600, 800);
    }
    QWidget* overlayParent() const override { return const_cast<QWidget*>(&widget); }
    qreal devicePixelRatio() const override { return m_ratio; }
    /// The engine's view, found by its class name: this test does not link the engine.
    QWidget* view() const
    {
        for (QWidget* w : widget.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (w->inherits("QWebEngineView"))
                return w;
        }
        return nullptr;
    }

    qreal m_ratio;
    QWidget widget;
};

/// Whether the web engine's library is mapped into this process.
bool engineLoaded()
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("libQt6WebEngineCore");
}

} // namespace

/// The app's web view: the engine stays out of the process until a view is to be seen, then
/// comes from the module, and the view keeps the rules of the engine's own.
class TestLazyWebView : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void refusedAddressStartsNothing_data();
    void refusedAddressStartsNothing();
    void placingAndHidingStartNothing();
    void opensThePageOverItsViewport();
    void droppedViewGoesWithIt();
    void missingModuleIsSaidOnceAndShowsNothing();

private:
    std::unique_ptr<LoopbackServer> m_server;
};

void TestLazyWebView::initTestCase()
{
    QVERIFY2(QFile::exists(Module), qPrintable(Module));
    m_server = std::make_unique<LoopbackServer>(EnginePorts);
    QVERIFY(m_server->isListening());
    // What else the engine asks for (an icon) is missing, not left hanging.
    m_server->answerTheRest({ 404, "nicht gefunden", {} });
    m_server->page("/artikel",
        "<html><head><title>Artikel 8</title></head><body><p>Grüezi</p></body></html>");
}

void TestLazyWebView::refusedAddressStartsNothing_data()
{
    QTest::addColumn<QString>("address");
    QTest::newRow("a file on the device") << "file:///etc/hostname";
    QTest::newRow("another app") << "intent://scan/#Intent;scheme=zxing;end";
    QTest::newRow("script") << "javascript:document.title='x'";
    QTest::newRow("no host") << "http:///artikel";
    QTest::newRow("empty") << "";
}

void TestLazyWebView::refusedAddressStartsNothing()
{
    QFETCH(QString, address);
    TestHost host(1.0);
    LazyWebView web(host, Module);
    QVERIFY(!web.load(address));
    QVERIFY(web.url().isEmpty());
    QVERIFY(!web.isMade());
    QVERIFY(!host.view());
}

void TestLazyWebView::placingAndHidingStartNothing()
{
    // Runs before any view is made in this process: a page that makes its view at set-up
    // and never shows it leaves the engine unloaded.
    TestHost host(1.0);
    LazyWebView web(host, Module);
    web.setViewport(QRectF(0, 40, 1080, 1700));
    web.hide();
    QCOMPARE(web.viewport(), QRectF(0, 40, 1080, 1700));
    QVERIFY(!web.isShown());
    QVERIFY(!web.isMade());
    QVERIFY(!engineLoaded());
}

void TestLazyWebView::opensThePageOverItsViewport()
{
    TestHost host(2.0);
    auto* below = new QWidget(&host.widget); // display content made earlier
    host.widget.show();
    LazyWebView web(host, Module);
    // Placed before the engine is there, as a page does at set-up: the view takes the place.
    web.setViewport(QRectF(0, 40, 1200, 1500));
    web.show();
    QVERIFY(web.load(m_server->url("/artikel")));
    QVERIFY(web.isMade());
    QVERIFY(engineLoaded());

    QWidget* view = host.view();
    QVERIFY(view);
    QVERIFY(web.isShown());
    QCOMPARE(view->geometry(), QRect(0, 20, 600, 750));
    QCOMPARE(host.widget.children().last(), view); // above the display content
    QVERIFY(below->isVisible());
    QTRY_COMPARE_WITH_TIMEOUT(
        view->property("title").toString(), QStringLiteral("Artikel 8"), EngineTimeoutMs);
    QCOMPARE(m_server->requests.value(0), QStringLiteral("GET /artikel"));
    QCOMPARE(web.url(), QUrl(m_server->url("/artikel")));

    // Moved while shown, taken off, refused: the engine's view follows each.
    web.setViewport(QRectF(0, 0, 1000, 600));
    QCOMPARE(view->geometry(), QRect(0, 0, 500, 300));
    web.hide();
    QVERIFY(!web.isShown());
    QVERIFY(view->isHidden());
    QVERIFY(!web.load(QStringLiteral("file:///etc/hostname")));
    QCOMPARE(web.url(), QUrl(m_server->url("/artikel")));
}

void TestLazyWebView::droppedViewGoesWithIt()
{
    TestHost host(1.0);
    auto web = std::make_unique<LazyWebView>(host, Module);
    web->setViewport(QRectF(0, 0, 300, 200));
    web->show();
    QPointer<QWidget> view = host.view();
    QVERIFY(view);
    web.reset();
    QVERIFY(!view.isNull() && view->isHidden()); // off the display at once, deleted later
    QTRY_VERIFY(view.isNull());
}

void TestLazyWebView::missingModuleIsSaidOnceAndShowsNothing()
{
    const QString missing = QStringLiteral(COURSE_BINARY_DIR "/app/no-such-module.so");
    TestHost host(1.0);
    QTest::ignoreMessage(QtWarningMsg,
        QRegularExpression(QStringLiteral("cannot load the web view module .*no-such-module")));
    LazyWebView first(host, missing);
    first.setViewport(QRectF(0, 0, 300, 200));
    QVERIFY(first.load(m_server->url("/artikel"))); // the address itself is fine
    first.show();
    QVERIFY(first.isShown());
    QVERIFY(!first.isMade());
    QCOMPARE(first.url(), QUrl(m_server->url("/artikel")));
    first.hide();
    QVERIFY(!first.isShown());

    // A second page's view does not say it again (the test fails on an unexpected warning).
    QTest::failOnWarning(QRegularExpression(QStringLiteral("cannot load")));
    LazyWebView second(host, missing);
    second.show();
    QVERIFY(!second.isMade());
    QVERIFY(!host.view());
}

QTEST_MAIN(TestLazyWebView)
#include "tst_lazywebview.moc"
