#pragma once

namespace Game {

// How the player's car is driven in a race; stored and compared as its number.
enum class GameRule {
    Standard = 0,
    Autopilot = 1,
};

} // namespace Game
