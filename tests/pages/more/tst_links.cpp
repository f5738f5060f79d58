#include "Harness.h"
#include "MoreBand.h"

#include "CoursePlayer.h"
#include "NetProbeDouble.h"
#include "PageIds.h"
#include "ScreenText.h"
#include "StageSize.h"
#include "SystemProps.h"
#include "UrlOpenerDouble.h"
#include "WebLinkOpener.h"
#include "WebViewDouble.h"
#include "_50000.h"

#include "device/Services.h"
#include "device/qt/LazyWebView.h"
#include "display/Shape.h"
#include "display/Stage.h"
#include "display/TextBox.h"
#include "numbers.h"

#include <QRegularExpression>
#include <QTest>

#include <algorithm>

using namespace course;

namespace {
_50000* linksPage(Harness& h)
{
    return dynamic_cast<_50000*>(h.player()->movie());
}

stage::DisplayObject& partOf(Harness& h, const char* name)
{
    return *linksPage(h)->getChildByName(QLatin1String(name));
}

/// False when the boot fails or the links page is not shown then.
[[nodiscard]] bool openLinks(Harness& h, QSize size, const char* device = "android")
{
    h.setDevice(*Harness::poseNamed(QLatin1String(device)));
    h.setSize(size);
    if (!h.boot() || !h.jump(pageid::Links))
        return false;
    h.advance(300);
    return linksPage(h) != nullptr;
}

void relayout(Harness& h)
{
    linksPage(h)->signal(CoursePage::ArrangeStage);
}

/// Makes a part's natural box larger by a hidden shape, which still counts in its size.
void grow(stage::DisplayObject& part, double width, double height)
{
    auto filler = stage::Shape::rect(QRectF(0, 0, width, height), Qt::black);
    filler->setVisible(false);
    dynamic_cast<stage::Container&>(part).addChild(filler);
}

stage::Container* systemProps(Harness& h)
{
    return dynamic_cast<stage::Container*>(
        linksPage(h)->getChildByName(more::SystemProps::Name).get());
}

stage::TextBox* systemPropsText(Harness& h)
{
    auto* line = systemProps(h);
    return line ? dynamic_cast<stage::TextBox*>(line->getChildAt(1).get()) : nullptr;
}

QString link(const char* key)
{
    return ScreenText().getString(QLatin1String(key));
}

stage::DisplayObject* closeBand(Harness& h)
{
    return h.stage().getChildByName(QStringLiteral("WebViewClose")).get();
}

bool anyWebViewShown(Harness& h)
{
    for (auto* view : h.webViews())
        if (view && view->isShown())
            return true;
    return false;
}

/// A window that no view is ever placed on: the module that would place one is missing.
class NoWindow : public stage::device::NativeHost {
public:
    QWidget* overlayParent() const override { return nullptr; }
    qreal devicePixelRatio() const override { return 1; }
};

void checkButtonStack(Harness& h, const Band& g)
{
    const char* names[] = { "btn1", "btn2", "btn3" };
    double heights = 0;
    for (const char* n : names)
        heights += partOf(h, n).height();
    const double gap = std::max(0.0, (g.height - heights) / 4);
    double y = g.head + gap;
    for (const char* n : names) {
        auto& b = partOf(h, n);
        QCOMPARE(b.x(), g.margin);
        QCOMPARE(b.y(), y);
        y += b.height() + gap;
    }
    // Each button is at most a quarter of the band high, so each gap is at least a
    // sixteenth of it and the stack stays above the foot bar.
    QVERIFY(gap >= g.height / 16 - 1);
    QVERIFY(y <= g.head + g.height + 1e-6);
}
} // namespace

// The links page: its two layouts, the device-information line, the imprint button and the
// two outside links behind the probe.
class TestLinks : public QObject {
    Q_OBJECT
private slots:
    // The metrics are class-wide, and an inset once measured stays: each case starts clean.
    void init() { StageSize::screenT = 0; }

    void landscapeButtonsAreAQuarterOfTheBandHigh_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<double>("widenBtn1");
        QTest::newRow("16:9") << QSize(1920, 1080) << 0.0;
        QTest::newRow("4:3") << QSize(1024, 768) << 0.0;
        QTest::newRow("20:9: the picture is narrower than the screen") << QSize(2400, 1080) << 0.0;
        QTest::newRow("a very wide button is capped at five sixths of the band")
            << QSize(1920, 1080) << 5000.0;
    }
    void landscapeButtonsAreAQuarterOfTheBandHigh()
    {
        QFETCH(QSize, size);
        QFETCH(double, widenBtn1);
        Harness h;
        QVERIFY2(openLinks(h, size), qPrintable(h.bootProblem()));
        if (widenBtn1 > 0) {
            grow(partOf(h, "btn1"), widenBtn1, 10);
            relayout(h);
        }
        const Band g = bandOf(h);
        for (const char* n : { "btn1", "btn2", "btn3" }) {
            auto& b = partOf(h, n);
            QCOMPARE(b.scaleY(), b.scaleX());
            if (widenBtn1 > 0 && QByteArray(n) == "btn1")
                QCOMPARE(b.width(), std::floor(g.width / 6 * 5));
            else
                QCOMPARE(b.height(), std::floor(g.height / 4));
        }
        auto& picture = partOf(h, "picture");
        // A screen's height / 1.3, unless that would make the picture wider than the screen
        // and cut off the scene at its right end.
        const double aspect = picture.width() / picture.height();
        QCOMPARE(picture.height(), std::min(StageSize::screenH / 1.3, StageSize::screenW / aspect));
        QVERIFY(picture.width() <= StageSize::screenW + 1e-9);
        QCOMPARE(picture.x(), 0.0);
        QCOMPARE(picture.y() + picture.height(), StageSize::screenH - g.foot);
        checkButtonStack(h, g);
    }

    void portraitButtonsAreAsWideAsTheBand_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<double>("heightenBtn2");
        QTest::newRow("phone") << QSize(1080, 1920) << 0.0;
        QTest::newRow("tablet") << QSize(768, 1024) << 0.0;
        QTest::newRow("a square screen takes the portrait rules") << QSize(900, 900) << 0.0;
        QTest::newRow("a tall button is capped at a quarter of the band")
            << QSize(1080, 1920) << 3000.0;
    }
    void portraitButtonsAreAsWideAsTheBand()
    {
        QFETCH(QSize, size);
        QFETCH(double, heightenBtn2);
        Harness h;
        QVERIFY2(openLinks(h, size), qPrintable(h.bootProblem()));
        if (heightenBtn2 > 0) {
            grow(partOf(h, "btn2"), 10, heightenBtn2);
            relayout(h);
        }
        const Band g = bandOf(h);
        for (const char* n : { "btn1", "btn2", "btn3" }) {
            auto& b = partOf(h, n);
            QCOMPARE(b.scaleY(), b.scaleX());
            if (heightenBtn2 > 0 && QByteArray(n) == "btn2")
                QCOMPARE(b.height(), std::floor(g.height / 4));
            else
                QCOMPARE(b.width(), g.width);
        }
        auto& picture = partOf(h, "picture");
        QCOMPARE(picture.width(), double(StageSize::screenW));
        QCOMPARE(picture.y() + picture.height(), StageSize::screenH - g.foot);
        checkButtonStack(h, g);
    }

    void aPortraitPictureTooHighForTheScreenTakesHalfOfIt()
    {
        Harness h;
        QVERIFY2(openLinks(h, { 1080, 1920 }), qPrintable(h.bootProblem()));
        auto& picture = partOf(h, "picture");
        grow(picture, 10, 4000); // at full width now higher than H / 1.5
        relayout(h);
        QCOMPARE(picture.height(), StageSize::screenH / 2.0);
        QVERIFY(picture.width() < StageSize::screenW);
        QCOMPARE(picture.y(), StageSize::screenH - bandOf(h).foot - picture.height());
    }

    void theDeviceLineNamesTheDeviceAndTheScreen_data()
    {
        QTest::addColumn<QString>("device");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<quint64>("memory");
        QTest::addColumn<double>("dpi"); // 0: the pose's own
        QTest::addColumn<QString>("text");
        QTest::newRow("Android, a whole number of megabytes keeps its decimal")
            << "android" << QSize(1080, 1920) << quint64(5 * 1048576) << 0.0
            << "Android 4.4.2 / 1080x1920 / 1080x1920 (0) | 480 dpi | 5.0 MB";
        QTest::newRow("iOS 6: no inset") << "ios6" << QSize(640, 1136) << quint64(123456789) << 0.0
                                         << "iPhone OS 6.1.6 / 640x1136 / 640x1136 (0) | 326 dpi "
                                            "| 117.7 MB";
        QTest::newRow("iOS 7: the inset of 40, taken off the usable height")
            << "ios7" << QSize(1536, 2048) << quint64(1572864) << 0.0
            << "iPhone OS 7.1.2 / 1536x2048 / 1536x2008 (40) | 264 dpi | 1.5 MB";
        QTest::newRow("Windows desktop runtime, in landscape")
            << "windows" << QSize(1920, 1080) << quint64(50331648) << 0.0
            << "Windows 10 / 1920x1080 / 1920x1080 (0) | 96 dpi | 48.0 MB";
        QTest::newRow("a fractional dpi, a window smaller than the screen")
            << "android" << QSize(800, 1280) << quint64(99 * 1048576 + 1048576 / 20 + 100) << 401.5
            << "Android 4.4.2 / 1080x1920 / 800x1280 (0) | 401.5 dpi | 99.1 MB";
    }
    void theDeviceLineNamesTheDeviceAndTheScreen()
    {
        QFETCH(QString, device);
        QFETCH(QSize, size);
        QFETCH(quint64, memory);
        QFETCH(double, dpi);
        QFETCH(QString, text);
        Harness h;
        h.setDevice(*Harness::poseNamed(device));
        h.deviceInfo().setMemoryBytes(memory);
        if (dpi > 0)
            h.deviceInfo().setScreen(h.deviceInfo().screenResolution(), dpi);
        h.setSize(size);
        QVERIFY2(h.boot(), qPrintable(h.bootProblem()));
        h.jump(pageid::Links);
        h.advance(300);
        QVERIFY(systemPropsText(h));
        QCOMPARE(systemPropsText(h)->text(), text);
    }

    void theMemoryFigureIsRoundedToOneDecimal_data()
    {
        QTest::addColumn<quint64>("bytes");
        QTest::addColumn<QString>("figure");
        QTest::newRow("nothing") << quint64(0) << "0.0";
        QTest::newRow("just under a half tenth rounds down")
            << quint64(1048576 / 20 - 1000) << "0.0";
        QTest::newRow("just over a half tenth rounds up") << quint64(1048576 / 20 + 1000) << "0.1";
        QTest::newRow("nearly a whole megabyte") << quint64(1048576 - 1000) << "1.0";
        QTest::newRow("4 GB") << quint64(4) * 1024 * 1048576 << "4096.0";
    }
    void theMemoryFigureIsRoundedToOneDecimal()
    {
        QFETCH(quint64, bytes);
        QFETCH(QString, figure);
        QCOMPARE(more::SystemProps::megabytes(bytes), figure);
    }

    void theDeviceLineSitsOnTheFootBarAtTheRightEdge_data()
    {
        QTest::addColumn<QString>("device");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("narrow"); // the line is wider than the screen at its size
        QTest::newRow("portrait") << "android" << QSize(1080, 1920) << false;
        QTest::newRow("landscape") << "android" << QSize(1920, 1080) << false;
        QTest::newRow("narrow desktop window") << "desktop" << QSize(280, 900) << true;
    }
    void theDeviceLineSitsOnTheFootBarAtTheRightEdge()
    {
        QFETCH(QString, device);
        QFETCH(QSize, size);
        QFETCH(bool, narrow);
        Harness h;
        QVERIFY2(openLinks(h, size, qPrintable(device)), qPrintable(h.bootProblem()));
        auto* line = systemProps(h);
        auto* text = systemPropsText(h);
        QVERIFY(line && text);
        const Band g = bandOf(h);
        QCOMPARE(line->alpha(), 0.001);
        QCOMPARE(line->x() + line->width(), double(StageSize::screenW));
        QCOMPARE(line->y() + line->height(), h.player()->footShape()->y());
        // Whole on the screen, the system's name at the left included: a line wider than
        // the screen is scaled down to its width, never cut.
        QVERIFY2(line->x() >= 0, qPrintable(QString::number(line->x())));
        QCOMPARE(line->scaleX() < 1, narrow);
        QCOMPARE(line->scaleY(), line->scaleX());
        QVERIFY(text->text().startsWith(h.deviceInfo().os() + QStringLiteral(" / ")));
        QCOMPARE(text->x(), 5.0);
        QCOMPARE(text->y(), 0.0);
        QCOMPARE(line->width() / line->scaleX(), text->width() + 10);
        QCOMPARE(line->height() / line->scaleY(), text->height());
        QCOMPARE(text->defaultFormat().size, int(g.head / 4));
        QCOMPARE(text->defaultFormat().color, QColor(Qt::white));
        QVERIFY(!text->wordWrap());
        QCOMPARE(text->numLines(), 1);
        // It lies above everything else of the page, the offline notice included.
        QCOMPARE(linksPage(h)->getChildIndex(line), linksPage(h)->numChildren() - 1);
    }

    void aTapShowsTheDeviceLineUntilTheNextLayout()
    {
        Harness h;
        QVERIFY2(openLinks(h, { 1080, 1920 }), qPrintable(h.bootProblem()));
        QVERIFY(h.tap(more::SystemProps::Name));
        QCOMPARE(systemProps(h)->alpha(), 1.0);
        QVERIFY(h.tap(more::SystemProps::Name));
        QCOMPARE(systemProps(h)->alpha(), 1.0); // a second tap changes nothing
        h.resize({ 1920, 1080 });
        h.advance(50);
        QCOMPARE(systemProps(h)->alpha(), 0.001);
        QVERIFY(systemPropsText(h)->text().contains(QStringLiteral(" / 1920x1080 (0) | ")));
        int lines = 0;
        for (const auto& child : linksPage(h)->children())
            lines += child->name() == more::SystemProps::Name;
        QCOMPARE(lines, 1); // rebuilt, not added
    }

    void theImprintButtonLeadsToTheImprint()
    {
        Harness h;
        QVERIFY2(openLinks(h, { 1080, 1920 }), qPrintable(h.bootProblem()));
        QVERIFY(h.tap(QStringLiteral("btn3")));
        h.advance(300);
        QCOMPARE(h.player()->clipPage(), pageid::Imprint);
    }

    void aReachableLinkOpensInTheWebView_data()
    {
        QTest::addColumn<QString>("device");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("address");
        QTest::newRow("first link") << "android" << QSize(1080, 1920) << "btn1" << link("link1");
        QTest::newRow("second link") << "android" << QSize(1080, 1920) << "btn2" << link("link2");
        QTest::newRow("under an inset of 40")
            << "ios7" << QSize(1536, 2048) << "btn1" << link("link1");
        QTest::newRow("landscape") << "android" << QSize(1920, 1080) << "btn2" << link("link2");
    }
    void aReachableLinkOpensInTheWebView()
    {
        QFETCH(QString, device);
        QFETCH(QSize, size);
        QFETCH(QString, button);
        QFETCH(QString, address);
        Harness h;
        h.netProbe().setReachable(address, true);
        QVERIFY2(openLinks(h, size, qPrintable(device)), qPrintable(h.bootProblem()));
        QVERIFY(h.tap(button));
        QCOMPARE(h.netProbe().probes(), QStringList { address });
        QVERIFY(!closeBand(h)); // only once the probe answers
        h.advance(20);
        QVERIFY(closeBand(h));
        auto* view = linksPage(h)->opener()->webView();
        auto* doubleView = dynamic_cast<doubles::WebViewDouble*>(view);
        QVERIFY(doubleView && doubleView->isShown());
        QCOMPARE(doubleView->loads(), QStringList { address });
        const double T = StageSize::screenT;
        QCOMPARE(doubleView->viewport(),
            QRectF(0, T, StageSize::screenW, StageSize::screenH - bandOf(h).foot));
        QVERIFY(h.urlOpener().opened().isEmpty());
    }

    void onTheWindowsRuntimeALinkGoesToTheBrowser()
    {
        Harness h;
        h.netProbe().setReachable(link("link2"), true);
        QVERIFY2(openLinks(h, { 1920, 1080 }, "windows"), qPrintable(h.bootProblem()));
        QVERIFY(h.tap(QStringLiteral("btn2")));
        h.advance(20);
        using Opened = doubles::UrlOpenerDouble::Opened;
        QCOMPARE(h.urlOpener().opened(),
            (QList<Opened> { { link("link2"), QStringLiteral("Verdania") } }));
        QVERIFY(!closeBand(h));
        QVERIFY(!anyWebViewShown(h));
    }

    void anUnreachableLinkShowsTheNoticeUntilTapped_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("landscape");
        QTest::addColumn<double>("divisor");
        QTest::newRow("portrait, higher than 1000") << QSize(1080, 1920) << false << 2.5;
        QTest::newRow("landscape") << QSize(1920, 1080) << true << 2.5;
        QTest::newRow("800 x 1000: neither side above 1000") << QSize(800, 1000) << false << 2.0;
    }
    void anUnreachableLinkShowsTheNoticeUntilTapped()
    {
        QFETCH(QSize, size);
        QFETCH(bool, landscape);
        QFETCH(double, divisor);
        Harness h; // no address is reachable
        QVERIFY2(openLinks(h, size), qPrintable(h.bootProblem()));
        auto& notice = partOf(h, "noWeb");
        QVERIFY(!notice.visible());
        QVERIFY(h.tap(QStringLiteral("btn1")));
        h.advance(20);
        QVERIFY(notice.visible());
        const double W = StageSize::screenW, H = StageSize::screenH;
        if (landscape)
            QCOMPARE(notice.height(), H / divisor);
        else
            QCOMPARE(notice.width(), W / divisor);
        QCOMPARE(notice.x(), (W - notice.width()) / 2);
        QCOMPARE(notice.y(), (H - notice.height()) / 2);
        QVERIFY(h.tap(QStringLiteral("noWeb")));
        QVERIFY(!notice.visible());
    }

    void withoutTheWebViewModuleALinkGoesElsewhere_data()
    {
        QTest::addColumn<bool>("browser");
        QTest::newRow("to the system browser") << true;
        QTest::newRow("to the notice, with no browser either") << false;
    }
    void withoutTheWebViewModuleALinkGoesElsewhere()
    {
        QFETCH(bool, browser);
        Harness h;
        h.netProbe().setReachable(link("link1"), true);
        h.setDevice(*Harness::poseNamed(QStringLiteral("android")));
        QVERIFY2(h.boot(), qPrintable(h.bootProblem()));
        // The app's own view, on a module that is not there; the links page makes it.
        auto& services = stage::device::Services::current();
        NoWindow window;
        // One path per row: a module that cannot be loaded is said once per path.
        const QString missing = QStringLiteral(COURSE_BINARY_DIR "/app/no-such-webview-%1.so")
                                    .arg(QTest::currentDataTag());
        services.makeWebView = [&window, missing] {
            return std::make_unique<stage::device::LazyWebView>(window, missing);
        };
        if (!browser)
            services.urlOpener.reset();
        h.jump(pageid::Links);
        h.advance(300);
        QVERIFY(dynamic_cast<stage::device::LazyWebView*>(linksPage(h)->opener()->webView()));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("cannot load.*no-such-webview"));
        QVERIFY(h.tap(QStringLiteral("btn1")));
        h.advance(20);
        QVERIFY(!closeBand(h));
        using Opened = doubles::UrlOpenerDouble::Opened;
        const QList<Opened> opened = browser
            ? QList<Opened> { { link("link1"), QStringLiteral("Verdania") } }
            : QList<Opened> {};
        QCOMPARE(h.urlOpener().opened(), opened);
        QCOMPARE(partOf(h, "noWeb").visible(), !browser);
        // The course stays usable: a layout changes nothing, the bar still leads on.
        h.resize({ 1920, 1080 });
        h.advance(20);
        QVERIFY(!closeBand(h));
        QVERIFY(h.tap(QStringLiteral("navHOME")));
        h.advance(300);
        QCOMPARE(h.player()->clipPage(), pageid::Menu);
    }

    void aRotationReopensTheSameAddressWithoutANewProbe()
    {
        Harness h;
        h.netProbe().setReachable(link("link1"), true);
        QVERIFY2(openLinks(h, { 1080, 1920 }), qPrintable(h.bootProblem()));
        QVERIFY(h.tap(QStringLiteral("btn1")));
        h.advance(20);
        h.resize({ 1920, 1080 });
        h.advance(20);
        auto* view = dynamic_cast<doubles::WebViewDouble*>(linksPage(h)->opener()->webView());
        QVERIFY(view && view->isShown());
        QCOMPARE(view->loads(), (QStringList { link("link1"), link("link1") }));
        QCOMPARE(view->viewport(), QRectF(0, 0, 1920, 1080 - bandOf(h).foot));
        QCOMPARE(h.netProbe().probes().size(), 1);
    }

    void leavingThePageClosesItsWebView()
    {
        Harness h;
        h.netProbe().setReachable(link("link2"), true);
        QVERIFY2(openLinks(h, { 1080, 1920 }), qPrintable(h.bootProblem()));
        QVERIFY(h.tap(QStringLiteral("btn2")));
        h.advance(20);
        QVERIFY(closeBand(h) && anyWebViewShown(h));
        h.key(stage::KeyEvent::Key::Back); // the course goes to the menu
        QCOMPARE(h.player()->clipPage(), pageid::Menu);
        // At once, while the links page still fades out beneath the menu.
        QVERIFY(!closeBand(h));
        QVERIFY(!anyWebViewShown(h));
        h.advance(300);
        QVERIFY(!closeBand(h));
        QVERIFY(h.tap(QStringLiteral("chapt1"))); // the menu takes taps again
    }

    void aProbeAnswerAfterThePageWasLeftOpensNothing_data()
    {
        QTest::addColumn<bool>("reachable");
        QTest::addColumn<QString>("next");
        QTest::addColumn<double>("answerMs");
        QTest::newRow("reachable, while the page still fades out") << true << pageid::Menu << 100.0;
        QTest::newRow("reachable, after the page was dropped") << true << pageid::Menu << 1000.0;
        QTest::newRow("unreachable, while the page still fades out")
            << false << pageid::Menu << 100.0;
        QTest::newRow("reachable, the same page loaded anew") << true << pageid::Links << 100.0;
    }
    void aProbeAnswerAfterThePageWasLeftOpensNothing()
    {
        QFETCH(bool, reachable);
        QFETCH(QString, next);
        QFETCH(double, answerMs);
        Harness h;
        h.netProbe().setReachable(link("link1"), reachable);
        h.netProbe().setDelayMs(link("link1"), answerMs);
        QVERIFY2(openLinks(h, { 1080, 1920 }), qPrintable(h.bootProblem()));
        auto* leftPage = linksPage(h);
        QVERIFY(h.tap(QStringLiteral("btn1")));
        h.jump(next);
        h.advance(answerMs + 20);
        QVERIFY(!closeBand(h));
        QVERIFY(!anyWebViewShown(h));
        if (next == pageid::Links) {
            // The new links page is untouched: no notice, its own opener idle.
            QVERIFY(linksPage(h) != leftPage);
            QVERIFY(!partOf(h, "noWeb").visible());
        }
        h.advance(1000);
        QVERIFY(!closeBand(h));
        QVERIFY(!anyWebViewShown(h));
    }
};

QTEST_MAIN(TestLinks)
#include "tst_links.moc"
