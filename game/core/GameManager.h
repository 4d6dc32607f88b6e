#pragma once

#include "engine/core/Event.h"

namespace Game {

// The game's entry point and the owner of the race flow. For now only the race-phase events that the
// start-up parts listen to; the race state machine raises them.
class GameManager {
public:
    // After a race has been left and the game is back in the menu.
    static inline Engine::Event<> OnPostGameOver;
};

} // namespace Game
