#pragma once

#include "game/race/tutorial/TutorialStep.h"

#include <string_view>

namespace Game {

// The tutorials. For now only what start-up asks: their set-up and whether a step is finished.
class TutorialSystem {
public:
    static constexpr std::string_view Container = "Tutorials";
    static constexpr std::string_view FinishedTutorialsKey = "FinishedTutorials";

    // Sets up the handling tutorial when it should be entered (nothing yet).
    static void Init() {}

    // The step's name is in the stored list of finished tutorials.
    static bool CheckFinished(TutorialStep step);
};

} // namespace Game
