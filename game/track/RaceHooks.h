#pragma once
// What the track elements and the race loader ask of the race flow, the race clock, the driving events,
// the HUD, the sound, the licence levels, the loading window and the graphics settings. Each hook starts
// out calling the game's own system (or doing nothing where that system does not exist yet); tests put
// their own in and restore them.
#include "engine/math/Vector3.h"
#include "engine/physics/RaycastHit.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Game {

// The game's loading window: whether the UI manager exists yet, whether the window is showing or
// visible, in a show or hide transition, showing the matching animation or the race information;
// showing it with a progress key and a progress, hiding it.
struct RaceLoadingWindow {
    std::function<bool()> uiReady;
    std::function<bool()> showingOrVisible;
    std::function<bool()> inTransition;
    std::function<bool()> showingMatching;
    std::function<bool()> showingRaceInfo;
    std::function<void(const std::string&, float)> show;
    std::function<void(bool)> hide;

    static RaceLoadingWindow Game();
};

struct RaceHooks {
    // The state of the race flow.
    static std::function<bool()> InGameplay;
    static std::function<bool()> InMenu;
    static std::function<void()> WinRace;
    // The race flow's way back to the menu after a race that could not be loaded.
    static std::function<void()> PostGameOver;
    // A race start that waited too long for the UI (what it waited for).
    static std::function<void(std::string_view)> StartTimedOut;
    // A replay of the race just driven is running.
    static std::function<bool()> Playback;

    // The race clock and its time limit (seconds).
    static std::function<float()> CurrentTime;
    static std::function<float()> TimeLimit;
    static std::function<void(float)> SetTimeLimit;

    // The driving event "Beat" with state Complete.
    static std::function<void()> TriggerBeat;

    // HUD: seconds gained, seconds left, an objective tip (text, title, seconds shown).
    static std::function<void(int)> ShowOffsetSeconds;
    static std::function<void(int)> ShowRestSeconds;
    static std::function<void(const std::string&, const std::string&, float)> ShowTip;
    // The sound "WellDone", in 2D.
    static std::function<void()> PlayWellDone;

    // The current licence level, when one is being raced: its goal types and its checkpoint set.
    struct LevelInfo {
        std::vector<int> goalTypes;
        int checkpoints = -1;
    };
    static std::function<std::optional<LevelInfo>()> CurrentLevel;

    // The race camera: put it at a road-side spot (camera type RoadSide, then reset).
    static std::function<void(const Engine::Vector3&)> SetRoadSideCamera;

    static RaceLoadingWindow Loading;

    // The stored graphics quality level (0 or below: low).
    static std::function<int()> QualityLevel;

    // The map of the race (its id).
    static std::function<int()> CurrentMap;
    // The last ground hit of the player car's front-left (true) or front-right wheel; none without a
    // hit or a car.
    static std::function<std::optional<Engine::RaycastHit>(bool)> FrontWheelHit;
};

} // namespace Game
