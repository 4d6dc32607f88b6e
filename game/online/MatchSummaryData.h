#pragma once

namespace Game {

enum class GameResult {
    Win = 0,
    Lose = 1,
    Cancel = 2,
};

// A finished match's result, as the estimated race times read it.
struct MatchSummaryData {
    GameResult result = GameResult::Cancel;
    // 1 = first.
    int ranking = 0;
    float playerTime = 0.0f;
    // How many ghosts were raced.
    int ghosts = 0;
};

} // namespace Game
