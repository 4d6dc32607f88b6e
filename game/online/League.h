#pragma once
// The league, until its divisions and races are built: it stays locked, so nothing that waits for it
// (the first-place quests, the league badges) is offered yet.
namespace Game {

class League {
public:
    // The experience level index at which the league opens (shown as that index + 1). A fixed value
    // until the league's configuration section is read.
    int unlockLevel = 5;

    // The league's configuration.
    static const League& Config() {
        static const League config;
        return config;
    }

    // Whether the player has reached the league.
    static bool Unlocked() { return false; }
    // Whether rewards of an ended cycle wait to be claimed: never while no division is held.
    static bool CheckRewardsAvailable() { return false; }
    // The division ranking before and after the last league race; 0 (none) while no division is held.
    static int OldRanking() { return 0; }
    static int NewRanking() { return 0; }
};

} // namespace Game
