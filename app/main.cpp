#include "StageWindow.h"
#include "StartupProbe.h"

#include "DisplayCheck.h"

#include "Course.h"
#include "device/DeviceInfo.h"
#include "device/Services.h"
#include "device/qt/DeferredSound.h"
#include "device/qt/LazyWebView.h"
#include "device/qt/ModuleServices.h"
#include "device/qt/QtDeviceInfo.h"
#include "device/qt/QtStorage.h"
#include "device/qt/QtTextInput.h"
#include "device/qt/QtUrlOpener.h"
#include "display/Fonts.h"
#include "display/Stage.h"
#include "numbers.h"
#include "render/Painting.h"
#include "time/Clock.h"

#include <QApplication>
#include <QScreen>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <cstdio>

namespace {
// Images of pages and their parts come and go with every page. glibc moves its threshold for
// mapping a block on its own up to the largest block freed, and then serves the next page's
// images from the heap, which does not shrink again: a walk through the course held some
// 10 MiB more. A fixed threshold maps every image of its own and gives it back when it goes.
void keepImagesOffTheHeap()
{
#ifdef __GLIBC__
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
#endif
}
} // namespace

int main(int argc, char** argv)
{
    keepImagesOffTheHeap();
    const QString program = QString::fromLocal8Bit(argv[0]);
    if (const QString hint = display_check::missingDisplayHint(program); !hint.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(hint));
        return 1;
    }
    QApplication::setOrganizationName(QStringLiteral("EMRK-Kurs"));
    QApplication::setApplicationName(QStringLiteral("emrk-kurs"));
    // A display that is set but cannot be reached, or a platform that does not exist, only
    // shows once Qt tries to open it.
    display_check::begin(program);
    QApplication app(argc, argv);
    display_check::end();
    stage::fonts::install();
    stage::fonts::useForWidgets(16);
    stage::configurePainting();

    using namespace stage::device;
    stage::Clock clock;
    Services services;
    // The media framework and the network access come with the services module, loaded at
    // their first use: their libraries would add some 5 ms and 3 MiB before the first frame.
    const QString module = servicesModulePath();
    auto sound = std::make_shared<DeferredSound>(
        [&clock, module] { return makeModuleSound(clock, module); });
    services.sound = sound;
    services.netProbe = std::make_shared<LazyNetProbe>(clock, module);
    services.storage = std::make_shared<QtStorage>();
    services.deviceInfo = std::make_shared<QtDeviceInfo>();
    services.urlOpener = std::make_shared<QtUrlOpener>();
    Services::setCurrent(&services);

    stage::Stage stage;
    const bool touch = services.deviceInfo->touchSupported();
    stage.setTouchSupported(touch);
    StageWindow window(clock, stage, touch);
    services.makeWebView = [&window, module = LazyWebView::defaultModulePath()] {
        return std::make_unique<LazyWebView>(window, module);
    };
    services.makeTextInput = [&window] { return std::make_unique<QtTextInput>(window); };

    // The sound service starts the media framework and the audio server's client: 40 ms and
    // a fifth of the memory. Nothing on the start page is narrated, so it is made at the
    // learner's first press, touch or key, before the jump that press leads to, or at the
    // first narration if that comes sooner (a course resumed on a narrated page).
    QObject::connect(&window, &StageWindow::firstInput, &window, [sound] { sound->makeNow(); });
    window.resize(StageWindow::defaultSize(app.primaryScreen()->availableSize()));
    stage.setSize(window.physicalSize());
    // The quiz draws its questions and their answer orders from here: a fixed seed would
    // give the learner the same quiz on every start.
    stage::seedDefaultRandomFromSystem();
    course::start(stage);
    window.show();
    std::unique_ptr<StartupProbe> probe;
    if (StartupProbe::wanted())
        probe = std::make_unique<StartupProbe>(stage, window);
    const int code = app.exec();
    probe.reset();
    stage.removeChildren(); // the course goes before the services it uses
    Services::setCurrent(nullptr);
    return code;
}
