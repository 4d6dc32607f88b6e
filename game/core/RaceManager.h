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

    static void Load(int map, int track, const std::vector<std::string>* segments, Callback onLoad,
                     Callback onLoaded);
    static void Unload(Callback onUnloaded);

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
};

} // namespace Game
