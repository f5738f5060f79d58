#pragma once

#include "device/Sound.h"
#include "time/Clock.h"

#include <QHash>
#include <QSet>
#include <QStringList>

namespace doubles {

/// A sound that plays on the Clock. A load completes on the next tick, or fails there for a
/// path marked missing; the position is the clock time since play, up to the file's length;
/// the end comes on the tick where the position reaches that length.
class SoundDouble : public stage::device::Sound {
public:
    /// Longer than the last cue of any narration, so that every cue falls inside a file.
    static constexpr int DefaultDurationMs = 40000;

    explicit SoundDouble(stage::Clock& clock);
    ~SoundDouble() override;

    void setDurationMs(const QString& path, int ms) { m_durations.insert(path, ms); }
    void setDefaultDurationMs(int ms) { m_defaultMs = ms; }
    void setMissing(const QString& path, bool missing = true);
    /// Every file of this name (the file name without folder and extension) fails to load
    /// from the next load on, wherever it lies.
    void setMissingName(const QString& name) { m_missingNames.insert(name); }
    /// Every file fails to load from the next load on.
    void setAllMissing() { m_allMissing = true; }
    int durationMs(const QString& path) const { return m_durations.value(path, m_defaultMs); }

    void load(const QString& path, stage::Guard owner, LoadedFn done) override;
    void play(stage::Guard owner, EndedFn ended) override;
    void stop() override;
    double positionMs() const override;
    bool isPlaying() const override { return m_state == State::Playing; }

    /// The path of the latest load; every load, play and stop so far.
    QString path() const { return m_path; }
    const QStringList& loads() const { return m_loads; }
    int playCount() const { return m_plays; }
    int stopCount() const { return m_stops; }

private:
    enum class State { Idle, Loading, Loaded, Playing, Ended };
    void finishLoading(const LoadedFn& done);
    bool missing(const QString& path) const;
    void cancelEnd();

    stage::Clock& m_clock;
    stage::Lifetime m_lifetime;
    QHash<QString, int> m_durations;
    QSet<QString> m_missing;
    QSet<QString> m_missingNames;
    bool m_allMissing = false;
    int m_defaultMs = DefaultDurationMs;
    State m_state = State::Idle;
    std::uint64_t m_generation = 0;
    QString m_path;
    std::int64_t m_startUs = 0;
    stage::Clock::TimerId m_endTimer = 0;
    QStringList m_loads;
    int m_plays = 0;
    int m_stops = 0;
};

} // namespace doubles
