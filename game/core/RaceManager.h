#pragma once

#include <functional>
#include <string>
#include <vector>

namespace Game {

// Brings a race's world into the scene. For now a loader with no map scenes: it waits for the game's
// UI manager and its loading window like the real one, announces the load, and finishes at once.
// Everything the race flow asks of the loaded map goes through it.
class RaceManager {
public:
    // How long a race start may wait for the UI manager or the loading window, in seconds of real time.
    static constexpr double StartTimeoutSeconds = 30.0;

    // Loads a race: shows the loading window ("LOADING_TRACK" at 0.4), calls `onLoad` once the window is
    // shown, then `onLoaded` once the race is in place. A UI manager that never appears, or a loading
    // window whose transition never ends, gives up after StartTimeoutSeconds through
    // GameManager::RaceStartTimedOut. A new load replaces one still waiting.
    static void Load(int map, int track, std::vector<std::string> segments, std::function<void()> onLoad,
                     std::function<void()> onLoaded);
    // A load is waiting for the UI manager or the loading window.
    static bool IsLoading();

    // The loaded map's controller: activated for the countdown, deactivated after the race.
    static void SetMapActive(bool active);
    static bool MapActive() { return _mapActive; }
    // Seconds of game time between a win and the game over (0: the game over follows at once).
    static float GameOverDelay() { return _gameOverDelay; }
    static void SetGameOverDelay(float seconds) { _gameOverDelay = seconds; }
    // Puts the race camera in its race-end place.
    static void SetRaceEndCamera() {}

private:
    static inline bool _mapActive = false;
    static inline float _gameOverDelay = 0.0f;
};

} // namespace Game
