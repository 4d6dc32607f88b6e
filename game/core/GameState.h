#pragma once

namespace Game {

// Where the race flow stands; stored and compared as its number.
enum class GameState {
    Menu = 0,
    Countdown = 1,
    Waiting = 2,
    Gameplay = 3,
    Reviving = 4,
    RaceEnd = 5,
};

} // namespace Game
