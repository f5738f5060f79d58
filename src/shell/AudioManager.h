#pragma once

#include "events/Object.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

namespace stage::device {
class Sound;
}

namespace course {

/// The cue times of one narrated page, in ms of play position, ascending.
struct CueTable {
    QString audio;
    QStringList cues;
    std::uint32_t end = 0; ///< closing frame label of a page's `animation`; unused here
};

/// The narration: plays the spoken track of a page or a feedback, one file at a time, and
/// raises a signal for each cue time its play position passes, at most one a frame.
class AudioManager : public stage::Object {
public:
    static inline const QString AudioStart = QStringLiteral("AUDIO_START");
    static inline const QString CuePoint = QStringLiteral("CUE_POINT");
    static inline const QString AudioStop = QStringLiteral("AUDIO_STOP");

    AudioManager();
    ~AudioManager() override;

    /// Where the narration folder lies (the installed content); files are root + path + id.ext.
    void setContentRoot(const QString& root) { m_root = root; }

    /// Requests a narration; the previous one is expected to be stopped first.
    void playAudio(
        const QString& path, const QString& id, const QString& extension = QStringLiteral("swa"));
    /// Ends the current narration and raises "AUDIO_STOP", every call (nothing before the first
    /// request).
    void stopAudio();
    std::uint32_t getCuePoint() const { return m_cueNumb; }
    QString currentAudio() const { return m_audioName; }
    std::uint32_t endLabel(const QString& id) const;
    /// Writes the play position to the diagnostic log.
    void showAudioPosition() const;

    const std::vector<CueTable>& audioList() const { return m_audioList; }

private:
    void audioLoaded(bool loaded, std::uint64_t request);
    void audioPlaying();
    /// One more cue of a narration that could not be read, then its end after the last.
    void passCueUnheard(std::uint64_t request);
    void audioFinished(std::uint64_t request);
    void stopWatcher();
    stage::device::Sound* sound() const;

    std::vector<CueTable> m_audioList;
    QStringList m_cueList;
    std::uint32_t m_cueNumb = 0;
    QString m_audioName;
    QString m_root;
    bool m_requested = false;
    bool m_started = false;
    std::uint64_t m_request = 0; ///< a late report of an older request is ignored
};

} // namespace course
