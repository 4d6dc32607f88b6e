#pragma once

#include <vector>

namespace Game {

// One rank of the ladder. For now only the cups a qualifying match wins or loses while it is the
// current rank, one entry per finishing place, first place first.
struct RankConfig {
    std::vector<int> rewardCups;
};

// The rank seasons. For now only what the menu frame and the match modes ask: no ladder yet, so there is
// no current rank, and cups are only counted.
class RankSystem {
public:
    // Resets the season once its end has passed on the trusted clock.
    static void CheckSeasonTime() {}

    // The current rank; null while the ladder is empty.
    static const RankConfig* CurrentRank() { return nullptr; }
    // A cup change after the loss protection; for now unchanged.
    static int GetRewardCups(int cups) { return cups; }
    // Changes the cups, never below 0.
    static void AddCups(int cups) { s_cups = s_cups + cups < 0 ? 0 : s_cups + cups; }
    static int Cups() { return s_cups; }

private:
    static inline int s_cups = 0;
};

} // namespace Game
