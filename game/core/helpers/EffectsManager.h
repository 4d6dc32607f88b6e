#pragma once

#include "engine/core/Event.h"

namespace Game {

// The graphics quality the player chose, until the settings window stores it: the engine's current
// quality level (0 low, above 0 higher). Setting it switches the engine's level and tells the race
// presentation.
class EffectsManager {
public:
    static int QualityLevel();
    // Levels the engine does not have are ignored.
    static void SetQualityLevel(int level);

    // After the level was set.
    static inline Engine::Event<> OnQualityLevelChanged;
};

} // namespace Game
