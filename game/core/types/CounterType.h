#pragma once
#include <cstdint>

namespace Game {

// What a burst of flying reward icons carries; each kind flies to its own counter on screen.
enum class CounterType : std::int32_t {
    Coins = 0,
    Gems = 1,
    NormalKeys = 2,
    SuperKeys = 3,
    Exps = 4,
    Cups = 5,
    Flags = 6,
    Stars = 7,
};

} // namespace Game
