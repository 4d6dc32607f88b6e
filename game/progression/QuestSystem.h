#pragma once

#include "engine/core/Event.h"

namespace Game {

// The quests. For now only the event the analytics listen to and the quest state it reads.
class QuestSystem {
public:
    enum class Type {
        RaceTimes = 0,
        FirstPlaceTimes = 1,
        PerfectStartTimes = 2,
        DriftMeters = 3,
        NitroDuration = 4,
        FullNitroTimes = 5,
        JumpDuration = 6,
        DestroyEnemyTimes = 7,
        CarUpgradeTimes = 8,
        PartUpgradeTimes = 9,
        BoxOpenTimes = 10,
        ConsumeCoins = 11,
    };

    struct Quest {
        Type type = Type::RaceTimes;
        bool claimed = false;
        float value = 0;
        float target = 1;
        // Claimed, or the value has reached the target.
        bool Completed() const { return claimed || value >= target; }
    };

    static void Init() {}
    // Refreshes the quests once their refresh time has passed on the trusted clock.
    static void CheckRefreshTime() {}

    // A quest's progress or reward state changed.
    static inline Engine::Event<const Quest&> OnQuestChange;
};

} // namespace Game
