#pragma once

namespace Game {

// The reward boxes. For now only what start-up asks: its set-up once the menus are loaded.
class BoxSystem {
public:
    static void Init() {}
};

} // namespace Game
