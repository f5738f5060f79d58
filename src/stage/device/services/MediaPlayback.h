#pragma once

#include <QString>

namespace stage::device {

/// Why the media framework under Qt's player cannot play, or an empty text when it can.
/// Qt's GStreamer backend builds its pipeline from the framework's elements without checking
/// that they exist: with the framework up but its playback elements missing (no plugins
/// found, a broken registry, a partial install) the player's constructor crashes. So the
/// services module asks before it makes a player: GStreamer must start and offer the
/// elements the player is made of. Another backend chosen in QT_MEDIA_BACKEND is not asked.
QString mediaPlaybackProblem();

} // namespace stage::device
