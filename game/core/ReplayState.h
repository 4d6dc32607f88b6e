#pragma once
// Whether a replay of a recorded run is driving the race, and how its camera is directed: read by
// everything that scores, records or saves (which leaves a replay alone). The replay at the top of the
// game runs it and fills the hooks.
#include "engine/core/Event.h"
#include "game/core/Hook.h"
#include "game/core/RecordEntry.h"

#include <string>
#include <vector>

namespace Game {

namespace detail {
enum class ReplayMode {
    Cinematic = 0,
    Car = 1,
};

// One shot of a replay's scripted camera sequence.
struct ReplaySequenceItem {
    int cameraIndex = 0;
    // A localization key narrated during the shot; empty for none.
    std::string dialogue;
    float duration = 0.0f;
    float timeScale = 1.0f;
};

struct ReplayFlags {
    bool playback = false;
    ReplayMode cameraMode = ReplayMode::Cinematic;
    bool fixedCamera = false;
};
} // namespace detail

class ReplayState {
public:
    using Mode = detail::ReplayMode;

    // Raised when a running replay starts again from its beginning.
    static inline Engine::Event<> OnReplay;

    static bool Playback() { return replayFlags.playback; }
    static void SetPlayback(bool playback) { replayFlags.playback = playback; }
    static Mode CameraMode() { return replayFlags.cameraMode; }
    static bool FixedCamera() { return replayFlags.fixedCamera; }
    static void SetFixedCamera(bool fixed) { replayFlags.fixedCamera = fixed; }

    // The replay's camera direction (see PlaybackSystem); each does nothing without the replay.
    static inline constinit Hook<void(Mode)> SetCameraMode;
    static inline constinit Hook<void(bool)> ChangeCamera;
    // Enters playback of a recorded run (a leaderboard ghost's) in that camera mode.
    static inline constinit Hook<void(Mode, const std::vector<RecordEntry>&)> SetupPlayback;

protected:
    using State = detail::ReplayFlags;
    static inline constinit State replayFlags{};
};

} // namespace Game
