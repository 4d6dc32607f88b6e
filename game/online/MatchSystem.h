#pragma once

#include "game/online/MatchSummaryData.h"

#include <memory>

namespace Game {

// The match modes. For now only what the race flow asks: set-up, restart and the race summary.
class MatchSystem {
public:
    static void Init() {}
    // Starts the current match again with its ghosts.
    static void Restart() {}
    // The finished match's summary, or null.
    static std::shared_ptr<MatchSummaryData> SummaryData() { return nullptr; }
};

} // namespace Game
