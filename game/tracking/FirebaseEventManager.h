#pragma once

#include <string_view>

namespace Game {

// The game's level events for the analytics streams. For now the race flow's two calls, sending nothing.
class FirebaseEventManager {
public:
    // "start_level" at the start of a race.
    static void StartLevel() {}
    // "level_complete" with "result" ("win" or "lose") and "revive_used".
    static void LevelComplete(std::string_view /*result*/, bool /*reviveUsed*/) {}
};

} // namespace Game
