/*
 * Checks a two-button answer widget on a headless stage by tapping it at real stage points and
 * reading back its choice, frames, mark labels, transparency and events. Each test gets its own
 * booted harness and a new widget, so no choice or mark carries over. Taps set the choice,
 * inactive() freezes it, and rightAnswer() then compares it with the solution and sets marks and
 * dimming. Button numbers start at 1, and a choice of 0 means that nothing has been tapped.
 */
#include "FocusFixtures.h"

#include "AnswerMark.h"
#include "TwoButtonChoice.h"

#include "display/Stage.h"

#include <QTest>

using namespace course::focus;

namespace {
/// Counts one signal on an object.
struct Counter : stage::Object {
    int count = 0;
    void listen(stage::Object& o, const QString& type)
    {
        // The handler captures this, so a counter has to stay alive and in place for as long as
        // the widget may send the event.
        o.addEventListener(type, this, type.toStdString(), [this](stage::Event&) { ++count; });
    }
};

// Hands back a bare pointer that owns nothing: use it only while the button still holds its mark.
AnswerMark* markOf(TwoButtonChoice& w, int n)
{
    return w.button(n)->child<AnswerMark>(QStringLiteral("mark")).get();
}
} // namespace

// The focus answer widget: choosing by tap, judging with its marks and dimming, going on.
class TestTwoButtonChoice : public QObject {
    Q_OBJECT

    std::unique_ptr<Harness> h;
    std::shared_ptr<TwoButtonChoice> widget;

    void tapButton(int n)
    {
        // The middle of the button's face: the tap lands on its inner artwork.
        const QRectF box = widget->button(n)->getBounds(nullptr);
        // A quarter of the width right of the centre: a box from x 100 to 300 is tapped at x 250,
        // at mid height.
        h->tapAt(box.center() + QPointF(box.width() / 4, 0));
    }

private slots:
    void init()
    {
        h = std::make_unique<Harness>();
        // A failed check returns from init() here, leaving the widget empty; Qt Test then skips
        // the test function but still runs cleanup().
        QVERIFY2(h->boot(), qPrintable(h->bootProblem()));
        focusfix::loadFixtures();
        widget = std::make_shared<TwoButtonChoice>(QStringLiteral("FixChoice"));
        widget->setPosition(100, 300);
        h->stage().addChild(widget);
    }
    void cleanup()
    {
        // The test's own reference goes first, so it never outlives the stage that the widget was
        // added to.
        widget.reset();
        h.reset();
    }

    void startsOpenWithUnmarkedButtons()
    {
        QCOMPARE(widget->choice, 0u);
        QCOMPARE(widget->button(1)->currentFrame(), 1);
        QCOMPARE(markOf(*widget, 1)->currentFrame(), 1);
        QCOMPARE(markOf(*widget, 2)->currentFrame(), 1);
    }

    void tapOnInnerArtworkChoosesItsButton_data()
    {
        QTest::addColumn<int>("button");
        QTest::newRow("first") << 1;
        QTest::newRow("second") << 2;
    }
    void tapOnInnerArtworkChoosesItsButton()
    {
        QFETCH(int, button);
        Counter selected;
        selected.listen(*widget, TwoButtonChoice::Selected);
        tapButton(button);
        QCOMPARE(widget->choice, std::uint32_t(button));
        QCOMPARE(widget->button(button)->currentFrame(), 2);
        // 3 - button names the other button: 1 gives 2 and 2 gives 1. It must stay on its
        // unselected frame 1.
        QCOMPARE(widget->button(3 - button)->currentFrame(), 1);
        QCOMPARE(selected.count, 1);
    }

    void tapOnTheMarkPicksTheMarksButton()
    {
        const QRectF mark = markOf(*widget, 2)->getBounds(nullptr);
        h->tapAt(mark.center());
        QCOMPARE(widget->choice, 2u);
    }

    void latestTapIsTheChoice()
    {
        Counter selected;
        selected.listen(*widget, TwoButtonChoice::Selected);
        tapButton(1);
        tapButton(2);
        QCOMPARE(widget->button(1)->currentFrame(), 1);
        QCOMPARE(widget->button(2)->currentFrame(), 2);
        QCOMPARE(widget->choice, 2u);
        QCOMPARE(selected.count, 2);
    }

    void tapAfterInactiveChangesNothing()
    {
        Counter selected;
        selected.listen(*widget, TwoButtonChoice::Selected);
        // The first tap gives the widget a choice to keep, so the test can tell a frozen choice
        // from a cleared one.
        tapButton(1);
        widget->inactive();
        tapButton(2);
        QCOMPARE(widget->choice, 1u);
        QCOMPARE(widget->button(1)->currentFrame(), 2);
        QCOMPARE(widget->button(2)->currentFrame(), 1);
        QCOMPARE(selected.count, 1);
    }

    // A right choice dims the other button and leaves it unmarked. A wrong or absent choice marks
    // both buttons and dims neither: solution 1 with button 2 tapped gives OK, NOK, both alphas
    // 1.0 and false.
    void rightAnswerMarksAndDims_data()
    {
        QTest::addColumn<std::uint32_t>("solution");
        QTest::addColumn<int>("tap"); // 0: no tap
        QTest::addColumn<QString>("mark1");
        QTest::addColumn<QString>("mark2");
        QTest::addColumn<double>("alpha1");
        QTest::addColumn<double>("alpha2");
        QTest::addColumn<bool>("right");
        QTest::newRow("solution 1 chosen") << 1u << 1 << "OK"
                                           << "" << 1.0 << TwoButtonChoice::DimmedAlpha << true;
        QTest::newRow("solution 1, 2 chosen") << 1u << 2 << "OK"
                                              << "NOK" << 1.0 << 1.0 << false;
        QTest::newRow("solution 1, nothing chosen") << 1u << 0 << "OK"
                                                    << "NOK" << 1.0 << 1.0 << false;
        QTest::newRow("solution 2 chosen") << 2u << 2 << ""
                                           << "OK" << TwoButtonChoice::DimmedAlpha << 1.0 << true;
        QTest::newRow("solution 2, 1 chosen") << 2u << 1 << "NOK"
                                              << "OK" << 1.0 << 1.0 << false;
        QTest::newRow("another solution marks nothing") << 3u << 1 << ""
                                                        << "" << 1.0 << 1.0 << false;
    }
    void rightAnswerMarksAndDims()
    {
        QFETCH(std::uint32_t, solution);
        QFETCH(int, tap);
        QFETCH(QString, mark1);
        QFETCH(QString, mark2);
        QFETCH(double, alpha1);
        QFETCH(double, alpha2);
        QFETCH(bool, right);
        if (tap)
            tapButton(tap);
        widget->inactive();
        QCOMPARE(widget->rightAnswer(solution), right);
        QCOMPARE(markOf(*widget, 1)->currentLabel(), mark1.isEmpty() ? QString() : mark1);
        QCOMPARE(markOf(*widget, 2)->currentLabel(), mark2.isEmpty() ? QString() : mark2);
        // QCOMPARE compares doubles with a small relative tolerance, so the alpha need not match
        // to the last bit.
        QCOMPARE(widget->button(1)->alpha(), alpha1);
        QCOMPARE(widget->button(2)->alpha(), alpha2);
    }

    void okIsSentBeforeNok()
    {
        QStringList order;
        stage::Object listener;
        for (int n = 1; n <= 2; ++n) {
            // Listening on both buttons for both types records the full sequence; n is copied into
            // each handler because the loop variable is gone when events arrive.
            for (const QString& type : { AnswerMark::Ok, AnswerMark::Nok })
                widget->button(n)->addEventListener(
                    type, &listener, type.toStdString(), [&order, n](stage::Event& e) {
                        order << QStringLiteral("%1:%2").arg(n).arg(e.type());
                    });
        }
        tapButton(1);
        widget->rightAnswer(2);
        // Button 2 comes first although its number is higher, so the order follows the verdict and
        // not the button number.
        QCOMPARE(order, (QStringList { "2:OK", "1:NOK" }));
    }

    void markStaysAcrossItsButtonsFrames()
    {
        tapButton(2);
        widget->rightAnswer(2);
        widget->button(2)->gotoAndStop(1);
        widget->button(2)->gotoAndStop(2);
        QCOMPARE(markOf(*widget, 2)->currentLabel(), QStringLiteral("OK"));
    }

    void evalActionAsksToGoOnWithOrWithoutAChoice()
    {
        Counter next;
        next.listen(*widget, course::CoursePage::NextPage);
        // Called once before a tap and once after, so a total of 2 shows that neither call was
        // held back.
        widget->evalAction();
        tapButton(1);
        widget->evalAction();
        QCOMPARE(next.count, 2);
    }
};

QTEST_MAIN(TestTwoButtonChoice)
#include "tst_twobuttonchoice.moc"
