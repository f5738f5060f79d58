#pragma once

#include "Harness.h"

#include "CoursePlayer.h"
#include "IndexMenu.h"
#include "PageIds.h"
#include "QuizAnswerChoice.h"
#include "QuizQuestionPage.h"

#include "display/Clip.h"

#include <memory>
#include <random>

/// Steps of a learner through the quiz, shared by the quiz scenarios.
namespace quizsteps {

/// A seeded source of uniform numbers in [0, 1): the same run on every machine.
inline stage::RandomSource seeded(std::uint32_t seed)
{
    auto engine = std::make_shared<std::mt19937>(seed);
    return [engine] { return std::uniform_real_distribution<double>(0.0, 1.0)(*engine); };
}

inline course::QuizQuestionPage* question(const Harness& h)
{
    return dynamic_cast<course::QuizQuestionPage*>(h.player()->movie());
}

inline stage::Clip* part(const stage::Container& page, const char* name)
{
    return page.child<stage::Clip>(QLatin1String(name)).get();
}

/// Taps the middle of an answer button of a question page, wherever that page stands.
inline bool tapAnswer(Harness& h, const course::QuizQuestionPage& page, std::uint32_t button)
{
    auto* widget = page.answers();
    auto* b = widget ? widget->button(button) : nullptr;
    if (!b)
        return false;
    h.tapAt(b->getBounds(nullptr).center());
    return true;
}

inline QString current(const Harness& h)
{
    return h.player()
        ->indexMenu()
        ->getCurrentProperty(QStringLiteral("target"))
        .value_or(QString());
}

/// Boots, seeds the draw of the run and of every answer widget, and starts the quiz; false
/// when the boot fails or no question is current then.
[[nodiscard]] inline bool startQuiz(Harness& h, std::uint32_t seed = 7)
{
    if (!h.booted() && !h.boot())
        return false;
    h.player()->setRandomSource(seeded(seed));
    course::QuizAnswerChoice::setRandomSource(seeded(seed + 1));
    return h.jump(QStringLiteral("40000")) && course::pageid::isQuizQuestion(current(h));
}

} // namespace quizsteps
