#pragma once
// Starting a licence level, until the licence levels are built: a level names the map and track it is
// raced on, and starting it starts that race. Whether the level's goals are relayed to their starter
// (so that the HUD shows no goal widgets) is kept for the race.
#include "game/core/RaceFlow.h"
#include "game/core/GameMode.h"
#include "game/core/GameRule.h"
#include "game/track/MapManager.h"

#include <string>
#include <utility>
#include <vector>

namespace Game {

struct LicenseLevel {
    int id = 0;
    std::string name; // shown in the run's report
    int map = 0;
    int track = 0;
};

class LevelStart {
public:
    static bool StartLevel(GameMode mode, const LicenseLevel& level, bool relayGoals) {
        const Map* map = MapManager::GetMap(level.map);
        if (!RaceFlow::HasManager() || !map || level.track < 0 || level.track >= static_cast<int>(map->tracks.size())) return false;
        _relayGoals = relayGoals;
        std::vector<std::string> segments = map->tracks[static_cast<size_t>(level.track)].segments;
        RaceFlow::StartRace(mode, GameRule::Standard, level.map, level.track, std::move(segments));
        return true;
    }
    static bool RelayGoals() { return _relayGoals; }
    static void SetRelayGoals(bool relay) { _relayGoals = relay; }

private:
    static inline bool _relayGoals = false;
};

} // namespace Game
