#pragma once

#include <memory>

namespace Game {

// The story chapters. For now only what the race flow asks: set-up, restart and the race summary.
class ChapterSystem {
public:
    struct Summary {};

    static void Init() {}
    // Starts the same chapter race again.
    static void Restart() {}
    // The finished race's summary, or null when there is none to show.
    static std::shared_ptr<Summary> SummaryData() { return nullptr; }
};

} // namespace Game
