/*
 * Lays out the three focus page designs on small fixture symbols and compares positions, sizes and
 * font sizes with figures worked out beforehand. A slot gets its page through page(), which places
 * it, sets the bars and arranges it; to test a new screen or state, the slot changes the bars or a
 * field such as cuesDone or evaluated and calls arrange() again. Nothing moves until that call, so
 * the order matters. The page's blocks are then found by child name or through its members, and
 * many expected values are computed from the measured height of a text, which depends on the font.
 */
#include "FocusFixtures.h"

#include "EditorField.h"
#include "FocusInfoPage.h"
#include "FocusQuestionPage.h"
#include "FocusSelectionPage.h"
#include "FocusTextBlock.h"
#include "TwoButtonChoice.h"

#include "display/Shape.h"
#include "numbers.h"

#include <QTest>

using namespace course::focus;
using focusfix::applyBars;
using focusfix::arrange;
using focusfix::Bars;

// Lets Bars travel as a column of test data, in addColumn<Bars>() and QFETCH.
Q_DECLARE_METATYPE(Bars)

namespace {
/// Equal to a tenth of a pixel: the layout examples give their figures to one decimal.
bool near(double a, double b)
{
    // QCOMPARE on doubles allows for almost no difference, so figures rounded for writing go
    // through here: 90.13 matches 676 x 80 / 600 = 90.1333.
    return std::abs(a - b) < 0.05;
}

// Null for a page without steps. The page owns the container and a layout builds the steps again,
// so fetch it anew after each arrange() rather than keep the pointer.
stage::Container* steps(const FocusInfoPage& p)
{
    return p.child<stage::Container>(QStringLiteral("txt_")).get();
}

// Counts the steps by their own visible flag. The page must have steps, as the container is used
// unchecked.
int shownSteps(const FocusInfoPage& p)
{
    int n = 0;
    for (const auto& b : steps(p)->children())
        n += b->visible() ? 1 : 0;
    return n;
}

// Counts k from 0, so the step of field _txt_1 is k = 0. The size is read from the box's default
// format, where a shrink shows up as a smaller font.
int stepSize(const FocusInfoPage& p, int k)
{
    auto* block = dynamic_cast<stage::Container*>(steps(p)->getChildAt(k).get());
    return focusfix::mainBox(*block)->defaultFormat().size;
}
} // namespace

// The layouts of the focus designs on fixture artwork of known sizes, with the bars of the
// layout examples: selection page, info page and question page, portrait and landscape.
class TestFocusLayout : public QObject {
    Q_OBJECT

    std::unique_ptr<Harness> h;

    template <class P> std::shared_ptr<P> page(const char* symbol, const Bars& bars)
    {
        // The bars come before arrange(), since the layout is computed from them. Tests that turn
        // or resize the screen later repeat these last two calls in the same order.
        auto p = focusfix::place(*h, std::make_shared<P>(QString::fromLatin1(symbol)));
        applyBars(*h, bars);
        arrange(*p);
        return p;
    }

private slots:
    void init()
    {
        h = std::make_unique<Harness>();
        // The fixtures are loaded into a course that has booted and settled on a page, and before
        // a test asks page() for one of their symbols.
        QVERIFY2(h->boot(), qPrintable(h->bootProblem()));
        QVERIFY(h->jump("20100"));
        h->advance(800);
        focusfix::loadFixtures();
    }
    void cleanup() { h.reset(); }

    // ---- Selection page ----

    void selectionPortraitIsOneColumn()
    {
        auto p = page<FocusSelectionPage>("FixSelection", focusfix::Portrait720);
        auto* b1 = p->getChildByName("btn1").get();
        // The width is the screen's less two margins, 720 - 2 x 22 = 676, and the height follows
        // from the artwork's proportions.
        QCOMPARE(b1->width(), 676.0);
        QVERIFY(near(b1->height(), 90.13));
        // Equal buttons stand 118 apart from the second one on, so btn9 is at 237 + 7 x 118 =
        // 1063.
        const double ys[] = { 119.18, 237, 355, 473, 591, 709, 827, 945, 1063 };
        for (int n = 1; n <= 9; ++n) {
            auto* b = p->getChildByName(QStringLiteral("btn%1").arg(n)).get();
            QCOMPARE(b->x(), 22.0);
            QVERIFY2(near(b->y(), ys[n - 1]),
                qPrintable(QStringLiteral("btn%1 at %2").arg(n).arg(b->y())));
        }
    }

    void selectionLandscapeIsTwoColumnsHalfARowApart()
    {
        auto p = page<FocusSelectionPage>("FixSelection", focusfix::Landscape1280);
        auto* b1 = p->getChildByName("btn1").get();
        // Two columns share the width between the margins: (1280 - 2 x 35) / 2 = 605. The second
        // one starts at 35 + 605 = 640.
        QCOMPARE(b1->width(), 605.0);
        QVERIFY(near(b1->height(), 80.67));
        // The first five buttons go left and the other four right. btn6 at 167 stands about midway
        // between btn1 at 114.44 and btn2 at 219.
        const double left[] = { 114.44, 219, 324, 429, 534 };
        const double right[] = { 167, 272, 377, 482 };
        for (int n = 1; n <= 9; ++n) {
            auto* b = p->getChildByName(QStringLiteral("btn%1").arg(n)).get();
            QCOMPARE(b->x(), n <= 5 ? 35.0 : 640.0);
            QVERIFY2(std::abs(b->y() - (n <= 5 ? left[n - 1] : right[n - 6])) < 0.01,
                qPrintable(QStringLiteral("btn%1 at %2").arg(n).arg(b->y())));
        }
    }

    void selectionSquareScreenIsPortrait()
    {
        // With width equal to height the single column applies: btn6 stays at the left margin of
        // 30 and btn9 is the lowest. In two columns btn9 would end up above btn5.
        auto p = page<FocusSelectionPage>("FixSelection", { 900, 900, 90, 80, 30, 0.8 });
        QCOMPARE(p->getChildByName("btn6")->x(), 30.0);
        QVERIFY(p->getChildByName("btn9")->y() > p->getChildByName("btn5")->y());
    }

    void selectionOtherProportionsMoveTheRowsBelow()
    {
        auto p = page<FocusSelectionPage>("FixSelectionMixed", focusfix::Portrait720);
        auto* b3 = p->getChildByName("btn3").get();
        QCOMPARE(b3->width(), 676.0);
        QVERIFY(near(b3->height(), 135.2)); // 600 x 120 at the width of btn1
        // btn4 starts below btn3's own height, 45 pixels lower than with equal buttons.
        QCOMPARE(p->getChildByName("btn4")->y(), 518.0);
    }

    void selectionRotationMovesTheSecondColumn()
    {
        // Turning there and back on the same page shows that a layout does not build on the
        // positions left by the one before: btn7 goes from the right column to the left and
        // returns to the same place.
        auto p = page<FocusSelectionPage>("FixSelection", focusfix::Landscape1280);
        applyBars(*h, focusfix::Portrait720);
        arrange(*p);
        QCOMPARE(p->getChildByName("btn7")->x(), 22.0);
        applyBars(*h, focusfix::Landscape1280);
        arrange(*p);
        QCOMPARE(p->getChildByName("btn7")->x(), 640.0);
        QVERIFY(std::abs(p->getChildByName("btn7")->y() - 272) < 0.01);
    }

    // ---- Info page ----

    void infoPortraitExample()
    {
        auto p = page<FocusInfoPage>("FixInfo4", focusfix::Portrait720);
        auto* number = p->getChildByName("pageNumb").get();
        QCOMPARE(number->height(), 72.75);
        // The clip is placed by its right edge's margin, 720 - 22 = 698. With its height of 72.75
        // it leaves the content the room from 183 down to 1111.
        QCOMPARE(QPointF(number->x(), number->y()), QPointF(698, 1184));
        auto* pict = p->getChildByName("pict").get();
        QCOMPARE(
            QRectF(pict->x(), pict->y(), pict->width(), pict->height()), QRectF(22, 183, 676, 507));
        // The text starts one margin below the picture, 183 + 507 + 22 = 712, and wraps one margin
        // short of the picture's width, 676 - 22 = 654.
        QCOMPARE(QPointF(p->txt->x(), p->txt->y()), QPointF(22, 712));
        QCOMPARE(p->txt->width(), 654.0);
        QCOMPARE(focusfix::mainBox(*p->txt)->defaultFormat().size, 15); // 17 x 0.9
        QCOMPARE(focusfix::mainBox(*p->txt)->defaultFormat().font, QStringLiteral("Roboto"));
        QCOMPARE(focusfix::mainBox(*p->txt)->defaultFormat().leading, -3);
        stage::Container* c = steps(*p);
        QCOMPARE(QPointF(c->x(), c->y()), QPointF(22, 712 + p->txt->height()));
        // Plenty of room: the gap is capped at half the size 15, 7, above each step.
        std::uint32_t y = 7;
        for (const auto& b : c->children()) {
            QCOMPARE(b->y(), double(y));
            y = stage::toU32(y + b->height() + 7);
        }
        // No cue has been reached yet, so the steps are laid out but hidden. The editor fields
        // they were built from stay hidden for good.
        QCOMPARE(shownSteps(*p), 0);
        QVERIFY(!p->getChildByName("_txt")->visible());
        QVERIFY(!p->getChildByName("_txt_4")->visible());
    }

    void infoLandscapeShrinksTheStepsIntoTheColumn()
    {
        auto p = page<FocusInfoPage>("FixInfo3Long", focusfix::Landscape1280);
        auto* pict = p->getChildByName("pict").get();
        QCOMPARE(
            QRectF(pict->x(), pict->y(), pict->width(), pict->height()), QRectF(35, 180, 600, 400));
        // In landscape the column starts half a margin right of the picture, 35 + 600 + 17.5 =
        // 652.5. Up to the right margin that leaves 592.5, cut to 592.
        QCOMPARE(QPointF(p->txt->x(), p->txt->y()), QPointF(652.5, 180));
        QCOMPARE(p->txt->width(), 592.0);
        stage::TextFormat format = focusfix::mainBox(*p->txt)->defaultFormat();
        QCOMPARE(format.size, 15); // the main text keeps it
        // The steps as first stacked at size 15, before the shrink: the factor is the
        // picture's height over the main text's and theirs, however small the size comes out.
        std::uint32_t stacked = 0;
        for (int n = 1; n <= 3; ++n) {
            const QString suffix = QStringLiteral("_%1").arg(n);
            const QString text = EditorField::take(*p, QStringLiteral("_txt") + suffix).text;
            // Uses the width and format of the page's first stacking and cuts after each addition;
            // a plain sum of the heights could come out a pixel or more larger and give another
            // size.
            stacked = stage::toU32(
                stacked + FocusTextBlock::getTextField(format, 592, text, suffix)->height());
        }
        const int size = stepSize(*p, 0);
        // If the main text and the stacked steps were 600 high together, the size would be 15 x
        // 400 / 600 = 10. The cut goes downwards, so the steps don't come out larger than the
        // factor allows.
        QCOMPARE(size, int(stage::toU32(15 * 400 / (p->txt->height() + stacked))));
        QVERIFY(size < 15);
        stage::Container* c = steps(*p);
        QVERIFY(c->y() + c->height() <= 580.0 + 1e-6); // never below the picture's foot
    }

    void infoPortraitWithNoRoomKeepsALegibleStepSize()
    {
        auto p = page<FocusInfoPage>("FixInfoNoRoom", focusfix::Portrait720);
        // The main text alone fills the room under the picture: the shrink factor is zero or
        // negative, and the steps keep the smallest legible size instead of a wrapped one.
        QVERIFY(p->txt->height() > 928 - 507 - 22);
        for (int k = 0; k < 4; ++k)
            QCOMPARE(stepSize(*p, k), FocusInfoPage::MinStepSize);
    }

    void infoPortraitStepsShortOfTheBottomMarginKeepTheirSize()
    {
        // Measure the stacked steps on a tall screen, then pick a screen on which they fit
        // under the main text but not with the bottom margin: a first gap below zero with a
        // shrink factor of one or more.
        auto p = page<FocusInfoPage>("FixInfo4", focusfix::Portrait720);
        // Summed with a cut after each step, as the layout stacks them.
        double stacked = 0;
        for (const auto& b : steps(*p)->children())
            stacked = std::floor(stacked + b->height());
        const double txtH = p->txt->height();
        // Taking off the picture, the text and two margins leaves the steps 12 less than they
        // need, up to rounding, so the first gap is negative. With one margin instead of two they
        // have about 10 to spare, which keeps the factor at one or more.
        const double AH = std::ceil(stacked - 12 + 507 + txtH + 2 * 22);
        Bars bars = focusfix::Portrait720;
        // Adds back what stands above the content, 183, and below it, 97 for the foot and 72.75
        // for the page number.
        bars.H = AH + 183 + 97 + 72.75;
        applyBars(*h, bars);
        arrange(*p);
        // The screen changed in height alone, so the text must wrap as before; otherwise the room
        // worked out above would no longer hold.
        QCOMPARE(p->txt->height(), txtH);
        QVERIFY2(stepSize(*p, 0) >= 15, qPrintable(QString::number(stepSize(*p, 0))));
        // Built again, not scaled: the steps stay stacked and end within the bottom margin.
        stage::Container* c = steps(*p);
        QCOMPARE(c->scaleX(), 1.0);
        QVERIFY(c->y() + c->height() <= 183 + AH + 22 + 1e-6);
    }

    void infoMissingPartsReadAsEmpty()
    {
        auto p = page<FocusInfoPage>("FixInfoIncomplete", focusfix::Portrait720);
        // The step count holds although the second step's field is missing: its block is still
        // built, with an empty text, so cues and steps stay in line.
        QCOMPARE(p->steps(), 2u);
        stage::Container* c = steps(*p);
        QCOMPARE(c->numChildren(), 2);
        auto* second = dynamic_cast<stage::Container*>(c->getChildAt(1).get());
        QCOMPARE(focusfix::mainBox(*second)->text(), QString());
        QCOMPARE(p->txt->x(), 22.0); // no picture: the text starts at the top margin
        QCOMPARE(p->txt->y(), 183.0 + 22);
    }

    void infoNarrowScreenKeepsAPositiveWrapWidth()
    {
        auto p = page<FocusInfoPage>("FixInfo4", { 40, 900, 91.5, 97.2, 22, 0.9 });
        // 40 - 3 x 22 = -26 would be the wrap width; it is held at 1 instead.
        QCOMPARE(focusfix::mainBox(*p->txt)->boxWidth(), 1.0);
        QVERIFY(p->txt->width() < 200);
    }

    void contentKeepsClearOfAStripWiderThanTheMargin_data()
    {
        QTest::addColumn<bool>("question");
        QTest::addColumn<Bars>("bars");
        QTest::addColumn<QRectF>("picture");
        QTest::addColumn<double>("textW");
        Bars portrait = focusfix::Portrait720, landscape = focusfix::Landscape1280;
        portrait.strip = 60; // a twelfth of the width, as the portrait strip is
        landscape.strip = 60;
        // Portrait: the strip's left edge plus a margin stands for the screen's right edge.
        QTest::newRow("info portrait") << false << portrait << QRectF(22, 183, 638, 478.5) << 616.0;
        QTest::newRow("question portrait")
            << true << portrait << QRectF(22, 183, 638, 319) << 616.0;
        // Landscape: the picture is capped at half the screen anyway; the column narrows.
        QTest::newRow("info landscape") << false << landscape << QRectF(35, 180, 600, 400) << 567.0;
    }

    void contentKeepsClearOfAStripWiderThanTheMargin()
    {
        QFETCH(bool, question);
        QFETCH(Bars, bars);
        QFETCH(QRectF, picture);
        QFETCH(double, textW);
        std::shared_ptr<course::CoursePage> p;
        stage::Container* text = nullptr;
        if (question) {
            auto q = page<FocusQuestionPage>("FixQuestion", bars);
            text = q->quest.get();
            // The page is kept in p beyond this block; text is a bare pointer into it and would
            // dangle without that.
            p = q;
        } else {
            auto i = page<FocusInfoPage>(bars.W > bars.H ? "FixInfo3Long" : "FixInfo4", bars);
            text = i->txt.get();
            p = i;
        }
        auto* pict = p->getChildByName("pict").get();
        QCOMPARE(QRectF(pict->x(), pict->y(), pict->width(), pict->height()), picture);
        QCOMPARE(text->width(), textW);
        // These two hold whatever figures a data row gives: neither picture nor text may reach
        // under the strip.
        QVERIFY(pict->x() + pict->width() <= bars.W - bars.strip);
        QVERIFY(text->x() + text->width() <= bars.W - bars.strip);
    }

    void infoWithoutStepsHasNoContainer()
    {
        auto p = page<FocusInfoPage>("FixInfo0", focusfix::Portrait720);
        QCOMPARE(p->steps(), 0u);
        // The container is left out altogether, not made empty, so code that uses it has to allow
        // for null.
        QVERIFY(!steps(*p));
        QVERIFY(p->txt);
    }

    void infoRepeatedLayoutsAreTheSame()
    {
        auto p = page<FocusInfoPage>("FixInfo3Long", focusfix::Landscape1280);
        const int size = stepSize(*p, 0);
        // Measured in the page's coordinates, so a scaled container would show up as well as a
        // moved one.
        const QRectF box = steps(*p)->getBounds(p.get());
        arrange(*p);
        QCOMPARE(stepSize(*p, 0), size); // a layout after a shrink starts from the editor size
        QCOMPARE(steps(*p)->getBounds(p.get()), box);
        // A layout must replace the blocks of the last one. If it just added new ones, the names
        // would be found four times.
        int named = 0;
        for (const auto& c : p->children())
            named += (c->name() == "txt" || c->name() == "txt_") ? 1 : 0;
        QCOMPARE(named, 2);
    }

    void infoRelayoutShowsTheStepsReached()
    {
        auto p = page<FocusInfoPage>("FixInfo4", focusfix::Portrait720);
        // cuesDone is what a layout goes by, so a page that is arranged again in the middle of its
        // narration keeps the steps already shown.
        p->cuesDone = 2;
        arrange(*p);
        QCOMPARE(shownSteps(*p), 2);
        QVERIFY(steps(*p)->getChildAt(0)->visible());
        QVERIFY(!steps(*p)->getChildAt(2)->visible());
        p->cuesDone = 9; // more cues than steps: every step, no more
        arrange(*p);
        QCOMPARE(shownSteps(*p), 4);
    }

    void lineSpacingIsCappedAtHalfTheSize_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("gap");
        QTest::addColumn<int>("spacing");
        // The cap is half the size, cut to a whole number: 15 gives 7, 13 gives 6. A smaller gap
        // is used as it is.
        QTest::newRow("size 15 caps 8 at 7") << 15 << 8 << 7;
        QTest::newRow("size 16 caps at 8") << 16 << 24 << 8;
        QTest::newRow("size 13 caps at 6") << 13 << 24 << 6;
        QTest::newRow("a gap under the cap stays") << 15 << 3 << 3;
    }
    void lineSpacingIsCappedAtHalfTheSize()
    {
        QFETCH(int, size);
        QFETCH(int, gap);
        QFETCH(int, spacing);
        // A bare container of shapes is enough, as the spacing depends on heights and a format,
        // not on a page.
        stage::Container c;
        for (double h : { 40.5, 60.3, 20.2 }) {
            auto block = std::make_shared<stage::Shape>();
            block->addRect(QRectF(0, 0, 100, h), stage::solid(Qt::gray));
            c.addChild(block);
        }
        stage::TextFormat f;
        f.size = size;
        FocusInfoPage::setLineSpacing(c, gap, f);
        // The first step also stands one gap below the main text; each sum is cut.
        const double s = spacing;
        QCOMPARE(c.getChildAt(0)->y(), s);
        QCOMPARE(c.getChildAt(1)->y(), std::floor(s + 40.5 + s));
        QCOMPARE(c.getChildAt(2)->y(), std::floor(std::floor(s + 40.5 + s) + 60.3 + s));
    }

    // ---- Question page ----

    void questionPortraitExample()
    {
        auto p = page<FocusQuestionPage>("FixQuestion", focusfix::Portrait720);
        auto* pict = p->getChildByName("pict").get();
        QCOMPARE(
            QRectF(pict->x(), pict->y(), pict->width(), pict->height()), QRectF(22, 183, 676, 338));
        // 183 + 338 + 22 = 543, one margin below the picture, as on the info page.
        QCOMPARE(QPointF(p->quest->x(), p->quest->y()), QPointF(22, 543));
        QCOMPARE(p->quest->name(), QStringLiteral("Question"));
        auto* w = p->getChildByName("action").get();
        QCOMPARE(w->width(), 436.0);
        QVERIFY(near(w->height(), 145.33));
        QCOMPARE(QPointF(w->x(), w->y()), QPointF(22, 543 + p->quest->height()));
        // Feedback: a plain piece, then a labelled piece with its text on the label's row.
        QCOMPARE(p->feedb->numChildren(), 3);
        // The feedback is laid out before the answer but hidden, so its pieces can be measured
        // here.
        QVERIFY(!p->feedb->visible());
        const double qh = p->quest->height();
        // The gap shrinks as the question grows: a question 62 high gives (262 - 62) / 4 = 50. The
        // cut drops the fraction.
        const std::int32_t gap = stage::toI32((928 - 183 - 338 - qh - 100 - 3 * 15) / 4);
        auto plain = p->feedb->getChildAt(0), label = p->feedb->getChildAt(1),
             text = p->feedb->getChildAt(2);
        QCOMPARE(QPointF(plain->x(), plain->y()), QPointF(0, 0));
        // Positions are relative to the feedback block, whose first piece stands at its origin.
        const double rowY = stage::toI32(plain->height() + gap);
        QCOMPARE(QPointF(label->x(), label->y()), QPointF(0, rowY));
        // The label's own height serves as the space after it: a label 80 wide and 20 high puts
        // the text at 100, and the text takes the 554 that remain of 654.
        QCOMPARE(QPointF(text->x(), text->y()),
            QPointF(stage::toI32(label->width() + label->height()), rowY));
        QCOMPARE(text->width(), 654.0 - text->x());
    }

    void questionEditorFieldsNeverShow_data()
    {
        QTest::addColumn<QString>("symbol");
        QTest::newRow("whole artwork") << QStringLiteral("FixQuestion");
        QTest::newRow("artwork without its answer widget") << QStringLiteral("FixQuestionNoAction");
    }
    void questionEditorFieldsNeverShow()
    {
        QFETCH(QString, symbol);
        // The second symbol checks that the fields are hidden even when the page has no widget to
        // lay out.
        auto p = page<FocusQuestionPage>(qPrintable(symbol), focusfix::Portrait720);
        for (const char* field : { "_quest", "_feedb" })
            QVERIFY2(!p->getChildByName(QLatin1String(field))->visible(), field);
    }

    void questionAnswerShrinksTheWidgetAndShowsTheFeedback()
    {
        auto p = page<FocusQuestionPage>("FixQuestion", focusfix::Portrait720);
        auto* w = dynamic_cast<TwoButtonChoice*>(p->getChildByName("action").get());
        w->singleChoice(*std::make_unique<stage::Event>("click")); // no button: no choice
        // The layout reads this flag, so it has to be set before arrange() for the widget to
        // shrink and the feedback to show.
        p->evaluated = true;
        arrange(*p);
        // Three quarters of the size before the answer: 436 x 0.75 = 327.
        QCOMPARE(w->width(), 327.0);
        QVERIFY(near(w->height(), 109));
        QCOMPARE(QPointF(p->feedb->x(), p->feedb->y()), QPointF(22, w->y() + w->height()));
        QVERIFY(p->feedb->visible());
        QVERIFY(p->feedb->y() + p->feedb->height() <= 183 + 928); // no push-up here
        // A shape behind the question's text belongs to the push-up alone. Here the feedback ends
        // above 183 + 928 = 1111, so the first child must not be one.
        QVERIFY(!dynamic_cast<stage::Shape*>(p->quest->getChildAt(0).get()));
    }

    void questionLandscapePutsLabelsOnTheirOwnRow()
    {
        auto p = page<FocusQuestionPage>("FixQuestionWide", focusfix::Landscape1280);
        auto* pict = p->getChildByName("pict").get();
        QCOMPARE(
            QRectF(pict->x(), pict->y(), pict->width(), pict->height()), QRectF(35, 180, 600, 400));
        QCOMPARE(QPointF(p->quest->x(), p->quest->y()), QPointF(652.5, 180));
        auto* w = p->getChildByName("action").get();
        QCOMPARE(QSizeF(w->width(), w->height()), QSizeF(420, 140));
        auto label = p->feedb->getChildAt(1), text = p->feedb->getChildAt(2);
        QCOMPARE(label->x(), 0.0);
        QCOMPARE(text->x(), 0.0);
        // Allows one pixel, as positions are cut to whole numbers.
        QVERIFY(text->y() >= label->y() + label->height() - 1);
    }

    void questionDollarKeepsTheLabelsRow()
    {
        auto p = page<FocusQuestionPage>("FixQuestionDollar", focusfix::Landscape1280);
        QCOMPARE(p->feedb->numChildren(), 3);
        // In landscape a label's text normally goes below it. Here it begins with a dollar sign,
        // which keeps it on the label's row and is taken out of the text that is shown.
        auto label = p->feedb->getChildAt(0), text = p->feedb->getChildAt(1),
             after = p->feedb->getChildAt(2);
        QCOMPARE(text->y(), label->y());
        QCOMPARE(text->x(), double(stage::toI32(label->width() + label->height())));
        auto* box = focusfix::mainBox(*dynamic_cast<stage::Container*>(text.get()));
        QVERIFY(!box->text().startsWith(u'$'));
        QCOMPARE(after->x(), text->x()); // a plain piece after a one-row label is indented
    }

    void questionFeedbackWithoutABreakLaysOutNothing()
    {
        auto p = page<FocusQuestionPage>("FixQuestionNoBreak", focusfix::Landscape1280);
        // A piece ends at its paragraph break, so a feedback without one yields no piece at all,
        // yet the block itself exists.
        QCOMPARE(p->feedb->numChildren(), 0);
    }

    void questionOverflowPushesUpAndShrinksUnderTheTitle()
    {
        auto p = page<FocusQuestionPage>("FixQuestionLong", focusfix::Landscape1280);
        p->evaluated = true;
        arrange(*p);
        auto* w = p->getChildByName("action").get();
        // The last child is drawn on top. The question's backing reaches down behind the widget
        // and would cover it otherwise.
        QCOMPARE(p->getChildIndex(w), p->numChildren() - 1); // the widget in front
        const double bottom = 180 + 400;
        // The stack is built from the bottom up: the feedback ends at the picture's foot, 580, the
        // widget stands on the feedback and the question's text on the widget.
        QVERIFY(near(p->feedb->y() + p->feedb->height(), bottom));
        QVERIFY(near(w->y() + w->height(), p->feedb->y()));
        // The question's text ends on the widget (its backing reaches further down).
        const QRectF questText = focusfix::mainBox(*p->quest)->getBounds(p.get());
        QVERIFY(near(questText.bottom(), w->y()));
        QVERIFY2(p->quest->y() > 70 - 3, qPrintable(QString::number(p->quest->y())));
        // Three quarters of 420 is 315, the width after an ordinary answer; less than that shows
        // that the push-up alone did not make enough room.
        QVERIFY(w->width() < 315); // shrunk below three quarters
        auto* backing = dynamic_cast<stage::Shape*>(p->quest->getChildAt(0).get());
        QVERIFY(backing);
        QVERIFY(near(backing->height(), 400 - p->quest->y()));
    }

    void questionRelayoutAfterTheAnswerShrinksAfresh()
    {
        auto p = page<FocusQuestionPage>("FixQuestionWide", focusfix::Landscape1280);
        p->evaluated = true;
        arrange(*p);
        // The second layout must start from the full 420 x 140 again. Shrinking what the first one
        // left would give 236.25 instead of 315.
        arrange(*p);
        auto* w = p->getChildByName("action").get();
        QCOMPARE(QSizeF(w->width(), w->height()), QSizeF(315, 105));
        int named = 0;
        for (const auto& c : p->children())
            named += (c->name() == "Question" || c->name() == "Feedback") ? 1 : 0;
        QCOMPARE(named, 2);
    }
};

QTEST_MAIN(TestFocusLayout)
#include "tst_focuslayout.moc"
