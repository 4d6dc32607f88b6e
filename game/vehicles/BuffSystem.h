#pragma once

namespace Game {

// The buffs of a race. For now only what start-up asks: its set-up.
class BuffSystem {
public:
    // Sets up the buff stages for the process.
    static void Init() {}
};

} // namespace Game
