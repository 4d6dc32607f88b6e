#pragma once

#include <memory>

namespace Game {

// The licence levels. For now only what the race flow asks: restart and the race summary.
class LevelSystem {
public:
    struct Summary {};

    // Starts the same licence level again.
    static void Restart() {}
    // The finished level's summary, or null when there is none to show.
    static std::shared_ptr<Summary> SummaryData() { return nullptr; }
};

} // namespace Game
