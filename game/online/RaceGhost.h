#pragma once

#include "game/core/GameMode.h"
#include "game/core/GameRule.h"

#include <memory>

namespace Game {

// One player's recorded race. For now only what the race clock reads: the locally stored run of a race.
class RaceGhost {
public:
    // Race time in seconds.
    float time = 0.0f;

    // The stored ghost of that race, or null (none is stored yet).
    static std::shared_ptr<RaceGhost> LoadGhost(GameMode /*mode*/, GameRule /*rule*/, int /*map*/, int /*track*/) {
        return nullptr;
    }
};

} // namespace Game
