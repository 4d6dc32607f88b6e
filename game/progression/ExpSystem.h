#pragma once

#include "engine/core/Event.h"

namespace Game {

// The player's experience levels. Until the levels are configured and earned, the current level is
// whatever was last set (0 at start).
class ExpSystem {
public:
    // Raised when added experience changes the current level.
    static inline Engine::Event<> OnLevelChange;

    // The id (index) of the player's current experience level.
    static int CurrentId();
    static void SetCurrentId(int id);
};

} // namespace Game
