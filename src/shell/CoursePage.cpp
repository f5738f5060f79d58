#include "CoursePage.h"

#include "CoursePlayer.h"

namespace course {

CoursePage::CoursePage(const QString& symbol)
    : stage::Clip(symbol)
{
}

void CoursePage::setUp()
{
    if (auto* topic = parent())
        main = dynamic_cast<CoursePlayer*>(topic->parent());
    onSetUp();
}

} // namespace course
