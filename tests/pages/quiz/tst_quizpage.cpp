/*
 * Runs a quiz in a Harness and acts on it as a learner would, with taps, swipes, a key press and
 * resizes. Every test builds its own Harness, starts the quiz and, except where an early tap is
 * the point, advances by 300 so that the question is ready before it acts. One answer has to show
 * up in several places that must agree: the mark and counters on the page, the player's next flag,
 * and the work state kept in the index menu. Time moves in the tests only through advance(), so a
 * check placed straight after an action sees what that action did at once.
 */
#include "QuizSteps.h"

#include "NextArrow.h"
#include "PageIds.h"
#include "ShellPrinting.h"

#include "display/TextBox.h"
#include "events/InputEvents.h"

#include <QTest>

#include <algorithm>

using namespace course;
using namespace quizsteps;

namespace {
// Looks at direct children only. A lookup by name hands back a single child, so a header left
// behind by an earlier layout would show up only in a count.
int countNamed(const stage::Container& page, const QString& name)
{
    int n = 0;
    for (const auto& c : page.children())
        n += c->name() == name;
    return n;
}

// Where the mark's middle should be: on the chosen button's middle, in the page's space.
double chosenMiddle(const QuizQuestionPage& page)
{
    auto* w = page.answers();
    // choice numbers the buttons from 1, so this needs a page that has already been answered.
    auto* b = w->button(w->choice);
    // The button's y and height are in the widget's space and need its scale; the widget's own y
    // is already in the page's. With the widget at 100 and scale 0.5, a button at 40 with height
    // 60 gives 100 + 20 + 15 = 135.
    return w->y() + b->y() * w->scaleY() + b->height() * w->scaleY() / 2;
}
} // namespace

// A quiz question as the learner meets it: judged at the first tap, counted, laid out again.
class TestQuizPage : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs this after each test function and each data row, failed ones too. The random
    // source belongs to the class and not to a Harness, so one left in place would carry over into
    // the next test.
    void cleanup() { QuizAnswerChoice::setRandomSource({}); }

    void anAnswerIsJudgedAtOnce_data()
    {
        QTest::addColumn<int>("button");
        QTest::addColumn<QString>("mark");
        QTest::addColumn<WorkState>("state");
        QTest::addColumn<int>("scoreFrame");
        // Button 1 holds the right answer whatever place the shuffle gives it. The score frame is
        // one more than the points: no points is frame 1, one point is frame 2.
        QTest::newRow("the right answer") << 1 << "OK" << WorkState::Completed << 2;
        QTest::newRow("a wrong answer") << 2 << "NOK" << WorkState::Failed << 1;
        QTest::newRow("the other wrong answer") << 3 << "NOK" << WorkState::Failed << 1;
    }
    void anAnswerIsJudgedAtOnce()
    {
        QFETCH(int, button);
        QFETCH(QString, mark);
        QFETCH(WorkState, state);
        QFETCH(int, scoreFrame);
        Harness h;
        QVERIFY2(startQuiz(h), qPrintable(h.bootProblem()));
        h.advance(300);
        auto* page = question(h);
        QVERIFY(page);
        const QString id = current(h);
        // The state before the tap is pinned down first, so that the checks after it prove a
        // change and not a value that was there all along.
        QCOMPARE(h.player()->indexMenu()->getWorkState(id), WorkState::Incomplete);
        QVERIFY(!h.player()->navigationFlag("navNEXT"));
        QVERIFY(!part(*page, "feedback")->visible());

        QVERIFY(tapAnswer(h, *page, std::uint32_t(button)));
        // No advance() comes between the tap and these checks: mark, full opacity, work state,
        // score and next flag must all be in place when the tap returns.
        auto* feedback = part(*page, "feedback");
        QVERIFY(feedback->visible());
        QCOMPARE(feedback->alpha(), 1.0);
        QCOMPARE(feedback->currentLabel(), mark);
        QCOMPARE(h.player()->indexMenu()->getWorkState(id), state);
        QCOMPARE(part(*page, "scorePnts")->currentFrame(), scoreFrame);
        auto* picture = part(*page, "picture");
        QCOMPARE(picture->currentFrame(), picture->totalFrames());
        QVERIFY(h.player()->navigationFlag("navNEXT"));
        QVERIFY(h.find("screen.navNEXT")->visibleOnTree());
        QCOMPARE(page->answers()->choice, std::uint32_t(button));
        // Holds in all three rows: after a wrong tap the right button is marked as well.
        QCOMPARE(part(*page->answers()->button(1), "btn")->currentLabel(), QStringLiteral("OK"));
    }

    void withoutAnAnswerTheQuestionStaysOpen()
    {
        Harness h;
        QVERIFY2(startQuiz(h), qPrintable(h.bootProblem()));
        h.advance(300);
        const QString id = current(h);
        auto* page = question(h);
        QVERIFY(part(*page, "scorePnts")->visible()); // shown once the page is ready
        QCOMPARE(part(*page, "scorePnts")->currentFrame(), 1);
        QCOMPARE(part(*page, "questNumb")->currentFrame(), 1);
        QVERIFY(!h.tap("screen.navNEXT")); // no arrow to tap
        // swipe(-1) asks for the next page, swipe(1) for the previous one. The wait of 800 is the
        // same as after a real page change further down, so a late change would be noticed too.
        h.swipe(-1);
        h.advance(800);
        QCOMPARE(current(h), id); // nor a swipe on
        QCOMPARE(h.player()->indexMenu()->getWorkState(id), WorkState::Incomplete);
    }

    void onlyTheFirstTapCounts()
    {
        Harness h;
        QVERIFY2(startQuiz(h), qPrintable(h.bootProblem()));
        h.advance(300);
        auto* page = question(h);
        const QString id = current(h);
        // The wrong answer comes first on purpose. If a later tap counted, the right one would
        // turn the mark to OK and the score to frame 2.
        QVERIFY(tapAnswer(h, *page, 2));
        QVERIFY(tapAnswer(h, *page, 1));
        QVERIFY(tapAnswer(h, *page, 3));
        QCOMPARE(page->answers()->choice, 2u);
        QCOMPARE(part(*page, "feedback")->currentLabel(), QStringLiteral("NOK"));
        QCOMPARE(h.player()->indexMenu()->getWorkState(id), WorkState::Failed);
        QCOMPARE(h.player()->scorePoints(), 0u);
        QCOMPARE(part(*page, "scorePnts")->currentFrame(), 1);
    }

    void anAnswerBeforeThePageIsReadyShowsItsScoreWhenReady()
    {
        Harness h;
        QVERIFY2(startQuiz(h), qPrintable(h.bootProblem())); // the first question fades in
        auto* page = question(h);
        // Tapped without the usual advance(300). The score must move to its frame at once but stay
        // hidden until the page is ready, and becoming ready must not set it back.
        QVERIFY(tapAnswer(h, *page, 1));
        auto* score = part(*page, "scorePnts");
        QCOMPARE(score->currentFrame(), 2);
        QVERIFY(!score->visible());
        h.advance(300);
        QVERIFY(score->visible());
        QCOMPARE(score->currentFrame(), 2);
        QVERIFY(h.player()->navigationFlag("navNEXT"));
    }

    void aResizeAfterTheAnswerPlacesTheMarkAgain_data()
    {
        QTest::addColumn<QSize>("from");
        QTest::addColumn<QSize>("to");
        QTest::addColumn<int>("button");
        // The rows between them use each button once, and each pair of sizes must give the widget
        // a different scale, or the check on scaleBefore fails.
        QTest::newRow("portrait to landscape") << QSize(1080, 1920) << QSize(1920, 1080) << 3;
        QTest::newRow("landscape to portrait") << QSize(1920, 1080) << QSize(1080, 1920) << 2;
        QTest::newRow("small portrait to a tablet") << QSize(720, 1280) << QSize(1024, 768) << 1;
    }
    void aResizeAfterTheAnswerPlacesTheMarkAgain()
    {
        QFETCH(QSize, from);
        QFETCH(QSize, to);
        QFETCH(int, button);
        Harness h;
        h.setSize(from);
        QVERIFY2(startQuiz(h), qPrintable(h.bootProblem()));
        h.advance(300);
        auto* page = question(h);
        QVERIFY(tapAnswer(h, *page, std::uint32_t(button)));
        // The mark and the widget are fetched once and used again after the resize, so the layout
        // has to keep these objects; only the header is looked up anew.
        auto* feedback = part(*page, "feedback");
        auto* widget = page->answers();
        const double scaleBefore = widget->scaleX();
        h.resize(to);
        h.advance(50);
        QVERIFY(widget->scaleX() != scaleBefore);
        QCOMPARE(countNamed(*page, QuizQuestionPage::HeaderText), 1);
        QCOMPARE(feedback->scaleX(), widget->scaleX());
        QCOMPARE(feedback->y() + feedback->height() / 2, chosenMiddle(*page));
        const bool landscape = to.width() > to.height();
        // In landscape a quarter of the mark overlaps the widget's left edge: widget at 900, mark
        // 80 wide, x is 840 and the mark ends at 920. In portrait a fifth overlaps the right edge:
        // widget from 40 to 1040, x is 1024.
        const double x = landscape ? widget->x() - 0.75 * feedback->width()
                                   : widget->x() + widget->width() - 0.2 * feedback->width();
        QCOMPARE(feedback->x(), x);
        QCOMPARE(feedback->alpha(), 1.0);
        QCOMPARE(
            feedback->currentLabel(), button == 1 ? QStringLiteral("OK") : QStringLiteral("NOK"));
        // The question text is rebuilt, in the widget's scale, and the editor's field stays hidden.
        auto* header = page->child<stage::TextBox>(QuizQuestionPage::HeaderText).get();
        auto* txt = page->child<stage::TextBox>(QStringLiteral("_txt")).get();
        // A _txt size of 40 at widget scale 0.5 asks for a header size of 20.
        QCOMPARE(header->defaultFormat().size,
            int(stage::toU32(txt->defaultFormat().size * widget->scaleX())));
        QVERIFY(!txt->visible());
        // The rebuilt header must again be the last child, after the mark and the picture.
        QCOMPARE(page->getChildIndex(header), page->numChildren() - 1);
    }

    void theLayoutKeepsItsRules_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("pulledLeft"); // a picture narrower than the room beside it
        QTest::newRow("phone, portrait") << QSize(1080, 1920) << false;
        QTest::newRow("small phone, portrait") << QSize(720, 1280) << false;
        QTest::newRow("tablet, portrait") << QSize(768, 1024) << false;
        QTest::newRow("wide screen") << QSize(1920, 1080) << false;
        QTest::newRow("tablet, landscape") << QSize(1024, 768) << false;
        QTest::newRow("very wide screen: the widget moves up to the picture")
            << QSize(2560, 1080) << true;
    }
    void theLayoutKeepsItsRules()
    {
        QFETCH(QSize, size);
        QFETCH(bool, pulledLeft);
        Harness h;
        h.setSize(size);
        QVERIFY2(startQuiz(h), qPrintable(h.bootProblem()));
        h.advance(300);
        auto* page = question(h);
        QVERIFY(page);
        const double W = size.width(), H = size.height();
        const double head = h.player()->headShape()->height();
        const double foot = h.player()->footShape()->height();
        // The page margin is taken from the chapter title's x as a whole number, and the checks
        // below measure from it.
        const double m = stage::toU32(h.player()->chaptTitle()->x());
        auto *questNumb = part(*page, "questNumb"), *scorePnts = part(*page, "scorePnts");
        auto* picture = part(*page, "picture");
        auto* widget = page->answers();
        QCOMPARE(questNumb->height(), 0.75 * foot);
        QCOMPARE(scorePnts->height(), 0.75 * foot);
        QCOMPARE(QPointF(questNumb->x(), questNumb->y()), QPointF(W - m, H - foot));
        QCOMPARE(QPointF(scorePnts->x(), scorePnts->y()), QPointF(m, H - foot));
        // The widget ends one counter height above the foot bar. With H 1920 and a foot of 100 the
        // counters are 75 high, so its lower edge is at 1745.
        QCOMPARE(widget->y() + widget->height(), H - foot - questNumb->height());
        QCOMPARE(picture->x(), m);
        const double pictureRight = picture->x() + picture->width();
        if (W > H) {
            // The mark that the answer puts beside the chosen button, three quarters of its
            // width left of the widget, stays off the picture; the answers stay half a margin
            // clear of the next strip.
            const double gap = std::max(m, 0.75 * part(*page, "feedback")->width());
            // With a margin of 40 and a mark 80 wide the gap is max(40, 60) = 60. The upper bound
            // holds in every landscape row, so no wider space may stay open between picture and
            // widget.
            QVERIFY(widget->x() - pictureRight >= gap - 0.01);
            QVERIFY(widget->x() - pictureRight < gap + 1);
            // The right edge is the nearer of two limits. With W 1920, m 40 and a strip of 100 it
            // is min(1880, 1800) = 1800; a strip narrower than half the margin leaves the plain
            // margin in force.
            const double strip = h.player()->nextArrow()->stripWidth();
            if (pulledLeft)
                QCOMPARE(widget->x(), pictureRight + gap);
            else
                QCOMPARE(widget->x() + widget->width(), std::min(W - m, W - strip - m / 2));
        } else {
            QCOMPARE(widget->x(), m);
            QCOMPARE(picture->y() + picture->height(), widget->y());
        }
        QCOMPARE(countNamed(*page, QuizQuestionPage::HeaderText), 1);
        const int s = page->headText()->defaultFormat().size;
        // Half a font size stays free under the head bar: a bar of 100 and size 40 need y of at
        // least 120. Dividing by 2.0 keeps the half of an odd size.
        QVERIFY(page->headText()->y() >= head + s / 2.0 - 0.01);
        QVERIFY(page->headText()->x() + page->headText()->width() <= W - m + 0.5);
    }

    void aKeyPressHidesTheCountersUntilThePageIsLeft()
    {
        Harness h;
        QVERIFY2(startQuiz(h), qPrintable(h.bootProblem()));
        h.advance(300);
        auto* page = question(h);
        h.key(stage::KeyEvent::Key::Other);
        QVERIFY(!part(*page, "questNumb")->visible());
        QVERIFY(!part(*page, "scorePnts")->visible());
        QVERIFY(tapAnswer(h, *page, 1)); // answering still works
        // The resize lays the page out again, which must move the counters without making them
        // visible.
        h.resize({ 1920, 1080 });
        h.advance(50);
        QVERIFY(!part(*page, "questNumb")->visible());
        QVERIFY(!part(*page, "scorePnts")->visible());
        QCOMPARE(part(*page, "feedback")->currentLabel(), QStringLiteral("OK"));
    }

    void aPageSlidingOutTakesNoAnswer()
    {
        Harness h;
        QVERIFY2(startQuiz(h), qPrintable(h.bootProblem()));
        h.advance(300);
        QVERIFY(tapAnswer(h, *question(h), 1));
        const QString first = current(h);
        QVERIFY(h.tap("screen.navNEXT"));
        h.advance(800);
        const QString second = current(h);
        QVERIFY(second != first);
        // Shared ownership keeps the second question alive once the player shows another page, so
        // it can still be inspected and tapped below.
        const std::shared_ptr<stage::DisplayObject> leaving
            = h.player()->movie()->shared_from_this();
        h.swipe(1); // back to the first question, unanswered on this showing
        QCOMPARE(current(h), first);
        h.advance(300); // the second question is half way out to the right
        auto* old = dynamic_cast<QuizQuestionPage*>(leaving.get());
        // A parent and a point within the width show that the old button is still there to be hit.
        // Without that the tap would miss and the checks below would pass for nothing.
        QVERIFY(old && old->parent());
        const QPointF p = old->answers()->button(1)->getBounds(nullptr).center();
        QVERIFY(p.x() > 0 && p.x() < 1080);
        h.tapAt(p);
        h.advance(800);
        // The first question keeps Completed from its earlier showing, yet the next flag is off: a
        // new showing has to be answered again.
        QVERIFY(!h.player()->navigationFlag("navNEXT"));
        QCOMPARE(h.player()->indexMenu()->getWorkState(first), WorkState::Completed);
        QCOMPARE(h.player()->indexMenu()->getWorkState(second), WorkState::Incomplete);
        QVERIFY(!part(*question(h), "feedback")->visible());
    }

    void anAnswerFromAPageThatIsNoLongerShownIsIgnored()
    {
        Harness h;
        QVERIFY2(startQuiz(h), qPrintable(h.bootProblem()));
        h.advance(300);
        auto leaving
            = std::dynamic_pointer_cast<QuizQuestionPage>(h.player()->movie()->shared_from_this());
        const QString quizEntry = current(h);
        QVERIFY(h.tap("screen.navHOME")); // the menu fades in over the question
        // The answer is raised by hand instead of by a tap, with choice set before the signal so
        // that a listener finds it in place. It must change neither the menu now shown nor the
        // entry the page belonged to.
        leaving->answers()->choice = 1;
        leaving->answers()->signal(QuizAnswerChoice::Selected);
        QCOMPARE(current(h), QStringLiteral("00100"));
        QVERIFY(!h.player()->navigationFlag("navNEXT"));
        QCOMPARE(h.player()->indexMenu()->getWorkState(pageid::Menu), WorkState::Completed);
        QCOMPARE(h.player()->indexMenu()->getWorkState(quizEntry), WorkState::Incomplete);
        QVERIFY(!part(*leaving, "feedback")->visible());
    }
};

// The class with Q_OBJECT is declared in a .cpp, so its moc output is included below, after the
// full declaration; without it the test would not link.
QTEST_MAIN(TestQuizPage)
#include "tst_quizpage.moc"
