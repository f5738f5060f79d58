#include "Harness.h"
#include "RecordingPage.h"

#include "AppRoot.h"
#include "CoursePlayer.h"
#include "IndexMenu.h"
#include "StageSize.h"

#include "PageIds.h"
#include "artwork/Registry.h"
#include "display/Shape.h"
#include "display/Stage.h"
#include "events/InputEvents.h"

#include <QJsonArray>
#include <QRegularExpression>
#include <QTest>

using namespace course;

namespace {
// A page that covers the screen and counts the taps it takes.
class TapPage : public CoursePage {
public:
    explicit TapPage(int* taps)
        : CoursePage(QStringLiteral("TestPage"))
        , m_taps(taps)
    {
    }

protected:
    void onSetUp() override
    {
        addChild(stage::Shape::rect(
            QRectF(0, 0, StageSize::screenW, StageSize::screenH), Qt::white, 0.5));
        addEventListener(
            stage::PointerEvent::Click, this, "tap", [this](stage::Event&) { ++*m_taps; });
    }

private:
    int* m_taps;
};
} // namespace

// The course player's start-up, its jumps and its page loading, driven as a learner would.
class TestPlayer : public QObject {
    Q_OBJECT

    static stage::DisplayObject* page(Harness& h, int i)
    {
        return h.player()->topic()->getChildAt(i).get();
    }

private slots:
    void startUpFadesInTheStartPage()
    {
        Harness h;
        QStringList log;
        QVERIFY2(h.boot(), qPrintable(h.bootProblem()));
        CoursePlayer* p = h.player();
        QCOMPARE(p->clipPage(), QStringLiteral("00010"));
        QCOMPARE(p->topic()->numChildren(), 1);
        QCOMPARE(h.state()["narration"].toString(), QString());
        // The start page fades in over 0.25 s; the bars stay hidden on it.
        QVERIFY(page(h, 0)->alpha() < 1);
        QVERIFY(!p->headShape()->visible());
        QVERIFY(!p->part("navQUIZ")->visible());
        QVERIFY(!p->navigationFlag("navQUIZ")); // freed only when the fade ends
        h.advance(250);
        QCOMPARE(page(h, 0)->alpha(), 1.0);
        QVERIFY(p->navigationFlag("navQUIZ"));
        QVERIFY(!p->navigationFlag("navHOME"));
        QCOMPARE(p->indexMenu()->currentIndex, 0);
    }

    void startButtonLeadsToTheMenuWithAFade()
    {
        Harness h;
        QVERIFY2(h.boot(), qPrintable(h.bootProblem()));
        h.advance(300);
        QVERIFY(h.tap("button"));
        QCOMPARE(h.player()->clipPage(), QStringLiteral("00100"));
        QCOMPARE(h.player()->topic()->numChildren(), 2);
        QCOMPARE(page(h, 1)->x(), 0.0); // a fade, not a slide
        h.advance(260);
        QCOMPARE(h.player()->topic()->numChildren(), 1);
        QVERIFY(h.player()->headShape()->visible());
        QCOMPARE(h.player()->lastPage(),
            QStringLiteral("00000")); // the start page jumps past the player
    }

    void nextSlidesWithinATopicAndFadesAtItsEnd()
    {
        Harness h;
        QStringList log;
        QVERIFY2(h.boot(), qPrintable(h.bootProblem()));
        h.jump("20100");
        h.advance(300);
        h.player()->jumpNextIndex();
        QCOMPARE(h.player()->clipPage(), QStringLiteral("20105"));
        QCOMPARE(page(h, 1)->x(), double(StageSize::screenW)); // comes in from the right
        h.advance(375);
        QVERIFY(page(h, 1)->x() > 0 && page(h, 1)->x() < StageSize::screenW);
        QVERIFY(page(h, 0)->x() < 0); // the old page leaves to the left
        h.advance(380);
        QCOMPARE(h.player()->topic()->numChildren(), 1);
        QCOMPARE(page(h, 0)->x(), 0.0);
        // The last page of a topic leads back to the selection page with a fade.
        h.jump("20125");
        h.advance(300);
        h.player()->jumpNextIndex();
        QCOMPARE(h.player()->clipPage(), QStringLiteral("20000"));
        QCOMPARE(page(h, 1)->x(), 0.0);
        h.advance(260);
        QCOMPARE(h.player()->topic()->numChildren(), 1);
    }

    void backOnTheFirstPageOfATopicFades()
    {
        Harness h;
        QVERIFY2(h.boot(), qPrintable(h.bootProblem()));
        h.jump("20100");
        h.advance(300);
        h.player()->jumpPrevIndex();
        QCOMPARE(h.player()->clipPage(), QStringLiteral("20000"));
        QCOMPARE(page(h, 1)->x(), 0.0);
    }

    void topicTitle_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<bool>("atOnce");
        QTest::newRow("topic opened from the selection page: after the fade") << "20000"
                                                                              << "20300" << false;
        QTest::newRow("from elsewhere: at once") << "00100"
                                                 << "20300" << true;
    }
    void topicTitle()
    {
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(bool, atOnce);
        Harness h;
        QVERIFY2(h.boot(), qPrintable(h.bootProblem()));
        h.jump(from);
        h.advance(300);
        h.jump(to);
        auto* title = h.player()->chaptTitle();
        const int topic3 = title->frameOfLabel("_20000") + 3;
        QCOMPARE(title->currentFrame(), atOnce ? topic3 : title->frameOfLabel("_20000"));
        h.advance(300);
        QCOMPARE(title->currentFrame(), topic3);
        QCOMPARE(h.player()->chaptIcon()->currentLabel(), QStringLiteral("_20000"));
    }

    void topicTappedWhileTheSelectionPageFadesInLandsOnItsTitle()
    {
        // The chapter title is set from its label, not moved on from where it stands.
        Harness h;
        QVERIFY2(h.boot(), qPrintable(h.bootProblem()));
        h.jump("20000");
        h.advance(100); // the selection page is still fading in
        h.jump("20900");
        h.advance(400);
        auto* title = h.player()->chaptTitle();
        QCOMPARE(title->currentFrame(), title->frameOfLabel("_20000") + 9);
    }

    void jumpToTheCurrentEntryReloadsItWithAFade()
    {
        Harness h;
        QVERIFY2(h.boot(), qPrintable(h.bootProblem()));
        h.jump("10000");
        h.advance(300);
        auto* before = h.player()->movie();
        h.jump("10000");
        QVERIFY(h.player()->movie() != before);
        QCOMPARE(h.player()->topic()->numChildren(), 2);
        QVERIFY(before->alpha() == 1.0 && h.player()->movie()->alpha() == 0.0);
        h.advance(250);
        QCOMPARE(h.player()->topic()->numChildren(), 1);
        // An id the index does not hold reloads the current page too.
        h.jump("00000");
        QCOMPARE(h.player()->clipPage(), QStringLiteral("10000"));
        QCOMPARE(h.player()->topic()->numChildren(), 2);
    }

    void nextFromTheLastEntryGoesToTheMenuWithASlide()
    {
        Harness h;
        QVERIFY2(h.boot(), qPrintable(h.bootProblem()));
        h.jump("50105");
        h.advance(300);
        h.player()->jumpNextIndex();
        QCOMPARE(h.player()->clipPage(), QStringLiteral("00100"));
        QCOMPARE(page(h, 1)->x(), double(StageSize::screenW));
    }

    void jumpDuringATransitionHoldsThreePages()
    {
        Harness h;
        QStringList log;
        QVERIFY2(h.boot(), qPrintable(h.bootProblem()));
        h.jump("20100");
        h.advance(300);
        RecordingPage::install({ "20105", "20110" }, &log);
        h.player()->jumpNextIndex(); // 20105 slides in
        h.advance(300);
        auto* middle = page(h, 1);
        const double middleAt = middle->x();
        QVERIFY(middleAt > 0 && middleAt < StageSize::screenW);
        h.player()->jumpNextIndex(); // 20110 starts while 20105 still slides
        QCOMPARE(h.player()->topic()->numChildren(), 3);
        // The page being left goes on from where it is, out to the left, and stays on screen
        // until it is gone; the end of its own slide does not come any more.
        h.advance(460);
        QCOMPARE(h.player()->topic()->numChildren(), 3);
        QCOMPARE(page(h, 1), middle);
        QVERIFY(middle->x() < middleAt && middle->x() > -double(StageSize::screenW));
        QVERIFY(page(h, 2)->x() > 0); // the newest still slides: not ready yet
        QVERIFY(!log.contains("20110:PAGE_READY"));
        QVERIFY(!h.player()->navigationFlag(QStringLiteral("navHOME")));
        h.advance(300); // the newest page's own slide ends
        QCOMPARE(h.player()->topic()->numChildren(), 1);
        QCOMPARE(page(h, 0)->x(), 0.0);
        QCOMPARE(log.count("20110:PAGE_READY"), 1);
        QVERIFY(h.player()->navigationFlag(QStringLiteral("navHOME")));
        h.advance(1000);
        QCOMPARE(log.count("20110:PAGE_READY"), 1);
    }

    void setUpComesBeforeTheFirstArrangeAndOnlyOnce()
    {
        Harness h;
        QStringList log;
        QVERIFY2(h.boot(), qPrintable(h.bootProblem()));
        RecordingPage::install({ "10000" }, &log);
        h.jump("10000");
        QCOMPARE(log.mid(0, 2), (QStringList { "10000:setUp", "10000:ARRANGE_STAGE" }));
        h.advance(300);
        QCOMPARE(log.count("10000:ARRANGE_STAGE"), 1);
        h.resize({ 1920, 1080 });
        QCOMPARE(log.count("10000:ARRANGE_STAGE"), 2); // a rotation: exactly one more
    }

    void everyIndexEntryShowsItsPage()
    {
        Harness h;
        QVERIFY2(h.boot(), qPrintable(h.bootProblem()));
        const QJsonArray index = h.state()["index"].toArray();
        int pages = 0;
        for (const QJsonValue& v : index) {
            const QJsonObject e = v.toObject();
            if (e["type"].toString() == "group")
                continue;
            const QString target = e["target"].toString();
            h.jump(target);
            h.advance(800);
            const QJsonObject s = h.state();
            QCOMPARE(s["page"].toString(), target);
            QCOMPARE(s["pages"].toInt(), 1);
            // Its own class and artwork: a page id no chapter entered, or a symbol the artwork
            // lacks, shows the marked box of the artwork library.
            QVERIFY2(
                stage::Registry::instance().has(pageid::className(target)), qPrintable(target));
            for (const QJsonValue& t : s["texts"].toArray())
                QVERIFY2(!t.toString().startsWith(QLatin1String("Artwork error")),
                    qPrintable(target + ": " + t.toString()));
            ++pages;
        }
        QCOMPARE(pages, 68);
    }

    void aPageOnItsWayOutTakesNoTaps()
    {
        // During a slide the old page is still in sight; a tap on it must not reach it, for it
        // would answer for the entry that is now current.
        Harness h;
        h.setSize({ 1000, 600 });
        QVERIFY2(h.boot(), qPrintable(h.bootProblem()));
        int leavingTaps = 0, comingTaps = 0;
        stage::Registry::instance().add(pageid::className(pageid::Links),
            [&leavingTaps] { return std::make_shared<TapPage>(&leavingTaps); });
        stage::Registry::instance().add(pageid::className(pageid::Imprint),
            [&comingTaps] { return std::make_shared<TapPage>(&comingTaps); });
        h.jump(pageid::Links);
        h.advance(800);
        h.tapAt({ 500, 300 });
        QCOMPARE(leavingTaps, 1);
        h.player()->jumpNextIndex(); // slides the imprint in from the right
        h.advance(150);
        const stage::DisplayObject* leaving = h.player()->topic()->getChildAt(0).get();
        const double onlyOld = leaving->x() + 1000 - 50; // still the old page, not yet the new
        QVERIFY(onlyOld < h.player()->movie()->x());
        h.tapAt({ onlyOld, 300 });
        QCOMPARE(leavingTaps, 1);
        h.tapAt({ h.player()->movie()->x() + 20, 300 });
        QCOMPARE(comingTaps, 1); // the page coming in takes them at once
        h.advance(800);
        h.tapAt({ 500, 300 });
        QCOMPARE(comingTaps, 2);
    }

    void aJumpToAGroupIdIsLoggedAndChangesNothing_data()
    {
        QTest::addColumn<QString>("id");
        QTest::newRow("focus topic group") << "201";
        QTest::newRow("chapter group") << "4";
        QTest::newRow("unknown id") << "99999";
        QTest::newRow("empty id") << "";
    }
    void aJumpToAGroupIdIsLoggedAndChangesNothing()
    {
        // A group is in the index but has no page: a caller that names one is told so in the
        // log, and the learner stays where they are, as after an id the index does not hold.
        QFETCH(QString, id);
        Harness h;
        QVERIFY2(h.boot(), qPrintable(h.bootProblem()));
        h.jump("20105");
        h.advance(800);
        const QJsonObject before = h.state();
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("staying on")));
        h.jump(id);
        h.advance(800);
        const QJsonObject after = h.state();
        QCOMPARE(h.player()->clipPage(), QStringLiteral("20105"));
        QCOMPARE(after["entry"], before["entry"]);
        QCOMPARE(after["index"], before["index"]);
        QCOMPARE(after["nav"], before["nav"]);
        QCOMPARE(after["pages"].toInt(), 1);
        for (const QJsonValue& text : after["texts"].toArray())
            QVERIFY2(!text.toString().contains("Artwork error"), qPrintable(text.toString()));
    }

    void rotationSendsExactlyOneArrangeAndKeepsTheSteadyForm()
    {
        Harness h;
        h.setSize({ 768, 1024 });
        QVERIFY2(h.boot(), qPrintable(h.bootProblem()));
        int arranges = 0;
        stage::Object counter;
        h.player()->addEventListener(
            CoursePage::ArrangeStage, &counter, "n", [&](stage::Event&) { ++arranges; });
        h.resize({ 1024, 768 });
        QCOMPARE(arranges, 1);
        QCOMPARE(StageSize::screenW, 1024u);
        QCOMPARE(StageSize::screenH, 768u);
        QCOMPARE(h.root()->crop()->scaleX(), 1024.0);
        QCOMPARE(h.root()->crop()->scaleY(), 768.0);
        QCOMPARE(h.player()->scaleX(), 1.0);
    }

    void iosInsetBand_data()
    {
        QTest::addColumn<QString>("device");
        QTest::addColumn<uint>("inset");
        QTest::newRow("android") << "android" << 0u;
        QTest::newRow("iOS 6 has no inset") << "ios6" << 0u;
        QTest::newRow("iOS 7") << "ios7" << 40u;
        QTest::newRow("iOS 10") << "ios10" << 40u;
    }
    void iosInsetBand()
    {
        QFETCH(QString, device);
        QFETCH(uint, inset);
        StageSize::screenT = 0; // class-wide: a fresh run starts at 0
        Harness h;
        h.setDevice(*Harness::poseNamed(device));
        h.setSize({ 768, 1024 });
        QVERIFY2(h.boot(), qPrintable(h.bootProblem()));
        QCOMPARE(StageSize::screenT, inset);
        QCOMPARE(StageSize::screenH, 1024u - inset);
        QCOMPARE(h.player()->y(), double(inset));
        QCOMPARE(bool(h.root()->iOS7()), inset > 0);
        if (inset) {
            QCOMPARE(h.root()->iOS7()->getBounds(nullptr), QRectF(0, 0, 768, 40));
            QCOMPARE(h.shot().pixelColor(10, 10), QColor(Qt::black));
        }
        h.resize({ 1024, 768 });
        QCOMPARE(StageSize::screenH, 768u - inset);
        if (inset)
            QCOMPARE(h.root()->iOS7()->getBounds(nullptr), QRectF(0, 0, 1024, 40));
        StageSize::screenT = 0;
    }

    void cropHidesPagesOutsideTheScreen()
    {
        Harness h;
        h.setSize({ 400, 700 });
        QVERIFY2(h.boot(), qPrintable(h.bootProblem()));
        h.jump("20100");
        h.advance(300);
        h.player()->jumpNextIndex();
        h.advance(100); // the new page still lies mostly right of the screen
        const QImage shot = h.shot();
        QCOMPARE(shot.size(), QSize(400, 700));
        QVERIFY(h.player()->getBounds(nullptr).right() > 400); // content beyond the edge is clipped
    }
};

QTEST_MAIN(TestPlayer)
#include "tst_player.moc"
