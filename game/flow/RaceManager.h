#pragma once
// Brings a race's world into the scene: shows the loading window, loads the map's scene beside the
// menu scenes (or reuses the one already loaded), finds its race controller and, for maps built from
// segments, chains copies of the segment templates end to end and places the track's start,
// checkpoint and end volumes on the chain. The map scene stays loaded after the race.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Prefab.h"
#include "engine/core/Routine.h"
#include "engine/io/ResourceRequest.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Game {

class MapInfo;
class TrackSegment;

class RaceManager final : public Engine::Component {
public:
    using Callback = std::function<void()>;

    struct RaceData {
        int map = 0;
        int track = 0;
        std::vector<std::string> segments;
    };

    // The scene's race manager, found on first use and cached; made on a persistent object when the
    // scene has none.
    static RaceManager* Instance();

    // How long a race start may wait for the UI manager or the loading window, in seconds of real time;
    // then GameManager::RaceStartTimedOut ends it.
    static constexpr double StartTimeoutSeconds = 30.0;

    // Loads a race: `onLoad` once the loading window is shown, `onLoaded` once the race is in place. A
    // new load stops one still running.
    static void Load(int map, int track, std::vector<std::string> segments, Callback onLoad, Callback onLoaded);
    static void Unload(Callback onUnloaded);
    // A load routine is running.
    static bool IsLoading();

    // Shows or hides the loaded map with its segments (the map controller's SetActive).
    static void SetMapActive(bool active);
    static bool MapActive() { return _mapActive; }
    // Seconds of game time between a win and the game over: the loaded map's delay, else the one set.
    static float GameOverDelay();
    static void SetGameOverDelay(float seconds) { _gameOverDelay = seconds; }
    // Puts the race camera in its race-end place.
    static void SetRaceEndCamera();

    // The controller of the loaded map scene; null before the first load and after an unload.
    static MapInfo* GetMapInfo();
    // The segments placed for the current race, in chain order.
    static const std::vector<Engine::Ref<TrackSegment>>& TrackSegments();
    static const std::vector<std::shared_ptr<Engine::ResourceRequest<Engine::Prefab>>>& ResourceRequests();

    // Chains copies of the templates from the world origin, placing the track's markers (used by the
    // load routine once the templates are loaded).
    static void ChainSegments(const std::vector<std::shared_ptr<Engine::Prefab>>& templates);

private:
    Engine::Routine LoadRoutine(RaceData data);
    Engine::Routine UnloadRoutine();

    static inline bool _mapActive = false;
    static inline float _gameOverDelay = 0.0f;
};

} // namespace Game
