/*
 * Boots the course in a Harness, moves it to a page, lets time pass and compares the geometry,
 * flags and page that result with expected numbers. A test sets device and size before the boot,
 * because the bars are laid out from them, and advances after a jump, because the buttons stay
 * locked until the page turn is over. Input goes in through tap, swipe, press and key, and its
 * effect is read from the player or from the JSON state. StageSize and the page registry belong to
 * the whole process, so what one test puts there can be met by the next.
 */
#include "Harness.h"
#include "RecordingPage.h"

#include "CoursePlayer.h"
#include "IndexMenu.h"
#include "NextArrow.h"
#include "PageIds.h"
#include "StageSize.h"

#include "display/Stage.h"
#include "render/Renderer.h"

#include "Near.h"
#include <QJsonObject>

#include <QPainter>
#include <QTest>

using namespace course;

namespace {
// An A-Z page with its preamble overlay open: Back must close the overlay and nothing else.
class OverlayPage : public course::CoursePage, public course::InfoOverlayHost {
public:
    // The counter belongs to the caller and is only pointed to, so it has to live as long as the
    // page can still receive hideInfo.
    explicit OverlayPage(int* hides)
        : course::CoursePage(QStringLiteral("TestPage"))
        , m_hides(hides)
    {
        // The child is found by its name, so the string matters. hideInfo only counts and leaves
        // this child in place, which means the overlay still counts as open after the call.
        auto overlay = std::make_shared<stage::Clip>();
        overlay->setName(QStringLiteral("InfoOverlay"));
        addChild(overlay);
    }
    void hideInfo(stage::Event&) override { ++*m_hides; }

private:
    int* m_hides;
};

// Takes a fresh snapshot of the button flags on every call, so a result kept in a variable does
// not follow later changes. A name that is not in the object reads as false.
QJsonObject nav(Harness& h)
{
    return h.state()["nav"].toObject();
}
} // namespace

// The bars laid out for the screen, the chapter rules of the controls, and the taps, swipes
// and keys that turn into jumps.
class TestBars : public QObject {
    Q_OBJECT
private slots:
    // The head bar is a fraction of the height: 768 / 10 = 76.8 and 1080 / 8 = 135 in landscape, a
    // 13th or, on the wide screen, a 14th in portrait. The landscape foot bars are a ninth of the
    // height, 1080 / 9 = 120.
    void workedBarSizes_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<double>("head");
        QTest::addColumn<double>("foot");
        QTest::addColumn<double>("buttonWidth"); // 0: not checked
        QTest::addColumn<double>("margin"); // the title's x; -1: not checked
        QTest::addColumn<double>("strip"); // -1: not checked
        QTest::newRow("1024x768 landscape")
            << QSize(1024, 768) << 76.8 << 768 / 9.0 << 0.0 << -1.0 << -1.0;
        QTest::newRow("1920x1080 wide landscape")
            << QSize(1920, 1080) << 135.0 << 120.0 << 0.0 << -1.0 << -1.0;
        // The portrait numbers follow from the width: a button is a sixth (768 / 6 = 128), the
        // strip a twelfth (768 / 12 = 64) and the title's margin a 32nd rounded to whole pixels,
        // so 1080 / 32 = 33.75 gives 34 and 900 / 32 = 28.125 gives 28.
        QTest::newRow("768x1024 portrait")
            << QSize(768, 1024) << 1024 / 13.0 << -1.0 << 128.0 << 24.0 << 64.0;
        QTest::newRow("1080x1920 wide portrait")
            << QSize(1080, 1920) << 1920 / 14.0 << -1.0 << 180.0 << 34.0 << 90.0;
        QTest::newRow("square is portrait, not wide")
            << QSize(900, 900) << 900 / 13.0 << -1.0 << 150.0 << 28.0 << 75.0;
    }
    void workedBarSizes()
    {
        QFETCH(QSize, size);
        QFETCH(double, head);
        QFETCH(double, foot);
        QFETCH(double, buttonWidth);
        QFETCH(double, margin);
        QFETCH(double, strip);
        Harness h;
        h.setSize(size);
        QVERIFY2(h.boot(), qPrintable(h.bootProblem()));
        h.jump("00100");
        h.advance(300);
        CoursePlayer* p = h.player();
        COMPARE_NEAR(p->headShape()->height(), head, 1e-6);
        // The measured height is kept, because the checks below need it in the portrait rows too,
        // where the table gives no number for it.
        const double footH = p->footShape()->height();
        if (foot > 0)
            COMPARE_NEAR(footH, foot, 1e-6);
        QCOMPARE(p->footShape()->y(), size.height() - footH);
        QCOMPARE(p->footShape()->width(), double(size.width()));
        // Six buttons on the foot bar's line, equal gaps and half gaps at both ends.
        double left = p->part("navHOME")->x(), sum = 0, lastRight = 0;
        // The names have to stand in their order from left to right: lastRight ends up as the
        // right edge of the last one, which is compared with the screen's edge below.
        for (const char* b : { "navHOME", "navQUIZ", "navFOCU", "navHIST", "navLINK", "navINFO" }) {
            auto* button = p->part(b);
            COMPARE_NEAR(button->y(), p->footShape()->y(), 1e-6);
            COMPARE_NEAR(button->height(), footH, 1e-6);
            if (buttonWidth > 0)
                COMPARE_NEAR(button->width(), buttonWidth, 1e-6);
            sum += button->width();
            lastRight = button->x() + button->width();
        }
        // Five whole gaps between six buttons and a half gap at each end make six gaps, hence the
        // division by 6. At 768 pixels with buttons of 128 the sum is 768 and the gap 0, so the
        // first button starts at 0 and the last ends at 768.
        const double gap = (size.width() - sum) / 6;
        COMPARE_NEAR(left, gap / 2, 1e-6);
        COMPARE_NEAR(size.width() - lastRight, gap / 2, 1e-6);
        if (margin >= 0)
            QCOMPARE(p->chaptTitle()->x(), margin);
        // The icon mirrors the title: with the title at x = 24 on a screen 768 wide, the icon's
        // origin is at 744. Both carry the same scale, so they shrink and grow together.
        COMPARE_NEAR(p->chaptIcon()->x(), (size.width() - p->chaptTitle()->x()), 1e-6);
        QCOMPARE(p->chaptIcon()->scaleX(), p->chaptTitle()->scaleX());
        if (strip >= 0) {
            // The strip's width is that of the touch area inside the arrow clip, a child with its
            // own name, and not that of the clip itself.
            auto hit = p->nextArrow()->getChildByName("navNEXT");
            COMPARE_NEAR(hit->width(), strip, 1e-6);
        }
        // The clip's origin is the corner where the head bar's lower edge meets the right edge of
        // the screen, so its contents extend from there.
        QCOMPARE(p->nextArrow()->x(), double(size.width()));
        QCOMPARE(p->nextArrow()->y(), p->headShape()->height());
    }

    // Three poses with seven sizes give 21 rows, named like "ios7 320x39". The heights 39, 40 and
    // 41 differ by one pixel to catch a limit that is off by one, 1x1 is the smallest display
    // possible, and 20x320 is narrow instead of low.
    void displaysSmallerThanTheBarsKeepThemOnScreen_data()
    {
        QTest::addColumn<QString>("pose");
        QTest::addColumn<QSize>("size");
        for (const char* pose : { "ios7", "ios10", "android" }) {
            for (const QSize size : { QSize(320, 39), QSize(320, 30), QSize(30, 20), QSize(1, 1),
                     QSize(320, 40), QSize(320, 41), QSize(20, 320) })
                QTest::newRow(qPrintable(
                    QStringLiteral("%1 %2x%3").arg(pose).arg(size.width()).arg(size.height())))
                    << pose << size;
        }
    }
    void displaysSmallerThanTheBarsKeepThemOnScreen()
    {
        QFETCH(QString, pose);
        QFETCH(QSize, size);
        StageSize::screenT = 0; // kept for the process once set: each pose starts afresh
        Harness h;
        h.setDevice(*Harness::poseNamed(pose));
        h.setSize(size);
        QVERIFY2(h.boot(), qPrintable(h.bootProblem()));
        h.jump("00100"); // the menu shows every bar
        h.advance(800);
        // The usable height never exceeds the display, inset or not.
        QVERIFY(StageSize::screenH + StageSize::screenT >= std::uint32_t(size.height())
            || StageSize::screenH == 0);
        // The comparison is unsigned, so a usable height that had fallen below zero would turn up
        // here as a huge number and fail.
        QVERIFY(StageSize::screenH <= std::uint32_t(size.height()));
        // A display no higher than the inset is all status bar: the bars then lie, with no
        // height, at the inset's lower edge.
        const QRectF display(
            0, 0, size.width(), std::max<double>(size.height(), StageSize::screenT));
        // The two bars, the outermost buttons and the strip are the parts that lie at the edges,
        // so they are the first to leave the display when the layout runs out of room.
        for (const char* name : { "headShape", "footShape", "navHOME", "navINFO", "navNEXT" }) {
            const QRectF box = h.player()->part(QLatin1String(name))->getBounds(nullptr);
            // Within the display, give or take a rounding; a zero box at its edge is fine.
            const QRectF grown = display.adjusted(-0.5, -0.5, 0.5, 0.5);
            // The corners are tested one by one because QRectF::contains refuses a rectangle
            // without width or height, and a bar squeezed to zero height is a valid result here.
            QVERIFY2(grown.contains(box.topLeft()) && grown.contains(box.bottomRight()),
                qPrintable(QStringLiteral("%1 at %2,%3 %4x%5")
                               .arg(name)
                               .arg(box.x())
                               .arg(box.y())
                               .arg(box.width())
                               .arg(box.height())));
        }
    }

    void eachBarIsOneImage()
    {
        // A frame of a page turn repaints the bars with the pages: each part is then one blit
        // of its image, not its shapes filled and outlined again.
        Harness h;
        QVERIFY2(h.boot(), qPrintable(h.bootProblem()));
        h.jump(pageid::Menu);
        h.advance(300);
        QImage image(h.stage().width(), h.stage().height(), QImage::Format_ARGB32_Premultiplied);
        QPainter p(&image);
        for (const char* name : { "headShape", "footShape", "chaptTitle", "chaptIcon", "navHOME",
                 "navQUIZ", "navFOCU", "navHIST", "navLINK", "navINFO" }) {
            stage::DisplayObject* part = h.player()->part(name);
            QVERIFY2(part && part->visible(), name);
            // Each part gets a renderer of its own and is drawn twice: the first pass may have to
            // build the image, the second must find it ready. The statistics read below are those
            // of the second pass, where one blit and no rebuilding is expected.
            stage::Renderer r;
            r.render(p, *part, image.rect());
            r.render(p, *part, image.rect());
            QVERIFY2(
                r.lastStats().direct == 0 && r.lastStats().rebuilt == 0 && r.lastStats().blits == 1,
                name);
        }
    }

    void titleMeasuredAtFrameOneOnEveryFrame()
    {
        Harness h;
        h.setSize({ 768, 1024 });
        QVERIFY2(h.boot(), qPrintable(h.bootProblem()));
        // This page's title stands on a later frame than the first, which the check below makes
        // sure of. Without that, the comparison of the two scales would prove nothing.
        h.jump("20900");
        h.advance(300);
        auto* title = h.player()->chaptTitle();
        QVERIFY(title->currentFrame() > 1);
        QVERIFY(title->width() <= 768 - 2 * 24 + 1e-6); // never wider than the screen allows
        // The scale is remembered from one chapter and compared after a jump to another: all
        // frames share one scale, so the title does not change size between chapters.
        const double sx = title->scaleX();
        h.jump("00100");
        h.advance(300);
        QCOMPARE(title->scaleX(), sx);
    }

    // Each row lists only the flags that must be off; all others in the state must be on. The
    // focus question has just navNEXT in its list, for example, so navPREV is expected to be on
    // there.
    void pageFreeByPageKind_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QStringList>("off");
        QTest::newRow("menu") << "00100" << QStringList { "navHOME", "navPREV", "navNEXT" };
        QTest::newRow("history") << "10000" << QStringList { "navHIST", "navPREV", "navNEXT" };
        QTest::newRow("focus selection")
            << "20000" << QStringList { "navFOCU", "navPREV", "navNEXT" };
        QTest::newRow("focus question before its answer") << "20115" << QStringList { "navNEXT" };
        QTest::newRow("A-Z") << "30000" << QStringList { "navLINK", "navPREV", "navNEXT" };
        QTest::newRow("score page") << "45000" << QStringList { "navPREV", "navNEXT" };
        QTest::newRow("links") << "50000" << QStringList { "navINFO", "navPREV", "navNEXT" };
        QTest::newRow("imprint") << "50105" << QStringList { "navINFO", "navNEXT" };
    }
    void pageFreeByPageKind()
    {
        QFETCH(QString, page);
        QFETCH(QStringList, off);
        Harness h;
        QVERIFY2(h.boot(), qPrintable(h.bootProblem()));
        h.jump(page);
        // No time has passed since the jump, so the page turn is still running and these buttons
        // must be off, whatever the page allows later.
        for (const QString f : { "navHOME", "navQUIZ", "navINFO" })
            QVERIFY2(!nav(h)[f].toBool(), "locked during the transition");
        h.advance(800);
        const QJsonObject flags = nav(h);
        // The loop goes over the flags in the state and not over the list, so it also catches a
        // flag that is on or off against the table. A flag added to the state later has to be on
        // in every row or be listed.
        for (auto it = flags.begin(); it != flags.end(); ++it)
            QVERIFY2(
                it.value().toBool() == !off.contains(it.key()), qPrintable(page + " " + it.key()));
    }

    void disabledButtonsAreDimmedAndTakeNoTaps()
    {
        Harness h;
        QVERIFY2(h.boot(), qPrintable(h.bootProblem()));
        h.jump("00100");
        h.advance(300);
        auto* home = dynamic_cast<stage::Clip*>(h.player()->part("navHOME"));
        QVERIFY(home->visible());
        QCOMPARE(home->alpha(), 0.35);
        QCOMPARE(home->currentFrame(), 2);
        // tap returns true because a visible part was found, not because the part reacted. The
        // dimmed button is still visible, so only the unchanged page shows that the tap had no
        // effect.
        QVERIFY(h.tap("screen.navHOME"));
        h.advance(300);
        QCOMPARE(h.player()->clipPage(), QStringLiteral("00100")); // nothing happened
        // navFOCU is enabled on the menu and serves as the counterpart: full opacity and frame 1,
        // where the disabled button has 0.35 and frame 2.
        auto* quiz = dynamic_cast<stage::Clip*>(h.player()->part("navFOCU"));
        QCOMPARE(quiz->alpha(), 1.0);
        QCOMPARE(quiz->currentFrame(), 1);
    }

    void startPageHidesTheBarsThoughButtonsAreOn()
    {
        Harness h;
        QVERIFY2(h.boot(), qPrintable(h.bootProblem()));
        h.advance(300);
        // The flag and the visibility are separate things: the button is switched on in the state
        // while its part is hidden, and a hidden part cannot be tapped.
        QVERIFY(nav(h)["navQUIZ"].toBool());
        for (const char* part :
            { "headShape", "footShape", "chaptTitle", "chaptIcon", "navQUIZ", "navHOME" })
            QVERIFY2(!h.player()->part(part)->visible(), part);
        QVERIFY(!h.tap("screen.navQUIZ"));
    }

    // navQUIZ has no row here, because its target is not one fixed page; chapterIconInTheQuiz taps
    // that button instead.
    void barButtonsLeadToTheirChapters_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("page");
        QTest::newRow("history") << "navHIST"
                                 << "10000";
        QTest::newRow("focus") << "navFOCU"
                               << "20000";
        QTest::newRow("A-Z") << "navLINK"
                             << "30000";
        QTest::newRow("links") << "navINFO"
                               << "50000";
        QTest::newRow("menu") << "navHOME"
                              << "00100";
    }
    void barButtonsLeadToTheirChapters()
    {
        QFETCH(QString, button);
        QFETCH(QString, page);
        Harness h;
        QVERIFY2(h.boot(), qPrintable(h.bootProblem()));
        h.jump("20105");
        h.advance(300);
        // Kept before the tap, so that the last check can tell that a bar button leaves this value
        // as it was.
        const QString lastPage = h.player()->lastPage();
        QVERIFY(h.tap("screen." + button));
        // The page id changes with the tap itself, before any time passes. While the page turn
        // runs, topic() holds the old page as child 0 and the new one as child 1; an x of 0 means
        // that the new one does not slide in from the side.
        QCOMPARE(h.player()->clipPage(), page);
        QCOMPARE(h.player()->buttonClicked(), button);
        QCOMPARE(h.player()->topic()->getChildAt(1)->x(), 0.0); // a fade
        QCOMPARE(h.player()->lastPage(), lastPage); // buttons go past the player's jumps
    }

    void pressAndLeaveSwapTheButtonLook()
    {
        Harness h;
        h.setDevice(Harness::Pose::LinuxDesktop);
        QVERIFY2(h.boot(), qPrintable(h.bootProblem()));
        h.jump("00100");
        h.advance(300);
        auto* focus = dynamic_cast<stage::Clip*>(h.player()->part("navFOCU"));
        // The centre in stage coordinates is taken once, before the press, so that all three
        // pointer events refer to the same spot.
        const QPointF at = focus->getBounds(nullptr).center();
        h.press(at);
        QCOMPARE(focus->currentFrame(), 2);
        h.move(at + QPointF(0, -400)); // the pointer leaves
        QCOMPARE(focus->currentFrame(), 1);
        // The release comes outside the button and must not count as a click: the page stays the
        // menu.
        h.release(at + QPointF(0, -400));
        QCOMPARE(h.player()->clipPage(), QStringLiteral("00100"));
    }

    void nextStripShowsOnlyWhenAPageSwitchesItOn()
    {
        Harness h;
        QVERIFY2(h.boot(), qPrintable(h.bootProblem()));
        h.jump("20105");
        h.advance(800);
        QVERIFY(!h.player()->nextArrow()->visible());
        QVERIFY(!h.tap("screen.navNEXT"));
        // activateNext both shows the strip and allows the step, so one call is enough to make the
        // tap work.
        h.player()->activateNext(true);
        QVERIFY(h.tap("screen.navNEXT"));
        QCOMPARE(h.player()->clipPage(), QStringLiteral("20110"));
        QVERIFY(!h.player()->nextArrow()->visible()); // every jump switches it off
        // The page turn has to end before the swipe is switched on, since navigation is locked
        // while it runs.
        h.advance(800);
        h.player()->setNavigation("navNEXT", true, false); // swipe on, strip hidden
        QVERIFY(!h.player()->nextArrow()->visible());
        // A swipe of -1 goes forward, here from 20110 to 20115. It needs only the flag, not the
        // visible strip.
        h.swipe(-1);
        QCOMPARE(h.player()->clipPage(), QStringLiteral("20115"));
    }

    void nextOnTheHistoryPageTellsThePage()
    {
        Harness h;
        QStringList log;
        QVERIFY2(h.boot(), qPrintable(h.bootProblem()));
        // The recording page has to be installed before the jump that creates page 10000. Its
        // messages arrive in the log as page id, colon and message name.
        RecordingPage::install({ "10000" }, &log);
        h.jump("10000");
        h.advance(300);
        h.player()->activateNext(true);
        QVERIFY(h.tap("screen.navNEXT"));
        QCOMPARE(h.player()->clipPage(), QStringLiteral("10000"));
        QVERIFY(log.contains("10000:NEXT_PAGE"));
        // navPREV is switched on first, so that a swipe without effect is due to the page and not
        // to a disabled direction.
        h.player()->setNavigation("navPREV", true);
        h.swipe(1); // swipes are ignored on the history page
        QCOMPARE(h.player()->clipPage(), QStringLiteral("10000"));
    }

    void chapterIconReloadsTheChapter_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("lands");
        QTest::newRow("history page reloads itself") << "10000"
                                                     << "10000";
        QTest::newRow("focus page goes to the selection") << "20105"
                                                          << "20000";
        QTest::newRow("menu reloads itself") << "00100"
                                             << "00100";
        QTest::newRow("imprint goes to the links") << "50105"
                                                   << "50000";
    }
    void chapterIconReloadsTheChapter()
    {
        QFETCH(QString, page);
        QFETCH(QString, lands);
        Harness h;
        QVERIFY2(h.boot(), qPrintable(h.bootProblem()));
        h.jump(page);
        h.advance(300);
        QVERIFY(h.tap("screen.chaptIcon"));
        QCOMPARE(h.player()->clipPage(), lands);
        // Two children mean that a page turn has begun. For the rows that land on their own page
        // this is the only sign of a reload, as the page id is the same before and after.
        QCOMPARE(h.player()->topic()->numChildren(), 2);
    }

    void chapterIconInTheQuiz()
    {
        Harness h;
        QVERIFY2(h.boot(), qPrintable(h.bootProblem()));
        h.jump("00100");
        h.advance(300);
        h.tap("screen.navQUIZ");
        h.advance(300);
        // Which question comes up is not fixed, so the test remembers the id and checks only that
        // it begins with 4.
        const QString first = h.player()->clipPage();
        h.player()->jumpNextIndex();
        h.advance(800);
        const QString second = h.player()->clipPage();
        QVERIFY(second != first && second.startsWith('4'));
        QVERIFY(h.tap("screen.chaptIcon")); // reloads the current question of the open run
        QCOMPARE(h.player()->clipPage(), second);
        QCOMPARE(h.player()->quizNumb(), 1u);
        // The run stands at question index 1 after the first step. Nine more steps lead past index
        // 9 to the score page, so a run has ten questions, counted from 0.
        for (int i = 0; i < 9; ++i) {
            h.player()->jumpNextIndex();
            h.advance(800);
        }
        QCOMPARE(h.player()->clipPage(), QStringLiteral("45000"));
        const QStringList run = h.player()->quiz().quizPool;
        QVERIFY(h.tap("screen.chaptIcon")); // on the score page: a new run
        // The counter is back at 0 and, as checked below, the run is no longer marked as done; a
        // plain reload of the score page would leave both unchanged.
        QCOMPARE(h.player()->quizNumb(), 0u);
        QVERIFY(h.player()->clipPage().startsWith('4'));
        QVERIFY(!h.player()->quiz().quizDone);
    }

    // The last column is what key() returns: true when the course has dealt with the key itself,
    // false when it leaves the key to the platform. On the start page and the menu there is
    // nothing to go back to, so the page stays.
    void backRoutingOnTouchDevices_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("lands");
        QTest::addColumn<bool>("prevented");
        QTest::newRow("start page: the platform acts") << "00010"
                                                       << "00010" << false;
        QTest::newRow("menu: the platform acts") << "00100"
                                                 << "00100" << false;
        QTest::newRow("focus page to the selection") << "20105"
                                                     << "20000" << true;
        QTest::newRow("selection to the menu") << "20000"
                                               << "00100" << true;
        QTest::newRow("history to the menu") << "10000"
                                             << "00100" << true;
        QTest::newRow("A-Z without overlay to the menu") << "30000"
                                                         << "00100" << true;
        QTest::newRow("quiz question to the menu") << "40300"
                                                   << "00100" << true;
        QTest::newRow("imprint to the links") << "50105"
                                              << "50000" << true;
        QTest::newRow("links to the menu") << "50000"
                                           << "00100" << true;
    }
    void backRoutingOnTouchDevices()
    {
        QFETCH(QString, page);
        QFETCH(QString, lands);
        QFETCH(bool, prevented);
        Harness h;
        QVERIFY2(h.boot(), qPrintable(h.bootProblem()));
        // The course is already on the start page after the boot; a jump there would test a
        // different path.
        if (page != "00010")
            h.jump(page);
        h.advance(300);
        QCOMPARE(h.key(stage::KeyEvent::Key::Back), prevented);
        QCOMPARE(h.player()->clipPage(), lands);
    }

    void backWithTheOverlayOpenOnlyClosesIt()
    {
        Harness h;
        int hides = 0;
        QVERIFY2(h.boot(), qPrintable(h.bootProblem()));
        // The registry finds a page's maker by the page id with an underscore in front. The entry
        // has to be in place before the jump, which is when the page is made.
        stage::Registry::instance().add(
            "_30000", [&hides] { return std::make_shared<OverlayPage>(&hides); });
        h.jump("30000");
        h.advance(300);
        // The Home key is sent here, and it takes the same way as Back: the course handles it and
        // asks the page to hide its overlay.
        QVERIFY(h.key(stage::KeyEvent::Key::Home));
        QCOMPARE(hides, 1);
        QCOMPARE(h.player()->clipPage(), QStringLiteral("30000"));
        QCOMPARE(h.player()->topic()->numChildren(), 1); // no reload
    }

    void backAndHomeAreNotHandledWithoutTouch()
    {
        Harness h;
        h.setDevice(Harness::Pose::WindowsRuntime);
        QVERIFY2(h.boot(), qPrintable(h.bootProblem()));
        h.jump("20105");
        h.advance(300);
        // The result false and the unchanged page belong together: without touch the key is
        // neither consumed nor acted on, though on a touch device it would lead from this page to
        // 20000.
        QVERIFY(!h.key(stage::KeyEvent::Key::Back));
        QCOMPARE(h.player()->clipPage(), QStringLiteral("20105"));
    }

    void anyKeyCutsTheNarrationShort_data()
    {
        QTest::addColumn<QString>("device");
        QTest::addColumn<QStringList>("heard");
        // The order in the list counts, since the whole log is compared: the page hears first that
        // its narration stopped and then the general stop.
        QTest::newRow("android: stop, then media stop")
            << "android" << QStringList { "20105:AUDIO_STOP", "20105:MEDIA_STOP" };
        QTest::newRow("desktop: the same")
            << "desktop" << QStringList { "20105:AUDIO_STOP", "20105:MEDIA_STOP" };
        QTest::newRow("iOS: no reaction to other keys") << "ios7" << QStringList {};
    }
    void anyKeyCutsTheNarrationShort()
    {
        QFETCH(QString, device);
        QFETCH(QStringList, heard);
        Harness h;
        QStringList log;
        h.setDevice(*Harness::poseNamed(device));
        QVERIFY2(h.boot(), qPrintable(h.bootProblem()));
        RecordingPage::install({ "20105" }, &log);
        h.jump("20105");
        h.advance(1000); // the narration plays (40 s on the sound double)
        // Makes sure that a narration is really running; otherwise there would be nothing for the
        // key to cut short.
        QCOMPARE(h.state()["narration"].toString(), QStringLiteral("20105"));
        // Drops what the page was told while it opened, so that the comparison sees only the
        // messages caused by the key.
        log.clear();
        h.key(stage::KeyEvent::Key::Other);
        QCOMPARE(log, heard);
        if (!heard.isEmpty()) {
            QCOMPARE(h.state()["narration"].toString(), QString());
            QVERIFY(nav(h)["navHOME"].toBool()); // the end of the narration frees the bars
        }
    }

    void anyKeyOnAnEntryWithoutNarrationOnlyTellsThePage()
    {
        Harness h;
        QStringList log;
        QVERIFY2(h.boot(), qPrintable(h.bootProblem()));
        RecordingPage::install({ "10000" }, &log);
        h.jump("10000");
        h.advance(300);
        // The narration's id differs from the id of the current page. That is the case under test:
        // the key then stops nothing by itself and leaves it to the page, so the narration is
        // still 10100 at the end.
        h.player()->playAudio("10100"); // the history page narrates its own sub-pages
        h.advance(100);
        log.clear();
        h.key(stage::KeyEvent::Key::Other);
        QCOMPARE(log, QStringList { "10000:MEDIA_STOP" });
        QCOMPARE(h.state()["narration"].toString(), QStringLiteral("10100"));
    }
};

// The class with Q_OBJECT is declared in a .cpp, so the moc output has to be included below it;
// without that line the program does not link.
QTEST_MAIN(TestBars)
#include "tst_bars.moc"
