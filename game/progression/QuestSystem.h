#pragma once

namespace Game {

// The daily quests. For now only what start-up and the menu frame ask.
class QuestSystem {
public:
    static void Init() {}
    // Refreshes the quests once their refresh time has passed on the trusted clock.
    static void CheckRefreshTime() {}
};

} // namespace Game
