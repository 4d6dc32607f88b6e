#pragma once

#include "engine/core/Event.h"

namespace Game {

// The replay of a race, as the race flow and the race clock see it until replays are built: the flag
// that keeps a replay from changing saved state, its set-up and restart, and its slow motion.
class PlaybackSystem {
public:
    enum class CameraMode {
        Gameplay = 0,
        Cinematic = 1,
    };

    // A replay is running: scoring, recording and saving leave the race alone.
    static bool Playback() { return _playback; }
    static void SetPlayback(bool playback) { _playback = playback; }
    // The replay setting that skips the countdown.
    static bool SkipCountdown() { return _skipCountdown; }
    static void SetSkipCountdown(bool skip) { _skipCountdown = skip; }

    // Raised when a replay starts again from its beginning.
    static inline Engine::Event<> OnReplay;

    // Sets up a replay of the race just driven.
    static void SetupPlayback(CameraMode /*mode*/) { _playback = true; }
    // Starts the running replay again.
    static void Replay() { OnReplay.Invoke(); }
    // Ends the replay's own slow motion.
    static void CancelTimeScale() {}

private:
    static inline bool _playback = false;
    static inline bool _skipCountdown = false;
};

} // namespace Game
