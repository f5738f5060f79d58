#include "QtSound.h"

#include "time/Clock.h"

#include "StageLog.h"
#include <QAudioOutput>
#include <QFile>
#include <QFileInfo>
#include <QUrl>

#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace stage::device {

namespace {
/// Why `path` cannot be loaded as a file, or an empty text when it is one that can be read.
QString notAFile(const QString& path)
{
    const QByteArray native = QFile::encodeName(path);
    struct stat st { };
    if (::stat(native.constData(), &st) != 0) {
        if (errno == ENOENT)
            return QStringLiteral("no such file");
        // A folder on the way that may not be entered, a file taken for a folder...
        return QStringLiteral("cannot be reached: ") + QString::fromLocal8Bit(std::strerror(errno));
    }
    if (S_ISDIR(st.st_mode))
        return QStringLiteral("a folder, not a file");
    if (!S_ISREG(st.st_mode))
        return QStringLiteral("not a plain file");
    if (::access(native.constData(), R_OK) != 0)
        return QStringLiteral("cannot be read: ") + QString::fromLocal8Bit(std::strerror(errno));
    return {};
}
} // namespace

QtSound::QtSound(Clock& clock)
    : m_clock(clock)
    , m_output(std::make_unique<QAudioOutput>())
    , m_player(std::make_unique<QMediaPlayer>())
{
    m_player->setAudioOutput(m_output.get());
    QObject::connect(m_player.get(), &QMediaPlayer::mediaStatusChanged, m_player.get(),
        [this](QMediaPlayer::MediaStatus status) { statusChanged(status); });
    QObject::connect(m_player.get(), &QMediaPlayer::errorOccurred, m_player.get(),
        [this](QMediaPlayer::Error error, const QString& text) { errorOccurred(error, text); });
}

QtSound::~QtSound()
{
    m_lifetime.end();
    // Tearing the pipeline down may still report; nothing of it must reach a half-gone object.
    m_player->disconnect();
    m_player->stop();
}

void QtSound::load(const QString& path, Guard owner, LoadedFn done)
{
    ++m_generation;
    m_state = State::Loading;
    m_path = path;
    m_owner = std::move(owner);
    m_loaded = std::move(done);
    m_ended = nullptr;
    m_player->stop();
    // The player ignores a source it already has, so the same file again needs a fresh start.
    m_player->setSource(QUrl());
    if (const QString why = notAFile(path); !why.isEmpty()) {
        loadFailed(why);
        return;
    }
    qCDebug(lcSound) << "loading" << path;
    m_player->setSource(QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()));
}

void QtSound::play(Guard owner, EndedFn ended)
{
    if (m_state != State::Loaded && m_state != State::Ended) {
        qCDebug(lcSound) << "play ignored: nothing loaded";
        return;
    }
    ++m_generation;
    m_owner = std::move(owner);
    m_ended = std::move(ended);
    m_state = State::Playing;
    m_player->stop(); // back to 0: a position set before play would be ignored
    m_player->play();
}

void QtSound::stop()
{
    ++m_generation;
    m_ended = nullptr;
    m_loaded = nullptr;
    if (m_state == State::Loading) {
        m_player->setSource(QUrl());
        m_state = State::Idle;
        return;
    }
    m_player->stop();
    if (m_state == State::Playing || m_state == State::Ended)
        m_state = State::Loaded;
}

double QtSound::positionMs() const
{
    switch (m_state) {
    case State::Playing:
        return double(m_player->position());
    case State::Ended:
        return m_endMs;
    default:
        return 0;
    }
}

void QtSound::statusChanged(QMediaPlayer::MediaStatus status)
{
    qCDebug(lcSound) << "status" << status;
    if (m_state == State::Loading && status == QMediaPlayer::LoadedMedia) {
        m_state = State::Loaded;
        post([done = m_loaded] {
            if (done)
                done(true);
        });
    } else if (m_state == State::Loading && status == QMediaPlayer::InvalidMedia) {
        loadFailed(QStringLiteral("invalid media"));
    } else if (m_state == State::Playing && status == QMediaPlayer::EndOfMedia) {
        reachedEnd();
    }
}

void QtSound::errorOccurred(QMediaPlayer::Error error, const QString& text)
{
    if (error == QMediaPlayer::NoError)
        return;
    if (m_state == State::Loading) {
        loadFailed(text);
    } else if (m_state == State::Playing) {
        qCWarning(lcSound).noquote() << "playback of" << m_path << "broke off:" << text;
        reachedEnd();
    }
}

void QtSound::loadFailed(const QString& why)
{
    qCWarning(lcSound).noquote() << "cannot load" << m_path << "-" << why;
    m_state = State::Idle;
    m_player->setSource(QUrl());
    post([done = m_loaded] {
        if (done)
            done(false);
    });
}

void QtSound::reachedEnd()
{
    m_state = State::Ended;
    m_endMs = double(qMax(m_player->duration(), m_player->position()));
    qCDebug(lcSound) << "ended at" << m_endMs << "ms";
    post([ended = m_ended] {
        if (ended)
            ended();
    });
}

void QtSound::post(std::function<void()> fn)
{
    const auto generation = m_generation;
    m_clock.post(m_lifetime.guard(), [this, generation, fn = std::move(fn)] {
        if (generation == m_generation && !m_owner.expired())
            fn();
    });
}

} // namespace stage::device
