#pragma once

namespace Game {

// The kinds of reward box; pictures and stored boxes use the numbers.
enum class BoxType {
    None = -1,
    Normal = 0,
    Advanced = 1,
    Rare = 2,
    Epic = 3,
    Elite = 4,
    Champion = 5,
    Sponsored = 6,
    Promotion = 7,
    Free = 8,
    Super = 9,
    Ultimate = 10,
    Count = 11,
};

} // namespace Game
