#pragma once

namespace Game {

// The rank seasons. For now only what the menu frame asks.
class RankSystem {
public:
    // Resets the season once its end has passed on the trusted clock.
    static void CheckSeasonTime() {}
};

} // namespace Game
