#pragma once

namespace Game {

// The shop and the currency wallet. For now only what start-up asks: its set-up.
class ShopSystem {
public:
    static void Init() {}
};

} // namespace Game
