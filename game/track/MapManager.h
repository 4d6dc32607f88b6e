#pragma once

#include "game/core/GameMode.h"
#include "game/core/Hook.h"
#include "game/track/Map.h"
#include "game/track/Match.h"

#include <vector>

namespace Game {

// The map catalogue: the enabled maps of the configuration by id, and the race offers of each
// competitive mode for the player's experience level. Main thread only.
class MapManager {
public:
    // The player's experience level id, which the offered matches follow (filled by the experience levels).
    static inline constinit Hook<int()> PlayerLevel;

    // The configured maps, in configuration order.
    static const std::vector<Map>& Maps();
    // Builds the lookup of enabled maps once; later calls do nothing. A later map with the same id
    // replaces an earlier one.
    static void Init();
    // The enabled map with that id, or null.
    static const Map* GetMap(int id);
    // The offers of the mode: one per track of every enabled map that the mode may use at the
    // player's level. The same list is returned until the player's level changes; read it, never keep it
    // across a level change.
    static const std::vector<Match>& GetMatches(GameMode mode);
    // Forgets the lookup and the offers, as a new process would start (tests and a new configuration).
    static void Reset();
};

} // namespace Game
