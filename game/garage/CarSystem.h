#pragma once

namespace Game {

// The car catalogue and the player's cars. For now only what start-up asks: its set-up.
class CarSystem {
public:
    static void Init() {}
};

} // namespace Game
