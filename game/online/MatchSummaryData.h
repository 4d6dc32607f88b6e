#pragma once

#include <memory>
#include <vector>

namespace Game {

class RaceGhost;

enum class GameResult {
    Win = 0,
    Lose = 1,
    Cancel = 2,
};

// The result of a finished race: a match's, and in the same terms a chapter's or a licence level's.
struct MatchSummaryData {
    GameResult result = GameResult::Cancel;
    // 1 = first.
    int ranking = 0;
    float playerTime = 0.0f;
    // How many ghosts were raced.
    int ghosts = 0;
    int rewardExps = 0;
    int rewardCoins = 0;
    int rewardCups = 0;
    // Every racer ordered by time, the player's own run at the player's place.
    std::vector<std::shared_ptr<RaceGhost>> racers;
};

} // namespace Game
