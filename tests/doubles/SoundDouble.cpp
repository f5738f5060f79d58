#include "SoundDouble.h"

#include <QFileInfo>

#include <algorithm>

namespace doubles {

SoundDouble::SoundDouble(stage::Clock& clock)
    : m_clock(clock)
{
}

SoundDouble::~SoundDouble()
{
    m_lifetime.end();
    cancelEnd();
}

void SoundDouble::setMissing(const QString& path, bool missing)
{
    if (missing)
        m_missing.insert(path);
    else
        m_missing.remove(path);
}

void SoundDouble::load(const QString& path, stage::Guard owner, LoadedFn done)
{
    cancelEnd();
    const auto generation = ++m_generation;
    m_state = State::Loading;
    m_path = path;
    m_loads << path;
    m_clock.post(m_lifetime.guard(), [this, generation, owner, done = std::move(done)] {
        if (generation == m_generation && !owner.expired())
            finishLoading(done);
    });
}

bool SoundDouble::missing(const QString& path) const
{
    return m_allMissing || m_missing.contains(path)
        || m_missingNames.contains(QFileInfo(path).completeBaseName());
}

void SoundDouble::finishLoading(const LoadedFn& done)
{
    const bool ok = !missing(m_path);
    m_state = ok ? State::Loaded : State::Idle;
    if (done)
        done(ok);
}

void SoundDouble::play(stage::Guard owner, EndedFn ended)
{
    if (m_state != State::Loaded && m_state != State::Ended)
        return;
    cancelEnd();
    const auto generation = ++m_generation;
    ++m_plays;
    m_state = State::Playing;
    m_startUs = m_clock.nowUs();
    // A file of no length still ends after play, on the next tick.
    const int length = std::max(durationMs(m_path), 0);
    const double ms = length > 0 ? length : 0.001;
    m_endTimer = m_clock.startTimer(ms, m_lifetime.guard(), [this, generation, owner, ended] {
        m_endTimer = 0;
        if (generation != m_generation)
            return;
        m_state = State::Ended;
        if (!owner.expired() && ended)
            ended();
    });
}

void SoundDouble::stop()
{
    ++m_stops;
    ++m_generation;
    cancelEnd();
    if (m_state == State::Loading)
        m_state = State::Idle;
    else if (m_state == State::Playing || m_state == State::Ended)
        m_state = State::Loaded;
}

double SoundDouble::positionMs() const
{
    const double length = std::max(durationMs(m_path), 0);
    switch (m_state) {
    case State::Playing:
        return std::min((m_clock.nowUs() - m_startUs) / 1000.0, length);
    case State::Ended:
        return length;
    default:
        return 0;
    }
}

void SoundDouble::cancelEnd()
{
    if (m_endTimer != 0)
        m_clock.cancelTimer(m_endTimer);
    m_endTimer = 0;
}

} // namespace doubles
