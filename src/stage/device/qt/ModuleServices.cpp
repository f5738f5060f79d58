#include "ModuleServices.h"

#include "ModuleEntry.h"

#include "device/services/ServicesModule.h"
#include "time/Clock.h"

#include "StageLog.h"

namespace stage::device {

namespace {
/// The course without its narration: no file can be loaded, and each load says so.
class SilentSound : public Sound {
public:
    explicit SilentSound(Clock& clock)
        : m_clock(clock)
    {
    }

    void load(const QString&, Guard owner, LoadedFn done) override
    {
        const int generation = ++m_generation;
        m_clock.post(m_lifetime.guard(),
            [this, generation, owner = std::move(owner), done = std::move(done)] {
                if (done && generation == m_generation && !owner.expired())
                    done(false);
            });
    }
    void play(Guard, EndedFn) override { }
    void stop() override { ++m_generation; }
    double positionMs() const override { return 0; }
    bool isPlaying() const override { return false; }

private:
    Clock& m_clock;
    int m_generation = 0;
    Lifetime m_lifetime;
};
} // namespace

QString servicesModulePath()
{
    return modulePath("course-services.so", "COURSE_SERVICES_MODULE");
}

std::unique_ptr<Sound> makeModuleSound(Clock& clock, const QString& modulePath)
{
    const auto make = reinterpret_cast<MakeSoundFn>(
        moduleEntry(modulePath, SoundEntry, "the sound of the services module", lcSound()));
    if (make) {
        if (Sound* sound = make(&clock))
            return std::unique_ptr<Sound>(sound);
    }
    return std::make_unique<SilentSound>(clock);
}

LazyNetProbe::LazyNetProbe(Clock& clock, QString modulePath, int timeoutMs)
    : m_clock(clock)
    , m_modulePath(std::move(modulePath))
    , m_timeoutMs(timeoutMs)
{
}

LazyNetProbe::~LazyNetProbe() = default;

void LazyNetProbe::probe(const QString& address, Guard owner, AnswerFn answer)
{
    if (!std::exchange(m_tried, true)) {
        const auto make = reinterpret_cast<MakeNetProbeFn>(moduleEntry(
            m_modulePath, NetProbeEntry, "the probe of the services module", lcProbe()));
        if (make)
            m_probe.reset(make(&m_clock, m_timeoutMs));
    }
    if (m_probe) {
        m_probe->probe(address, std::move(owner), std::move(answer));
        return;
    }
    m_clock.post(std::move(owner), [answer = std::move(answer)] {
        if (answer)
            answer(false);
    });
}

} // namespace stage::device
