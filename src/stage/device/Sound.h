#pragma once

#include "events/Lifetime.h"

#include <QString>

#include <functional>

namespace stage::device {

/// Plays one sound file at a time: loaded whole, then played once from its start.
///
/// Every report (loaded or failed, the natural end) arrives on a later tick of the Clock,
/// never inside the call that asked for it, also for a file loaded before. A report runs only
/// while its owner lives, and only for the latest request: after `stop()` or a new `load()`
/// nothing more arrives of the file or the playback before.
class Sound {
public:
    /// True when the file can play, false when it could not be loaded.
    using LoadedFn = std::function<void(bool loaded)>;
    using EndedFn = std::function<void()>;

    virtual ~Sound() = default;

    /// Drops whatever was loading or playing and loads the file at `path`.
    virtual void load(const QString& path, Guard owner, LoadedFn done) = 0;
    /// Plays the loaded file once from 0; `ended` runs after its natural end. After that end
    /// or a stop it plays again from 0; ignored while nothing is loaded or while it plays.
    virtual void play(Guard owner, EndedFn ended) = 0;
    /// Ends the playback; a file still loading is dropped and never reports.
    virtual void stop() = 0;

    /// The play position in ms, read fresh on every call: the position while playing, the
    /// file's length after its natural end, 0 otherwise.
    virtual double positionMs() const = 0;
    virtual bool isPlaying() const = 0;
};

} // namespace stage::device
