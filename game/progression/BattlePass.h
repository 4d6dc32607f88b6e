#pragma once

#include "engine/core/Event.h"

namespace Game {

// The battle pass. For now only the event the analytics listen to and the values they read, which are
// whatever was last set (0 at start).
class BattlePass {
public:
    // Resets the season once its end has passed on the trusted clock.
    static void CheckSeasonTime() {}

    // Adds flags (quest claims, bought levels). For now they are only counted.
    static void AddFlags(int flags);
    static int Flags();
    // Seconds to the season's end, never below 0: the start of the next local month on the trusted clock.
    static float TimeToNextRefresh();

    // The battle-pass level changed.
    static inline Engine::Event<> OnLevelChange;

    // The id of the current battle-pass reward.
    static int CurrentId();
    // The season number, never below 0.
    static int CurrentSeason();
    static void SetCurrent(int id, int season);
};

} // namespace Game
