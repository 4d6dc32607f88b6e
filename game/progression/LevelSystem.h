#pragma once

#include "engine/core/Event.h"
#include "game/online/MatchSummaryData.h"

#include <array>
#include <memory>

namespace Game {

// The licence levels. For now only the end-of-level event the analytics listen to and what they read:
// the level raced and its summary, none until set.
class LevelSystem {
public:
    struct Level {
        int id = 0;
        int chapter = 0;
        int Attempts = 0;
        int Failures = 0;
    };
    struct Summary {
        GameResult result = GameResult::Lose;
        int stars = 0;
        std::array<float, 3> goalValues{};
    };

    // At the end of a licence level's game over, after the summary has been built and the rewards applied.
    static inline Engine::Event<> OnLevelEnd;

    // Starts the same licence level again.
    static void Restart() {}

    static std::shared_ptr<const Level> CurrentLevel();
    static std::shared_ptr<const Summary> SummaryData();
    static void SetCurrentLevel(std::shared_ptr<const Level> level);
    static void SetSummaryData(std::shared_ptr<const Summary> summary);
};

} // namespace Game
