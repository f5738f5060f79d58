#include "TwoButtonChoice.h"

#include "AnswerMark.h"

#include "events/InputEvents.h"
#include "numbers.h"

namespace course::focus {

TwoButtonChoice::TwoButtonChoice(const QString& symbol)
    : stage::Clip(symbol)
{
    setUp();
}

stage::Clip* TwoButtonChoice::button(int n) const
{
    return child<stage::Clip>(QStringLiteral("btn%1").arg(n)).get();
}

void TwoButtonChoice::setUp()
{
    choice = 0;
    for (int n = 1; n <= 2; ++n) {
        stage::Clip* b = button(n);
        if (!b)
            continue;
        b->on(stage::PointerEvent::Click, this, &TwoButtonChoice::singleChoice);
        for (const auto& part : b->children()) {
            if (auto* mark = dynamic_cast<AnswerMark*>(part.get()))
                mark->setUp();
        }
    }
    gotoAndStop(1);
}

void TwoButtonChoice::singleChoice(stage::Event& e)
{
    // The button the handler is registered on, never the inner part under the finger: a
    // tap on a mark or on the face's artwork picks the same button.
    auto* tapped = dynamic_cast<stage::Clip*>(e.currentTarget());
    if (!tapped)
        return;
    choice = stage::textToU32(tapped->name().mid(3, 1));
    for (int n = 1; n <= 2; ++n) {
        if (stage::Clip* b = button(n))
            b->gotoAndStop(1);
    }
    tapped->gotoAndStop(2);
    signal(Selected);
}

bool TwoButtonChoice::rightAnswer(std::uint32_t solution)
{
    stage::Clip* b1 = button(1);
    stage::Clip* b2 = button(2);
    auto mark = [](stage::Clip* b, const QString& type) {
        if (b)
            b->signal(type);
    };
    auto dim = [](stage::Clip* b) {
        if (b)
            b->setAlpha(DimmedAlpha);
    };
    if (solution == 1) {
        mark(b1, AnswerMark::Ok);
        if (choice == 1)
            dim(b2);
        else
            mark(b2, AnswerMark::Nok);
    } else if (solution == 2) {
        mark(b2, AnswerMark::Ok);
        if (choice == 2)
            dim(b1);
        else
            mark(b1, AnswerMark::Nok);
    }
    return choice == solution;
}

void TwoButtonChoice::inactive()
{
    for (int n = 1; n <= 2; ++n) {
        if (stage::Clip* b = button(n))
            b->off(stage::PointerEvent::Click, this, &TwoButtonChoice::singleChoice);
    }
}

void TwoButtonChoice::evalAction()
{
    signal(CoursePage::NextPage);
}

} // namespace course::focus
