#pragma once

#include <QStringList>

namespace stage {
class Registry;
}

namespace course {

/// Enters the page classes of this folder (the quiz questions and the score page) into the
/// registry, each under its class name (`pageid::className`).
void registerQuizPages(stage::Registry& registry);

/// The quiz questions' page ids, in the order of the index.
QStringList quizQuestionIds();

} // namespace course
