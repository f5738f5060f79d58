#pragma once

namespace stage {
class Clock;
}

namespace stage::device {

class NetProbe;
class Sound;

/// The services module: a library of its own that holds the services on Qt's media framework
/// (the narration) and its network access (the probe), loaded by the app when one of them is
/// first used, so that neither their libraries nor the media framework load before the first
/// frame. Each entry makes a service on the app's clock, which the caller owns and deletes.
/// The sound entry gives null, having said why, when the media framework cannot play.
inline constexpr char SoundEntry[] = "stage_device_make_sound";
using MakeSoundFn = Sound* (*)(Clock* clock);
inline constexpr char NetProbeEntry[] = "stage_device_make_net_probe";
using MakeNetProbeFn = NetProbe* (*)(Clock* clock, int timeoutMs);

} // namespace stage::device
