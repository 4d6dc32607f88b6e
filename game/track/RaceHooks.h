#pragma once
// What the track elements ask of the race flow, the race clock, the driving events, the HUD, the
// sound and the licence levels. The race core fills these in; until it does they are quiet defaults
// (the menu state, race time 0, nothing shown or played).
#include "engine/core/Event.h"
#include "engine/math/Vector3.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Game {

// The game's loading window: whether the UI manager exists yet, whether the window is showing or
// visible, in a show or hide transition, showing the matching animation or the race information;
// showing it with a progress key and a progress, hiding it.
struct RaceLoadingWindow {
    std::function<bool()> uiReady = [] { return true; };
    std::function<bool()> showingOrVisible = [] { return false; };
    std::function<bool()> inTransition = [] { return false; };
    std::function<bool()> showingMatching = [] { return false; };
    std::function<bool()> showingRaceInfo = [] { return false; };
    std::function<void(const std::string&, float)> show = [](const std::string&, float) {};
    std::function<void(bool)> hide = [](bool) {};
};

struct RaceHooks {
    // The race-phase events of the game manager.
    static inline Engine::Event<> OnCountdownStart;
    static inline Engine::Event<> OnGameStart;
    static inline Engine::Event<> OnGameOver;

    // The state of the race flow.
    static inline std::function<bool()> InGameplay = [] { return false; };
    static inline std::function<bool()> InMenu = [] { return true; };
    static inline std::function<void()> WinRace = [] {};

    // The race clock and its time limit (seconds).
    static inline std::function<float()> CurrentTime = [] { return 0.0f; };
    static inline std::function<float()> TimeLimit = [] { return 0.0f; };
    static inline std::function<void(float)> SetTimeLimit = [](float) {};

    // The driving event "Beat" with state Complete.
    static inline std::function<void()> TriggerBeat = [] {};

    // HUD: seconds gained, seconds left, an objective tip (text, title, seconds shown).
    static inline std::function<void(int)> ShowOffsetSeconds = [](int) {};
    static inline std::function<void(int)> ShowRestSeconds = [](int) {};
    static inline std::function<void(const std::string&, const std::string&, float)> ShowTip =
        [](const std::string&, const std::string&, float) {};
    // The sound "WellDone", in 2D.
    static inline std::function<void()> PlayWellDone = [] {};

    // The current licence level, when one is being raced: its goal types and its checkpoint set.
    struct LevelInfo {
        std::vector<int> goalTypes;
        int checkpoints = -1;
    };
    static inline std::function<std::optional<LevelInfo>()> CurrentLevel = [] { return std::optional<LevelInfo>(); };

    // The race camera: put it at a road-side spot (camera type RoadSide, then reset).
    static inline std::function<void(const Engine::Vector3&)> SetRoadSideCamera = [](const Engine::Vector3&) {};

    // The race flow's way back to the menu after a race that could not be loaded.
    static inline std::function<void()> PostGameOver = [] {};
    // A replay of the race just driven is running.
    static inline std::function<bool()> Playback = [] { return false; };

    static inline RaceLoadingWindow Loading;

    // The stored graphics quality level (0 or below: low).
    static inline std::function<int()> QualityLevel = [] { return 1; };
};

} // namespace Game
