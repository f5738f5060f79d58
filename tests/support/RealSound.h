#pragma once

// The course's narration played for real, as the app plays it: the Qt sound service on
// GStreamer, and the harness's clock driven from the event loop in real time. For tests that
// link the harness and the Qt device services.

#include "ClockPump.h"
#include "Harness.h"

#include "AudioManager.h"
#include "CoursePlayer.h"

#include "device/Services.h"
#include "device/qt/QtSound.h"

#include <QString>

#include <memory>

/// The folder the build speaks the narration into (the build target "narration").
inline const QString BuiltContent = QStringLiteral(COURSE_BINARY_DIR "/app/content/");

/// The Qt sound service in place of the double on a booted harness, its clock ticking in real
/// time from now on, and with a content root, the narration played from there.
class RealSound {
public:
    explicit RealSound(Harness& h, const QString& contentRoot = {})
        : sound(std::make_shared<stage::device::QtSound>(h.clock()))
        , pump(h.clock())
    {
        stage::device::Services::current().sound = sound;
        if (!contentRoot.isEmpty())
            h.player()->speaker()->setContentRoot(contentRoot);
    }

    const std::shared_ptr<stage::device::QtSound> sound;
    ClockPump pump;
};
