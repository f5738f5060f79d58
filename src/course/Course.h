#pragma once

#include <QString>

namespace stage {
class Stage;
}

/// The composition point of the course: the one place that knows every page class. The app
/// and the test harness both start the course through it.
namespace course {

class AppRoot;
class CoursePlayer;

/// Enters every page and widget class into the registry under its name.
void registerClasses();

/// Loads the fonts and the artwork and puts the course on the display root.
void start(stage::Stage& stage);

/// The course's root on the display root, and its player; null before `start`.
AppRoot* appRootOf(const stage::Stage& stage);
CoursePlayer* playerOf(const stage::Stage& stage);

/// Goes to a page by its id, as the course player's direct jump does; false while the
/// course has no player.
bool jump(stage::Stage& stage, const QString& pageId);

} // namespace course
