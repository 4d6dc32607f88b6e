#pragma once

namespace Game {

// The monthly battle pass. For now only what the menu frame asks.
class BattlePass {
public:
    // Resets the season once its end has passed on the trusted clock.
    static void CheckSeasonTime() {}
};

} // namespace Game
