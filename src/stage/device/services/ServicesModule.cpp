#include "ServicesModule.h"

#include "MediaPlayback.h"

#include "device/qt/QtNetProbe.h"
#include "device/qt/QtSound.h"

#include "StageLog.h"

#include <QtGlobal>

#include <type_traits>

extern "C" Q_DECL_EXPORT stage::device::Sound* stage_device_make_sound(stage::Clock* clock)
{
    // Asked once: a framework that cannot play now will not learn to while the app runs.
    static const QString problem = stage::device::mediaPlaybackProblem();
    if (!problem.isEmpty()) {
        qCWarning(lcSound).noquote() << "no sound:" << problem;
        return nullptr;
    }
    return new stage::device::QtSound(*clock);
}

extern "C" Q_DECL_EXPORT stage::device::NetProbe* stage_device_make_net_probe(
    stage::Clock* clock, int timeoutMs)
{
    return new stage::device::QtNetProbe(*clock, timeoutMs);
}

// The app finds the entries by name alone: their types must be the ones it calls.
static_assert(std::is_same_v<decltype(&stage_device_make_sound), stage::device::MakeSoundFn>);
static_assert(
    std::is_same_v<decltype(&stage_device_make_net_probe), stage::device::MakeNetProbeFn>);
