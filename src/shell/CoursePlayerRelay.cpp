// The course player's relay of the narration to the page shown: one narration at a time,
// hooked from its request to its end, so that every signal reaches the page shown then.
#include "CoursePlayer.h"

#include "AudioManager.h"
#include "CoursePage.h"
#include "IndexMenu.h"

namespace course {

namespace {
const QString AudioFolder = QStringLiteral("Audios/");
}

bool CoursePlayer::hasAudio() const
{
    return m_indexMenu->getCurrentProperty(QStringLiteral("audio")) != QStringLiteral("false");
}

void CoursePlayer::playAudio(const QString& id)
{
    // The stop comes first, unhooked afterwards by its own end: the page shown hears of the
    // interrupted narration before this call returns, and of the new one only at its end.
    m_speaker->stopAudio();
    hookRelay(true);
    m_speaker->playAudio(AudioFolder, id, QStringLiteral("mp3"));
}

void CoursePlayer::hookRelay(bool on)
{
    AudioManager& s = *m_speaker;
    if (on) {
        s.on(AudioManager::AudioStart, this, &CoursePlayer::audioPlaying);
        s.on(AudioManager::CuePoint, this, &CoursePlayer::doAnimation);
        s.on(AudioManager::AudioStop, this, &CoursePlayer::audioFinished);
    } else {
        s.off(AudioManager::AudioStart, this, &CoursePlayer::audioPlaying);
        s.off(AudioManager::CuePoint, this, &CoursePlayer::doAnimation);
        s.off(AudioManager::AudioStop, this, &CoursePlayer::audioFinished);
    }
}

stage::Clip* CoursePlayer::pageAnimation() const
{
    return dynamic_cast<stage::Clip*>(m_movie->getChildByName(QStringLiteral("animation")).get());
}

void CoursePlayer::audioPlaying(stage::Event&)
{
    if (auto* animation = pageAnimation())
        animation->gotoAndStop(1);
}

void CoursePlayer::doAnimation(stage::Event&)
{
    if (auto* animation = pageAnimation())
        animation->gotoAndStop(QStringLiteral("_") + QString::number(m_speaker->getCuePoint()));
    else
        m_movie->signal(CoursePage::CuePoint);
}

void CoursePlayer::audioFinished(stage::Event&)
{
    hookRelay(false);
    auto page = m_movie; // the page's handler may start the next load
    page->signal(CoursePage::AudioStop);
    if (auto* animation
        = dynamic_cast<stage::Clip*>(page->getChildByName(QStringLiteral("animation")).get())) {
        const std::uint32_t end = m_speaker->endLabel(m_clipPage);
        if (end > 0)
            animation->gotoAndStop(QStringLiteral("_") + QString::number(end));
        else
            animation->gotoAndStop(animation->totalFrames());
    }
    pageFree();
}

} // namespace course
