#pragma once

namespace Game {

// A driving feature a race can switch on or off; stored and compared as its number.
enum class GameFeature {
    Turn = 0,
    OverDrift = 1,
    Nitro = 2,
};

} // namespace Game
