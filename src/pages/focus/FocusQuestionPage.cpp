#include "FocusQuestionPage.h"

#include "DesktopRuntime.h"
#include "EditorField.h"
#include "FitRules.h"
#include "FocusBand.h"
#include "FocusTextBlock.h"
#include "TwoButtonChoice.h"

#include "CoursePlayer.h"
#include "IndexMenu.h"
#include "Proportional.h"
#include "StageSize.h"

#include "display/Shape.h"
#include "numbers.h"

#include <algorithm>

namespace course::focus {

namespace {
const QString QuestionBlock = QStringLiteral("Question");
const QString FeedbackBlock = QStringLiteral("Feedback");
const QString Picture = QStringLiteral("pict");
const QString PageNumber = QStringLiteral("pageNumb");
const QString Widget = QStringLiteral("action");

QString currentField(CoursePlayer* main, const char* field)
{
    return main->indexMenu()->getCurrentProperty(QLatin1String(field)).value_or(QString());
}
} // namespace

FocusQuestionPage::FocusQuestionPage(const QString& symbol)
    : CoursePage(symbol)
{
}

TwoButtonChoice* FocusQuestionPage::action() const
{
    return dynamic_cast<TwoButtonChoice*>(getChildByName(Widget).get());
}

void FocusQuestionPage::onSetUp()
{
    if (main) {
        solution = stage::textToU32(currentField(main, "solution"));
        if (auto number = child<stage::Clip>(PageNumber))
            number->gotoAndStop(static_cast<int>(main->indexMenu()->getGroupItemNumb()));
    }
    evaluated = false;
    // The page shows rebuilt blocks of these, never the raw fields, even where its artwork
    // lacks a part and the layout cannot be made.
    for (const char* field : { "_quest", "_feedb" }) {
        if (auto raw = getChildByName(QLatin1String(field)))
            raw->setVisible(false);
    }
    on(ArrangeStage, this, &FocusQuestionPage::stageArrange);
    on(MediaStop, this, &FocusQuestionPage::leavePage);
    if (TwoButtonChoice* widget = action()) {
        widget->on(TwoButtonChoice::Selected, this, &FocusQuestionPage::actionDone);
        widget->on(NextPage, this, &FocusQuestionPage::gotoNextPage);
    }
    gotoAndStop(1);
}

void FocusQuestionPage::leavePage(stage::Event&)
{
    if (auto number = getChildByName(PageNumber))
        number->setVisible(false);
}

void FocusQuestionPage::audioDone(stage::Event&)
{
    if (main)
        main->activateNext(true);
}

void FocusQuestionPage::gotoNextPage(stage::Event&)
{
    if (main)
        main->jumpNextIndex();
}

void FocusQuestionPage::actionDone(stage::Event&)
{
    TwoButtonChoice* widget = action();
    if (!main || !widget)
        return;
    if (auto pict = child<stage::Clip>(Picture); pict && pict->totalFrames() > 1)
        pict->gotoAndStop(2);
    evaluated = true;
    widget->inactive();
    // The stop of the page's own narration reaches this page before the call returns; the
    // page listens only afterwards, for the end of the feedback.
    main->playAudio(currentField(main, "feedback"));
    main->setNavigation(QStringLiteral("navNEXT"), true, false);
    if (onDesktopRuntime()) {
        stage::Event desktop(QStringLiteral("DESKTOP"));
        audioDone(desktop);
    } else {
        on(AudioStop, this, &FocusQuestionPage::audioDone);
    }
    const bool right = widget->rightAnswer(solution);
    main->indexMenu()->setWorkState(right ? WorkState::Completed : WorkState::Failed);
    stage::Event eval(Eval);
    stageArrange(eval);
}

void FocusQuestionPage::stageArrange(stage::Event&)
{
    TwoButtonChoice* widget = action();
    if (!main || !widget || !main->headShape() || !main->footShape() || !main->chaptTitle())
        return;
    for (const QString& name : { QuestionBlock, FeedbackBlock }) {
        if (auto old = getChildByName(name))
            removeChild(old.get());
    }
    const FocusBand band = FocusBand::measure(*main, *this);

    const EditorField questField = EditorField::take(*this, QStringLiteral("_quest"));
    stage::TextFormat questFormat = questField.scaledFormat(band.scale);
    quest = FocusTextBlock::getQuestionField(questFormat, band.textW, questField.text);
    quest->setName(QuestionBlock);
    quest->setPosition(band.text.x(), band.text.y());
    addChild(quest);

    const EditorField feedField = EditorField::take(*this, QStringLiteral("_feedb"));
    stage::TextFormat feedFormat = feedField.scaledFormat(band.scale);
    feedb = buildFeedback(
        feedField.text, feedFormat, band.textW, feedbackGap(band, feedField.text, feedFormat.size));
    feedb->setVisible(false);
    addChild(feedb);

    const double ph = band.picture.height();
    if (band.landscape)
        setMaxHeight(*widget, stage::toU32(band.foot * 1.75), stage::toU32(quest->width()));
    else
        setMaxWidth(*widget, stage::toU32(band.foot * 4.5),
            stage::toU32(band.availH - ph - quest->height() - band.margin));
    widget->setPosition(quest->x(), quest->y() + quest->height());
    if (evaluated)
        showFeedback(band.top, band.availH, band.titleBottom);
}

std::int32_t FocusQuestionPage::feedbackGap(
    const FocusBand& band, const QString& text, int fontSize) const
{
    // From the widget's height before this layout sizes it, and the number of pieces the
    // feedback is cut into, the last one (never laid out) counted.
    const double n = text.split(u'\r').size(), fs = fontSize, aH = action()->height();
    const double py = band.picture.y(), qh = quest->height();
    const std::int32_t gap = band.landscape
        ? stage::toI32((band.availH - py - qh - aH - n * fs) / n)
        : stage::toI32((band.availH - py - band.picture.height() - qh - aH - n * fs) / (n + 1));
    return std::max(gap, 0);
}

std::shared_ptr<stage::Container> FocusQuestionPage::buildFeedback(
    const QString& text, stage::TextFormat& format, double textW, std::int32_t gap)
{
    auto block = std::make_shared<stage::Container>();
    block->setName(FeedbackBlock);
    const QStringList pieces = text.split(u'\r');
    const bool landscape = StageSize::landscape();
    std::int32_t x0 = 0, y = 0;
    auto place = [&](const QString& piece) {
        auto b = FocusTextBlock::getQuestionField(
            format, FocusTextBlock::layoutWidth(textW - x0), piece);
        b->setPosition(x0, y);
        block->addChild(b);
        y = stage::toI32(y + b->height() + gap);
    };
    for (qsizetype i = 0; i + 1 < pieces.size(); ++i) {
        const QStringList parts = pieces[i].split(u'|');
        if (parts.size() < 2) {
            place(pieces[i]);
            continue;
        }
        x0 = 0;
        auto label = FocusTextBlock::getQuestionField(format, 0, parts[0]);
        label->setPosition(0, y);
        block->addChild(label);
        QString rest = parts[1];
        if (landscape && !rest.startsWith(u'$'))
            y = stage::toI32(y + label->height() + gap);
        else
            x0 = stage::toI32(label->width() + label->height());
        if (rest.startsWith(u'$'))
            rest.remove(0, 1);
        place(rest);
    }
    return block;
}

void FocusQuestionPage::showFeedback(double top, double availH, double titleBottom)
{
    TwoButtonChoice* widget = action();
    setWidthProportional(*widget, widget->width() * 0.75);
    feedb->setPosition(quest->x(), widget->y() + widget->height());
    if (feedb->y() + feedb->height() > top + availH) {
        setChildIndex(widget, numChildren() - 1);
        auto stack = [&] {
            feedb->setY(top + availH - feedb->height());
            widget->setY(feedb->y() - widget->height());
            quest->setY(widget->y() - quest->height());
        };
        stack();
        if (quest->y() < titleBottom) {
            const std::int32_t d = stage::toI32((titleBottom - quest->y()) / 3);
            stage::DisplayObject* shrunk[] = { feedb.get(), widget, quest.get() };
            for (stage::DisplayObject* o : shrunk)
                setHeightProportional(*o, o->height() - d);
            stack();
        }
        // A white backing under the question, so that the pushed-up stack reads over the
        // picture; drawn in the block's own space, it shrinks with the block.
        auto backing = std::make_shared<stage::Shape>();
        backing->addRect(QRectF(0, 0, feedb->width(), availH - quest->y()),
            stage::solid(QColor(255, 255, 255), 0.95));
        quest->addChildAt(backing, 0);
    }
    feedb->setVisible(true);
}

} // namespace course::focus
