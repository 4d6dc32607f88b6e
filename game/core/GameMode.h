#pragma once

namespace Game {

// The kind of race being played; stored and compared as its number.
enum class GameMode {
    None = 0,
    Chapter = 1,
    License = 2,
    Tournament = 3,
    League = 4,
    Qualifying = 5,
    Realtime = 6,
};

} // namespace Game
