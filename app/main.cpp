#include "StageWindow.h"

#include "course/Course.h"
#include "display/Stage.h"
#include "time/Clock.h"

#include <QApplication>
#include <QScreen>

#include <cstdio>

namespace {
// Without a display Qt aborts with a plugin error; say plainly what to do instead.
bool displayAvailable()
{
    if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        return true;
    return !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}
}

int main(int argc, char** argv)
{
    if (!displayAvailable()) {
        std::fprintf(stderr, "No display found. To run the course headless, start it under Xvfb: "
                             "xvfb-run -a -s '-screen 0 1280x1024x24' %s\n",
            argv[0]);
        return 1;
    }
    QApplication::setOrganizationName(QStringLiteral("EMRK-Kurs"));
    QApplication::setApplicationName(QStringLiteral("emrk-kurs"));
    QApplication app(argc, argv);

    stage::Clock clock;
    stage::Stage stage;
    StageWindow window(clock, stage, false);
    const QSize size = StageWindow::defaultSize(app.primaryScreen()->availableSize());
    window.resize(size);
    stage.setSize(window.physicalSize());
    course::start(stage);
    window.show();
    return app.exec();
}
