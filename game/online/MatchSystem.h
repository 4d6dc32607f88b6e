#pragma once

#include "engine/core/Event.h"
#include "game/core/GameResult.h"
#include "game/track/Match.h"

#include <memory>

namespace Game {

// The competitive matches. For now only the end-of-match event the analytics listen to and what they
// read: the match raced and its summary, none until set.
class MatchSystem {
public:
    struct Summary {
        GameResult result = GameResult::Lose;
        int ranking = 0;
        float playerTime = 0; // seconds
    };

    // At the end of a match race's game over (not during a replay), after the summary has been built
    // and the rewards applied.
    static inline Engine::Event<> OnMatchEnd;

    static std::shared_ptr<const Summary> SummaryData();
    static std::shared_ptr<const Match> CurrentMatch();
    static void SetSummaryData(std::shared_ptr<const Summary> summary);
    static void SetCurrentMatch(std::shared_ptr<const Match> match);
};

} // namespace Game
