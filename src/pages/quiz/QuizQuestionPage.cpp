#include "QuizQuestionPage.h"

#include "FitRules.h"
#include "QuizAnswerChoice.h"

#include "CoursePlayer.h"
#include "IndexMenu.h"
#include "NextArrow.h"
#include "StageSize.h"

#include "display/TextBox.h"
#include "numbers.h"

#include <algorithm>
#include <cmath>

namespace course {

using quiz::setMaxHeight;
using quiz::setMaxWidth;

QuizQuestionPage::QuizQuestionPage(const QString& symbol)
    : CoursePage(symbol)
{
}

stage::Clip* QuizQuestionPage::clip(const char* name) const
{
    return dynamic_cast<stage::Clip*>(getChildByName(QLatin1String(name)).get());
}

QuizAnswerChoice* QuizQuestionPage::answers() const
{
    return dynamic_cast<QuizAnswerChoice*>(getChildByName(QStringLiteral("action")).get());
}

void QuizQuestionPage::onSetUp()
{
    if (main)
        solution = stage::textToU32(
            main->indexMenu()->getCurrentProperty(QStringLiteral("solution")).value_or(QString()));
    auto* feedback = clip("feedback");
    auto* scorePnts = clip("scorePnts");
    if (feedback)
        feedback->setVisible(false);
    if (scorePnts)
        scorePnts->setVisible(false);
    if (main && scorePnts)
        scorePnts->gotoAndStop(static_cast<int>(main->scorePoints() + 1));
    if (main)
        if (auto* questNumb = clip("questNumb"))
            questNumb->gotoAndStop(static_cast<int>(main->quizNumb() + 1));
    on(ArrangeStage, this, &QuizQuestionPage::stageArrange);
    on(PageReady, this, &QuizQuestionPage::pageReady);
    on(MediaStop, this, &QuizQuestionPage::leavePage);
    if (auto* widget = answers())
        widget->on(QuizAnswerChoice::Selected, this, &QuizQuestionPage::actionDone);
}

void QuizQuestionPage::pageReady(stage::Event&)
{
    if (auto* scorePnts = clip("scorePnts"))
        scorePnts->setVisible(true);
}

void QuizQuestionPage::leavePage(stage::Event&)
{
    for (const char* name : { "questNumb", "scorePnts" })
        if (auto* counter = clip(name))
            counter->setVisible(false);
}

void QuizQuestionPage::gotoNextPage(stage::Event&)
{
    if (main)
        main->jumpNextIndex();
}

void QuizQuestionPage::actionDone(stage::Event& e)
{
    auto* widget = answers();
    // Only the page shown takes answers: a page that is still sliding out would otherwise
    // judge its answer against the next question's entry and switch that one's arrow on.
    if (!main || !widget || main->movie() != this)
        return;
    main->activateNext(true);
    if (auto* picture = clip("picture"))
        picture->gotoAndStop(picture->totalFrames());
    const bool right = widget->rightAnswer(solution);
    auto* feedback = clip("feedback");
    if (feedback)
        feedback->gotoAndStop(right ? QStringLiteral("OK") : QStringLiteral("NOK"));
    main->indexMenu()->setWorkState(right ? WorkState::Completed : WorkState::Failed);
    if (auto* scorePnts = clip("scorePnts"))
        scorePnts->gotoAndStop(static_cast<int>(main->scorePoints() + 1));
    if (feedback) {
        feedback->setAlpha(0);
        feedback->setVisible(true);
    }
    stageArrange(e);
}

void QuizQuestionPage::stageArrange(stage::Event&)
{
    auto* txt = dynamic_cast<stage::TextBox*>(getChildByName(QStringLiteral("_txt")).get());
    if (!main || !main->headShape() || !main->footShape() || !main->chaptTitle() || !txt
        || !answers() || !clip("picture") || !clip("questNumb") || !clip("scorePnts"))
        return; // the artwork library shows what is missing
    Band b {};
    b.W = StageSize::screenW;
    b.H = StageSize::screenH;
    b.head = main->headShape()->height();
    b.foot = main->footShape()->height();
    b.m = stage::toU32(main->chaptTitle()->x());
    b.landscape = b.W > b.H;
    // The answers end one margin short of the screen's right edge, and at least half a
    // margin short of the next strip, which is as wide as the margin or wider.
    const double strip = main->nextArrow() ? main->nextArrow()->stripWidth() : 0;
    b.right = std::min(b.W - b.m, b.W - strip - b.m / 2);
    placeCounters(b);
    const int s0 = txt->defaultFormat().size;
    const int lines = b.landscape ? 3 : 4;
    placeWidget(b, lines, s0);
    const int s = static_cast<int>(stage::toU32(s0 * answers()->scaleX()));
    placePicture(b, lines, s);
    placeQuestion(b, s);
    placeMark(b);
}

void QuizQuestionPage::placeCounters(Band& b)
{
    auto &questNumb = *clip("questNumb"), &scorePnts = *clip("scorePnts");
    questNumb.setHeight(0.75 * b.foot);
    questNumb.setScaleX(questNumb.scaleY());
    scorePnts.setHeight(questNumb.height());
    scorePnts.setScaleX(scorePnts.scaleY());
    b.cw = stage::toU32(b.W - 2 * b.m);
    b.ah = stage::toU32(b.H - b.head - b.foot - questNumb.height());
    questNumb.setPosition(b.W - b.m, b.H - b.foot);
    scorePnts.setPosition(b.m, b.H - b.foot);
}

void QuizQuestionPage::placeWidget(const Band& b, int lines, int s0)
{
    auto& widget = *answers();
    if (b.landscape) {
        setMaxHeight(widget, stage::toU32(0.85 * b.ah), stage::toU32(b.cw / 2));
        const double k = widget.scaleX();
        setMaxHeight(
            widget, stage::toU32(b.ah - lines * std::trunc(s0 * k)), stage::toU32(b.cw / 2));
        widget.setX(b.right - widget.width());
    } else {
        setMaxWidth(widget, stage::toU32(0.8 * b.cw), stage::toU32(0.45 * b.ah));
        widget.setX(b.m);
    }
    widget.setY(b.H - b.foot - clip("questNumb")->height() - widget.height());
}

void QuizQuestionPage::placePicture(const Band& b, int lines, int s)
{
    auto& widget = *answers();
    auto& picture = *clip("picture");
    // Landscape: the mark beside the chosen answer stands three quarters of its width left
    // of the widget; the gap between picture and widget keeps that room, and a margin.
    double gap = b.m;
    if (auto* feedback = clip("feedback"); feedback && b.landscape && feedback->scaleX() != 0)
        gap = std::max(gap, 0.75 * feedback->width() / feedback->scaleX() * widget.scaleX());
    if (b.landscape) {
        setMaxHeight(picture, stage::toU32(b.ah - lines * s), stage::toU32(widget.x() - b.m - gap));
        picture.setY(widget.y() + widget.height() - picture.height() + 0.015 * widget.height());
    } else {
        setMaxHeight(picture, stage::toU32(b.ah - lines * s - widget.height()), stage::toU32(b.cw));
        picture.setY(widget.y() - picture.height());
    }
    picture.setX(b.m);
    // A picture narrower than its room pulls the widget to it; the cut of the cap to whole
    // pixels alone leaves the widget where it is.
    const double right = picture.x() + picture.width();
    if (widget.x() - right >= gap + 1)
        widget.setX(right + gap);
}

void QuizQuestionPage::placeQuestion(const Band& b, int s)
{
    auto* txt = dynamic_cast<stage::TextBox*>(getChildByName(HeaderText).get());
    if (txt)
        removeChild(txt);
    auto* source = dynamic_cast<stage::TextBox*>(getChildByName(QStringLiteral("_txt")).get());
    stage::TextFormat format = source->defaultFormat();
    format.font = QStringLiteral("Roboto");
    format.leading = -3;
    format.size = s;
    m_headText = std::make_shared<stage::TextBox>();
    m_headText->setName(HeaderText);
    m_headText->setDefaultFormat(format);
    m_headText->setWordWrap(true);
    // The next strip is wider than the margin in portrait: the question wraps clear of it,
    // so that no word hides under the arrow once the question is answered.
    const double strip = main->nextArrow() ? main->nextArrow()->width() : 0;
    m_headText->setBoxWidth(b.cw - std::max(0.0, strip - b.m));
    m_headText->setAutoSize(stage::AutoSize::Left);
    // The editor's line breaks stay line breaks once the text is read as markup.
    m_headText->setHtml(source->text().replace(u'\r', QStringLiteral("<br>")));
    const double pictureY = clip("picture")->y();
    const double centred = b.head + (pictureY - b.head - m_headText->height()) / 2;
    m_headText->setPosition(b.m, std::max(centred, b.head + s / 2.0));
    addChild(m_headText);
    source->setVisible(false);
}

void QuizQuestionPage::placeMark(const Band& b)
{
    auto* feedback = clip("feedback");
    auto& widget = *answers();
    if (!feedback)
        return;
    feedback->setScaleXY(widget.scaleX(), widget.scaleY());
    if (!feedback->visible())
        return;
    auto* chosen = widget.button(widget.choice);
    if (!chosen)
        return;
    const double w = feedback->width(), h = feedback->height();
    feedback->setX(b.landscape ? widget.x() - 0.75 * w : widget.x() + widget.width() - 0.2 * w);
    feedback->setY(
        widget.y() + chosen->y() * widget.scaleY() + (chosen->height() * widget.scaleY() - h) / 2);
    feedback->setAlpha(1);
}

} // namespace course
