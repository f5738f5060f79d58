#pragma once

#include <QJsonObject>

namespace stage {
class Stage;
}

namespace course {

/// What a test or the driver reads of the running course, as one JSON object: the current
/// index entry and page, the index table with its work states, the navigation flags, the
/// narration and the cues it raised, the pages in the page container and the texts on
/// screen. Parts of the course that do not exist yet read as empty.
QJsonObject describe(const stage::Stage& stage);

} // namespace course
