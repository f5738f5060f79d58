#include "AudioManager.h"

#include "CueTimes.h"

#include "device/Services.h"
#include "device/Sound.h"
#include "numbers.h"
#include "time/Clock.h"

#include "ShellLog.h"

namespace course {

namespace {
std::vector<CueTable> cueTables()
{
    std::vector<CueTable> tables;
    for (const CueTimes& t : CueTimeTable) {
        CueTable table { QString::fromLatin1(t.audio.data(), qsizetype(t.audio.size())), {} };
        for (std::uint32_t ms : t.ms)
            table.cues << QString::number(ms);
        tables.push_back(std::move(table));
    }
    return tables;
}
} // namespace

AudioManager::AudioManager()
    : m_audioList(cueTables())
{
}

AudioManager::~AudioManager()
{
    if (stage::Clock::hasCurrent())
        stage::Clock::current().removeTickListener(this);
}

stage::device::Sound* AudioManager::sound() const
{
    using stage::device::Services;
    return Services::hasCurrent() ? Services::current().sound.get() : nullptr;
}

void AudioManager::playAudio(const QString& path, const QString& id, const QString& extension)
{
    stopWatcher(); // the cues of the narration before are no more
    m_cueNumb = 0;
    m_cueList.clear();
    for (const CueTable& t : m_audioList) {
        if (t.audio == id) {
            m_cueList = t.cues;
            break;
        }
    }
    m_requested = true;
    m_started = false;
    const std::uint64_t request = ++m_request;
    m_audioName = id;
    const QString file = m_root + path + id + u'.' + extension;
    if (auto* s = sound()) {
        s->load(file, guard(), [this, request](bool loaded) { audioLoaded(loaded, request); });
    } else {
        // Without a sound service the narration ends as if the file could not be read.
        stage::Clock::current().post(guard(), [this, request] { audioLoaded(false, request); });
    }
}

void AudioManager::audioLoaded(bool loaded, std::uint64_t request)
{
    if (request != m_request)
        return; // stopped or replaced meanwhile
    if (!loaded) {
        // A narration that cannot be read ends as if it had played: a page that waits for
        // the end must not wait for ever, and a page that shows its text at the cues must
        // show all of it. The cues pass one a frame, as they would at the end of a track
        // whose cues all fell into one frame, then the narration ends.
        qCWarning(lcNarration) << "narration" << m_audioName
                               << "cannot be read; it counts as played to its end";
        if (m_cueList.isEmpty())
            audioFinished(request);
        else
            stage::Clock::current().addTickListener(
                guard(), this, [this, request] { passCueUnheard(request); });
        return;
    }
    m_started = true;
    sound()->play(guard(), [this, request] { audioFinished(request); });
    signal(AudioStart);
    if (!m_cueList.isEmpty())
        stage::Clock::current().addTickListener(guard(), this, [this] { audioPlaying(); });
}

void AudioManager::audioPlaying()
{
    // One cue a frame at most: cues that fall into one frame come on consecutive frames.
    if (m_cueNumb < static_cast<std::uint32_t>(m_cueList.size())) {
        auto* s = sound();
        const double position = s ? s->positionMs() : 0;
        if (position >= stage::textToU32(m_cueList[static_cast<qsizetype>(m_cueNumb)])) {
            ++m_cueNumb;
            qCDebug(lcNarration).noquote() << QStringLiteral("%1: %2").arg(m_cueNumb).arg(position);
            signal(CuePoint);
        }
    }
    if (m_cueNumb >= static_cast<std::uint32_t>(m_cueList.size()))
        stopWatcher();
}

void AudioManager::passCueUnheard(std::uint64_t request)
{
    if (m_cueNumb < static_cast<std::uint32_t>(m_cueList.size())) {
        ++m_cueNumb;
        signal(CuePoint);
    }
    // A listener may have stopped or replaced the narration meanwhile: then it ended there.
    if (request == m_request && m_cueNumb >= static_cast<std::uint32_t>(m_cueList.size()))
        audioFinished(request);
}

void AudioManager::stopWatcher()
{
    stage::Clock::current().removeTickListener(this);
}

void AudioManager::audioFinished(std::uint64_t request)
{
    if (request != m_request)
        return;
    ++m_request; // nothing more of this narration may arrive
    stopWatcher();
    m_audioName.clear();
    signal(AudioStop);
}

void AudioManager::stopAudio()
{
    if (!m_requested)
        return;
    ++m_request; // a file still loading is dropped, a late report ignored
    stopWatcher();
    if (auto* s = sound())
        s->stop();
    m_audioName.clear();
    signal(AudioStop);
}

std::uint32_t AudioManager::endLabel(const QString& id) const
{
    for (const CueTable& t : m_audioList) {
        if (t.audio == id && t.end > 0)
            return t.end;
    }
    return 0;
}

void AudioManager::showAudioPosition() const
{
    if (auto* s = sound(); s && m_started)
        qCInfo(lcNarration) << "position" << s->positionMs();
}

} // namespace course
