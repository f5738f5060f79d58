#include "FocusFixtures.h"

#include "AnswerMark.h"
#include "FocusInfoPage.h"
#include "FocusQuestionPage.h"
#include "FocusSelectionPage.h"
#include "TwoButtonChoice.h"

#include "AudioManager.h"
#include "CoursePlayer.h"
#include "IndexMenu.h"

#include "CourseAssets.h"
#include "SoundDouble.h"

#include "numbers.h"

#include <QImage>
#include <QJsonArray>
#include <QTest>

#include <algorithm>
#include <cmath>

using namespace course;
using namespace course::focus;

namespace {
QString audioFile(const QString& id)
{
    return contentFolder() + "/Audios/" + id + ".mp3";
}

bool arrowShown(const Harness& h)
{
    return h.player()->navigationFlag("navNEXT") && h.player()->part("navNEXT")->visible();
}

QString page(const Harness& h)
{
    return h.state()["page"].toString();
}

FocusInfoPage* infoPage(const Harness& h)
{
    return dynamic_cast<FocusInfoPage*>(h.player()->movie());
}

FocusQuestionPage* questionPage(const Harness& h)
{
    return dynamic_cast<FocusQuestionPage*>(h.player()->movie());
}

int shownSteps(const Harness& h)
{
    auto c = infoPage(h)->child<stage::Container>("txt_");
    int n = 0;
    for (const auto& b : c->children())
        n += b->visible() ? 1 : 0;
    return n;
}

QString buttonState(const Harness& h, int topic)
{
    auto* b = dynamic_cast<stage::Clip*>(h.find(QStringLiteral("btn%1").arg(topic)));
    return b ? b->currentLabel() : QString();
}

QString markOf(const Harness& h, int button)
{
    auto* w = dynamic_cast<TwoButtonChoice*>(questionPage(h)->getChildByName("action").get());
    return w->button(button)->child<AnswerMark>("mark")->currentLabel();
}

/// The relative luminance of a colour, as contrast ratios are reckoned.
double luminance(const QColor& c)
{
    auto channel
        = [](double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}

QString status(const Harness& h, const QString& target)
{
    return toText(h.player()->indexMenu()->getWorkState(target));
}
} // namespace

// A learner's roads through the focus chapter, in the harness with the sound double and the
// clock: the selection page and its states, cue-timed steps, the next arrow, the answers.
class TestFocusRoads : public QObject {
    Q_OBJECT

    std::unique_ptr<Harness> h;

    [[nodiscard]] bool boot(
        Harness::Pose pose = Harness::Pose::Android, QSize size = { 1080, 1920 })
    {
        h = std::make_unique<Harness>();
        h->setDevice(pose);
        h->setSize(size);
        if (!h->boot())
            return false;
        focusfix::ensurePageArtwork();
        h->advance(100);
        return true;
    }
    /// Jumps to a page and lets it come in; false when another page is shown then.
    [[nodiscard]] bool open(const QString& id)
    {
        if (!h->jump(id))
            return false;
        h->advance(800);
        return page(*h) == id;
    }
    /// Plays a page to the end of its narration (loaded on the next tick) and goes on by
    /// the arrow.
    void next(int narrationMs)
    {
        h->advance(narrationMs + 100);
        QVERIFY2(arrowShown(*h), qPrintable(page(*h)));
        QVERIFY(h->tap("screen.navNEXT"));
        h->advance(800);
    }
    void answer(int button) { QVERIFY(h->tap(QStringLiteral("action.btn%1").arg(button))); }

private slots:
    void cleanup() { h.reset(); }

    void firstVisitShowsEveryTopicUnknown()
    {
        QVERIFY2(boot(), qPrintable(h->bootProblem()));
        QVERIFY2(open("20000"), qPrintable(page(*h)));
        for (int n = 1; n <= 9; ++n)
            QCOMPARE(buttonState(*h, n), QStringLiteral("unknown"));
        QVERIFY(!h->player()->navigationFlag("navNEXT")); // the selection page never goes on
    }

    void topicButtonOpensItsFirstPageWithAFade()
    {
        QVERIFY2(boot(), qPrintable(h->bootProblem()));
        QVERIFY2(open("20000"), qPrintable(page(*h)));
        QVERIFY(h->tap("btn7"));
        h->advance(300); // a fade takes 0.25 s, a slide 0.75 s
        QCOMPARE(page(*h), QStringLiteral("20700"));
        QCOMPARE(h->state()["pages"].toInt(), 1);
    }

    void tapOnATopicButtonsInnerArtworkOpensThatTopic()
    {
        QVERIFY2(boot(), qPrintable(h->bootProblem()));
        QVERIFY2(open("20000"), qPrintable(page(*h)));
        focusfix::loadFixtures();
        auto p = focusfix::place(*h, std::make_shared<FocusSelectionPage>("FixSelection"));
        focusfix::arrange(*p);
        auto* inner
            = dynamic_cast<stage::Container*>(p->getChildByName("btn3").get())->getChildAt(1).get();
        h->tapAt(inner->getBounds(nullptr).center());
        h->advance(300);
        QCOMPARE(page(*h), QStringLiteral("20300"));
    }

    void openedTopicShowsIncompleteOnReturn()
    {
        QVERIFY2(boot(), qPrintable(h->bootProblem()));
        QVERIFY2(open("20000"), qPrintable(page(*h)));
        QVERIFY(h->tap("btn1"));
        h->advance(800);
        h->key(stage::KeyEvent::Key::Back);
        h->advance(800);
        QCOMPARE(page(*h), QStringLiteral("20000"));
        QCOMPARE(buttonState(*h, 1), QStringLiteral("incomplete"));
        QCOMPARE(buttonState(*h, 2), QStringLiteral("unknown"));
    }

    void answerRollsUpOnTheSelectionButton_data()
    {
        QTest::addColumn<int>("button");
        QTest::addColumn<QString>("state");
        QTest::newRow("right answer") << 2 << "completed";
        QTest::newRow("wrong answer") << 1 << "failed";
    }
    void answerRollsUpOnTheSelectionButton()
    {
        QFETCH(int, button);
        QFETCH(QString, state);
        QVERIFY2(boot(), qPrintable(h->bootProblem()));
        h->sound().setDefaultDurationMs(20000);
        for (const char* id : { "20400", "20405", "20410" })
            QVERIFY2(open(id), qPrintable(page(*h)));
        answer(button);
        QCOMPARE(status(*h, "20410"), state);
        QVERIFY2(open("20420"), qPrintable(page(*h)));
        QVERIFY2(open("20000"), qPrintable(page(*h)));
        QCOMPARE(buttonState(*h, 4), state);
    }

    void stepsComeOnePerCueAndStayAcrossARotation()
    {
        QVERIFY2(boot(), qPrintable(h->bootProblem()));
        h->sound().setDurationMs(audioFile("20235"), 21000); // cues 4133, 8707, 13792, 18668
        QVERIFY2(open("20235"), qPrintable(page(*h)));
        QCOMPARE(infoPage(*h)->steps(), 4u);
        QCOMPARE(shownSteps(*h), 0);
        h->advance(8500); // the narration starts on the tick after the load
        QCOMPARE(shownSteps(*h), 2);
        h->resize({ 1920, 1080 });
        QCOMPARE(shownSteps(*h), 2);
        QVERIFY(!infoPage(*h)->child<stage::Container>("txt_")->getChildAt(2)->visible());
        h->advance(5000);
        QCOMPARE(shownSteps(*h), 3);
        QVERIFY(!arrowShown(*h));
        h->advance(7000);
        QCOMPARE(shownSteps(*h), 4);
        QVERIFY(arrowShown(*h));
    }

    void pageWithoutStepsShowsItsArrowAtTheNarrationsEnd()
    {
        QVERIFY2(boot(), qPrintable(h->bootProblem()));
        h->sound().setDurationMs(audioFile("20100"), 3000);
        QVERIFY2(open("20100"), qPrintable(page(*h)));
        QVERIFY(!infoPage(*h)->getChildByName("txt_"));
        QVERIFY(!arrowShown(*h));
        QVERIFY(h->player()->navigationFlag("navNEXT")); // a swipe already goes on
        h->advance(3000);
        QVERIFY(arrowShown(*h));
    }

    void swipeGoesOnBeforeTheNarrationEnds()
    {
        QVERIFY2(boot(), qPrintable(h->bootProblem()));
        QVERIFY2(open("20100"), qPrintable(page(*h)));
        h->swipe(-1);
        h->advance(800);
        QCOMPARE(page(*h), QStringLiteral("20105"));
    }

    void keyOutsideIosStopsTheNarrationAndShowsTheArrow()
    {
        QVERIFY2(boot(), qPrintable(h->bootProblem()));
        h->sound().setDurationMs(audioFile("20925"), 20000); // cues 4551, 15418
        QVERIFY2(open("20925"), qPrintable(page(*h)));
        h->advance(5000);
        QCOMPARE(shownSteps(*h), 1);
        h->key(stage::KeyEvent::Key::Other);
        QCOMPARE(page(*h), QStringLiteral("20925"));
        QVERIFY(arrowShown(*h));
        QVERIFY(!infoPage(*h)->getChildByName("pageNumb")->visible());
        h->advance(15000);
        QCOMPARE(shownSteps(*h), 1);
    }

    void desktopRuntimeShowsTheArrowAtOnce()
    {
        QVERIFY2(boot(Harness::Pose::WindowsRuntime), qPrintable(h->bootProblem()));
        QVERIFY2(open("20125"), qPrintable(page(*h)));
        QVERIFY(arrowShown(*h));
        QCOMPARE(shownSteps(*h), 0);
    }

    void leavingMidNarrationLeavesNoArrowAndHidesThePageNumber()
    {
        QVERIFY2(boot(), qPrintable(h->bootProblem()));
        QVERIFY2(open("20100"), qPrintable(page(*h)));
        auto* old = infoPage(*h);
        h->swipe(-1);
        h->advance(100);
        QVERIFY(!old->getChildByName("pageNumb")->visible());
        QVERIFY(!arrowShown(*h));
    }

    void secondVisitStartsWithNoStep()
    {
        QVERIFY2(boot(), qPrintable(h->bootProblem()));
        QVERIFY2(open("20125"), qPrintable(page(*h)));
        h->advance(17000);
        QCOMPARE(shownSteps(*h), 2);
        QVERIFY2(open("20110"), qPrintable(page(*h)));
        QVERIFY2(open("20125"), qPrintable(page(*h)));
        QCOMPARE(shownSteps(*h), 0);
        QCOMPARE(h->state()["narration"].toString(), QStringLiteral("20125"));
    }

    void pageNumberShowsThePlaceInTheTopic_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<int>("frame");
        QTest::newRow("20100") << "20100" << 1;
        QTest::newRow("20235") << "20235" << 7;
        QTest::newRow("20330") << "20330" << 6;
        QTest::newRow("20410 (question)") << "20410" << 3;
        QTest::newRow("20925") << "20925" << 5;
    }
    void pageNumberShowsThePlaceInTheTopic()
    {
        QFETCH(QString, id);
        QFETCH(int, frame);
        QVERIFY2(boot(), qPrintable(h->bootProblem()));
        QVERIFY2(open(id), qPrintable(page(*h)));
        auto* number
            = dynamic_cast<stage::Clip*>(h->player()->movie()->getChildByName("pageNumb").get());
        QCOMPARE(number->currentFrame(), frame);
    }

    void questionWaitsForAnAnswer()
    {
        QVERIFY2(boot(), qPrintable(h->bootProblem()));
        QVERIFY2(open("20810"), qPrintable(page(*h)));
        h->advance(45000); // the page's own narration ends: nothing changes
        QVERIFY(!h->player()->navigationFlag("navNEXT"));
        h->swipe(-1);
        h->advance(800);
        QCOMPARE(page(*h), QStringLiteral("20810"));
    }

    void feedbackEndShowsTheArrowOnceTheFeedbackEnds()
    {
        QVERIFY2(boot(), qPrintable(h->bootProblem()));
        h->sound().setDurationMs(audioFile("20915"), 5000);
        QVERIFY2(open("20910"), qPrintable(page(*h)));
        h->advance(2000); // the page's narration is still playing
        QStringList heard;
        stage::Object ear;
        h->player()->movie()->addEventListener(CoursePage::AudioStop, &ear, "log",
            [&](stage::Event&) { heard << h->player()->speaker()->currentAudio(); });
        answer(2);
        QCOMPARE(h->state()["narration"].toString(), QStringLiteral("20915"));
        QCOMPARE(heard.size(), 1); // the cut narration ended, and the arrow stays hidden
        QVERIFY(!arrowShown(*h));
        QVERIFY(h->player()->navigationFlag("navNEXT")); // but a swipe goes on
        h->advance(4000);
        QVERIFY(!arrowShown(*h));
        h->advance(1500);
        QVERIFY(arrowShown(*h));
        QCOMPARE(heard.size(), 2);
    }

    void keyDuringTheFeedbackShowsTheArrowAndKeepsThePage()
    {
        QVERIFY2(boot(), qPrintable(h->bootProblem()));
        QVERIFY2(open("20115"), qPrintable(page(*h)));
        answer(1);
        h->advance(1000);
        QVERIFY(!arrowShown(*h));
        h->key(stage::KeyEvent::Key::Other);
        QCOMPARE(page(*h), QStringLiteral("20115"));
        QVERIFY(arrowShown(*h));
        QVERIFY(!questionPage(*h)->getChildByName("pageNumb")->visible());
        QVERIFY(questionPage(*h)->feedb->visible());
    }

    void desktopRuntimeShowsTheArrowRightAfterTheAnswer()
    {
        QVERIFY2(boot(Harness::Pose::WindowsRuntime), qPrintable(h->bootProblem()));
        QVERIFY2(open("20715"), qPrintable(page(*h)));
        QVERIFY(!arrowShown(*h));
        answer(2);
        QVERIFY(arrowShown(*h));
    }

    void rotationAfterTheAnswerShowsTheFeedbackAtOnce()
    {
        QVERIFY2(boot(), qPrintable(h->bootProblem()));
        QVERIFY2(open("20510"), qPrintable(page(*h)));
        answer(2);
        h->resize({ 1920, 1080 });
        auto* q = questionPage(*h);
        QVERIFY(q->feedb->visible());
        QCOMPARE(q->feedb->parent(), static_cast<stage::Container*>(q));
        QCOMPARE(markOf(*h, 2), QStringLiteral("OK"));
    }

    void answersMarkTheButtonsAndSetTheState_data()
    {
        QTest::addColumn<int>("button");
        QTest::addColumn<QString>("mark1");
        QTest::addColumn<double>("alpha1");
        QTest::addColumn<QString>("state");
        QTest::newRow("right") << 2 << "" << TwoButtonChoice::DimmedAlpha << "completed";
        QTest::newRow("wrong") << 1 << "NOK" << 1.0 << "failed";
    }
    void answersMarkTheButtonsAndSetTheState()
    {
        QFETCH(int, button);
        QFETCH(QString, mark1);
        QFETCH(double, alpha1);
        QFETCH(QString, state);
        QVERIFY2(boot(), qPrintable(h->bootProblem()));
        QVERIFY2(open("20910"), qPrintable(page(*h)));
        answer(button);
        QCOMPARE(markOf(*h, 2), QStringLiteral("OK"));
        QCOMPARE(markOf(*h, 1), mark1.isEmpty() ? QString() : mark1);
        QCOMPARE(h->find("action.btn1")->alpha(), alpha1);
        QCOMPARE(status(*h, "20910"), state);
        auto* q = questionPage(*h);
        QVERIFY(q->evaluated);
        QVERIFY(q->feedb->visible());
        QCOMPARE(dynamic_cast<stage::Clip*>(q->getChildByName("pict").get())->currentFrame(), 2);
        answer(3 - button); // a further tap does nothing
        QCOMPARE(status(*h, "20910"), state);
    }

    // On the course's own artwork, rendered: after a wrong answer the picture judges nothing
    // (no green, the colour of the right-answer tick), and after a right one the answer
    // left over, faded, still reads.
    void answeredPicturesJudgeNothingAndFadedAnswersRead_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QSize>("size");
        for (const FocusPageSpec& p : focusPages()) {
            if (p.design != Design::Question)
                continue;
            QTest::addRow("%s portrait", p.id) << p.pageId() << QSize(768, 1024);
            QTest::addRow("%s landscape", p.id) << p.pageId() << QSize(1920, 1080);
        }
    }
    void answeredPicturesJudgeNothingAndFadedAnswersRead()
    {
        QFETCH(QString, id);
        QFETCH(QSize, size);
        const int right = stage::toI32(stage::textToU32(focusPage(id)->solution));
        auto box = [&](const QString& path) {
            return h->find(path)->getBounds(nullptr).toAlignedRect().intersected(
                QRect(QPoint(0, 0), size));
        };
        QVERIFY(boot(Harness::Pose::Android, size));
        QVERIFY(open(id));
        answer(3 - right);
        h->advance(100);
        const QImage wrong = h->shot();
        int green = 0;
        const QRect pict = box("pict");
        for (int y = pict.top(); y <= pict.bottom(); ++y) {
            for (int x = pict.left(); x <= pict.right(); ++x) {
                const QColor c = wrong.pixelColor(x, y);
                green += c.green() > c.red() + 40 && c.green() > c.blue() + 40;
            }
        }
        QCOMPARE(green, 0);

        QVERIFY(boot(Harness::Pose::Android, size));
        QVERIFY(open(id));
        answer(right);
        h->advance(100);
        const QImage shot = h->shot();
        const QRect faded = box(QStringLiteral("action.btn%1").arg(3 - right));
        double lightest = 0, darkest = 1;
        for (int y = faded.top(); y <= faded.bottom(); ++y) {
            for (int x = faded.left(); x <= faded.right(); ++x) {
                const double l = luminance(shot.pixelColor(x, y));
                lightest = std::max(lightest, l);
                darkest = std::min(darkest, l);
            }
        }
        const double contrast = (lightest + 0.05) / (darkest + 0.05);
        QVERIFY2(contrast >= 4.5, qPrintable(QString::number(contrast)));
    }

    void laterRightAnswerReplacesAFailure()
    {
        QVERIFY2(boot(), qPrintable(h->bootProblem()));
        QVERIFY2(open("20810"), qPrintable(page(*h)));
        answer(1);
        QCOMPARE(status(*h, "20810"), QStringLiteral("failed"));
        QVERIFY2(open("20805"), qPrintable(page(*h)));
        QVERIFY2(open("20810"), qPrintable(page(*h)));
        QVERIFY(!questionPage(*h)->evaluated);
        answer(2);
        QCOMPARE(status(*h, "20810"), QStringLiteral("completed"));
    }

    void arrowOnAQuestionGoesOnThroughTheWidget()
    {
        QVERIFY2(boot(), qPrintable(h->bootProblem()));
        h->sound().setDurationMs(audioFile("20815"), 3000);
        QVERIFY2(open("20810"), qPrintable(page(*h)));
        answer(2);
        h->advance(3100);
        QVERIFY(h->tap("screen.navNEXT"));
        h->advance(800);
        QCOMPARE(page(*h), QStringLiteral("20820"));
    }

    void roadOfTopicEight()
    {
        QVERIFY2(boot(), qPrintable(h->bootProblem()));
        h->sound().setDefaultDurationMs(30000);
        QVERIFY2(open("20000"), qPrintable(page(*h)));
        QVERIFY(h->tap("btn8"));
        h->advance(100);
        auto* title = h->player()->chaptTitle();
        const int base = title->frameOfLabel("_20000");
        QCOMPARE(title->currentFrame(), base); // the chapter's title during the fade
        h->advance(700);
        QCOMPARE(page(*h), QStringLiteral("20800"));
        QCOMPARE(title->currentFrame(), base + 8);
        next(30000);
        QCOMPARE(page(*h), QStringLiteral("20805"));
        next(30000);
        QCOMPARE(page(*h), QStringLiteral("20810"));
        answer(2);
        next(30000);
        QCOMPARE(page(*h), QStringLiteral("20820"));
        h->advance(24000);
        QCOMPARE(shownSteps(*h), 3);
        next(7000);
        QCOMPARE(page(*h), QStringLiteral("20000"));
        QCOMPARE(buttonState(*h, 8), QStringLiteral("completed"));
        QCOMPARE(buttonState(*h, 9), QStringLiteral("unknown"));
    }

    void roadOfTopicNine()
    {
        QVERIFY2(boot(), qPrintable(h->bootProblem()));
        h->sound().setDefaultDurationMs(30000);
        QVERIFY2(open("20000"), qPrintable(page(*h)));
        QVERIFY(h->tap("btn9"));
        h->advance(800);
        QCOMPARE(page(*h), QStringLiteral("20900"));
        h->swipe(1); // back from a topic's first page: the selection page
        h->advance(800);
        QCOMPARE(page(*h), QStringLiteral("20000"));
        QVERIFY(h->tap("btn9"));
        h->advance(800);
        next(30000);
        next(30000);
        QCOMPARE(page(*h), QStringLiteral("20910"));
        answer(1);
        next(30000);
        QCOMPARE(page(*h), QStringLiteral("20920"));
        next(30000);
        QCOMPARE(page(*h), QStringLiteral("20925"));
        next(30000);
        QCOMPARE(page(*h), QStringLiteral("20000"));
        QCOMPARE(buttonState(*h, 9), QStringLiteral("failed"));
    }

    void learnerTakesEveryTopicFromTheMenu()
    {
        QVERIFY2(boot(), qPrintable(h->bootProblem()));
        QVERIFY(h->jump("00100"));
        h->advance(300);
        QVERIFY(h->tap("chapt2"));
        h->advance(800);
        QCOMPARE(page(*h), QStringLiteral("20000"));
        for (int topic = 1; topic <= 9; ++topic) {
            QVERIFY(h->tap(QStringLiteral("btn%1").arg(topic)));
            h->advance(800);
            while (page(*h) != QLatin1String("20000")) {
                const FocusPageSpec* row = focusPage(page(*h));
                QVERIFY2(row && row->topic == std::uint32_t(topic), qPrintable(page(*h)));
                if (row->design == Design::Question)
                    answer(QString::fromLatin1(row->solution).toInt());
                for (int waited = 0; !arrowShown(*h) && waited < 45000; waited += 500)
                    h->advance(500);
                QVERIFY2(arrowShown(*h), qPrintable(page(*h)));
                if (row->steps)
                    QCOMPARE(shownSteps(*h), int(row->steps));
                QVERIFY(h->tap("screen.navNEXT"));
                h->advance(800);
            }
            QCOMPARE(buttonState(*h, topic), QStringLiteral("completed"));
        }
        for (int topic = 1; topic <= 9; ++topic)
            QCOMPARE(buttonState(*h, topic), QStringLiteral("completed"));
        QCOMPARE(status(*h, "2"), QStringLiteral("completed")); // the chapter's group too
    }

    void backKeyOnATopicPageReturnsToTheSelection()
    {
        QVERIFY2(boot(), qPrintable(h->bootProblem()));
        QVERIFY2(open("20920"), qPrintable(page(*h)));
        h->key(stage::KeyEvent::Key::Back);
        h->advance(800);
        QCOMPARE(page(*h), QStringLiteral("20000"));
    }
};

QTEST_MAIN(TestFocusRoads)
#include "tst_focusroads.moc"
