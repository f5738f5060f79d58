#pragma once

#include "device/NetProbe.h"
#include "device/Sound.h"

#include <QString>

#include <memory>

namespace stage {
class Clock;
}

namespace stage::device {

/// Where the app looks for the services module: $COURSE_SERVICES_MODULE when set, else
/// "course-services.so" beside the program.
QString servicesModulePath();

/// The sound service of the services module, loaded now. Without the module, or when the
/// module finds that the media framework cannot play (each said under "stage.sound"), the
/// course goes on silent: every load reports, on a later tick, that
/// the file could not be loaded, and the narration ends as for a missing file.
std::unique_ptr<Sound> makeModuleSound(Clock& clock, const QString& modulePath);

/// The probe the app hands out: the services module, with the network access it brings
/// along, is loaded at the first probe, which comes when a learner opens a link. Without the
/// module (said once under "stage.probe") every address is answered as not reachable.
class LazyNetProbe : public NetProbe {
public:
    LazyNetProbe(Clock& clock, QString modulePath, int timeoutMs = DefaultTimeoutMs);
    ~LazyNetProbe() override;

    void probe(const QString& address, Guard owner, AnswerFn answer) override;
    /// Whether the module's probe has been made.
    bool isMade() const { return m_probe != nullptr; }

private:
    Clock& m_clock;
    QString m_modulePath;
    int m_timeoutMs;
    bool m_tried = false;
    std::unique_ptr<NetProbe> m_probe;
};

} // namespace stage::device
