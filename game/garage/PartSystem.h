#pragma once

namespace Game {

// The part catalogue and the player's parts. For now only what start-up asks: its set-up.
class PartSystem {
public:
    static void Init() {}
};

} // namespace Game
