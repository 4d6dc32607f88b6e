#pragma once
// What the track elements and the race loader ask of the race flow, the race clock, the driving events,
// the HUD, the sound, the licence levels, the loading window and the graphics settings. The hooks on
// parts below the track call them at once; the others are filled by the part they reach when the program
// starts (the race clock, the HUD, the sound, the camera, the replay, the player car, the UI manager), and
// do nothing until then. Tests put their own in and restore them.
#include "engine/math/Vector3.h"

#include "engine/physics/RaycastHit.h"
#include "game/core/Hook.h"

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
    Hook<bool()> uiReady;
    Hook<bool()> showingOrVisible;
    Hook<bool()> inTransition;
    Hook<bool()> showingMatching;
    Hook<bool()> showingRaceInfo;
    Hook<void(const std::string&, float)> show;
    Hook<void(bool)> hide;
    // The search for that many opponents.
    Hook<void(int)> showMatching;
};

struct RaceHooks {
    // The state of the race flow.
    static inline constinit Hook<bool()> InGameplay;
    static inline constinit Hook<bool()> InMenu;
    static inline constinit Hook<void()> WinRace;
    // The race flow's way back to the menu after a race that could not be loaded.
    static inline constinit Hook<void()> PostGameOver;
    // A race start that waited too long for the UI (what it waited for).
    static inline constinit Hook<void(std::string_view)> StartTimedOut;
    // A replay of the race just driven is running.
    static inline constinit Hook<bool()> Playback;

    // The race clock and its time limit (seconds).
    static inline constinit Hook<float()> CurrentTime;
    static inline constinit Hook<float()> TimeLimit;
    static inline constinit Hook<void(float)> SetTimeLimit;

    // The driving event "Beat" with state Complete.
    static inline constinit Hook<void()> TriggerBeat;

    // HUD: seconds gained, seconds left, an objective tip (its text as shown, its title's text key,
    // seconds shown).
    static inline constinit Hook<void(int)> ShowOffsetSeconds;
    static inline constinit Hook<void(int)> ShowRestSeconds;
    static inline constinit Hook<void(const std::string&, const std::string&, float)> ShowTip;
    // The sound "WellDone", in 2D.
    static inline constinit Hook<void()> PlayWellDone;

    // The current licence level, when one is being raced: its goal types and its checkpoint set.
    struct LevelInfo {
        std::vector<int> goalTypes;
        int checkpoints = -1;
    };
    static inline constinit Hook<std::optional<LevelInfo>()> CurrentLevel;

    // The race camera: put it at a road-side spot (camera type RoadSide, then reset).
    static inline constinit Hook<void(const Engine::Vector3&)> SetRoadSideCamera;

    static inline constinit RaceLoadingWindow Loading;

    // The stored graphics quality level (0 or below: low).
    static inline constinit Hook<int()> QualityLevel;

    // The map of the race (its id).
    static inline constinit Hook<int()> CurrentMap;
};

} // namespace Game
