#pragma once

#include "device/Sound.h"
#include "events/Lifetime.h"

#include <QMediaPlayer>

#include <cstdint>
#include <memory>

class QAudioOutput;

namespace stage {
class Clock;
}

namespace stage::device {

/// Sound on QMediaPlayer (GStreamer on Linux). The player's own reports come at their own
/// pace from the event loop; each is passed on through the Clock, so that the caller hears
/// of it on a tick, and only while it still belongs to the latest request. A file that cannot
/// be loaded is logged under "stage.sound" and reported; a playback that breaks off is
/// logged and reported as its end, so that no caller waits forever.
///
/// Needs a QGuiApplication; the Clock must outlive it.
class QtSound : public Sound {
public:
    explicit QtSound(Clock& clock);
    ~QtSound() override;

    void load(const QString& path, Guard owner, LoadedFn done) override;
    void play(Guard owner, EndedFn ended) override;
    void stop() override;
    double positionMs() const override;
    bool isPlaying() const override { return m_state == State::Playing; }

private:
    enum class State { Idle, Loading, Loaded, Playing, Ended };

    void statusChanged(QMediaPlayer::MediaStatus status);
    void errorOccurred(QMediaPlayer::Error error, const QString& text);
    void loadFailed(const QString& why);
    void reachedEnd();
    /// Runs `fn` on the next tick if no stop, load or play came in between.
    void post(std::function<void()> fn);

    Clock& m_clock;
    Lifetime m_lifetime;
    std::unique_ptr<QAudioOutput> m_output;
    std::unique_ptr<QMediaPlayer> m_player;
    State m_state = State::Idle;
    std::uint64_t m_generation = 0;
    QString m_path;
    Guard m_owner;
    LoadedFn m_loaded;
    EndedFn m_ended;
    double m_endMs = 0;
};

} // namespace stage::device
