#pragma once

#include "engine/core/Event.h"
#include "game/race/tutorial/TutorialStep.h"

#include <string>
#include <string_view>

namespace Game {

// The tutorials. For now only what start-up and the analytics ask: their set-up, whether a step is
// finished, and the status reports of the steps.
class TutorialSystem {
public:
    static constexpr std::string_view Container = "Tutorials";
    static constexpr std::string_view FinishedTutorialsKey = "FinishedTutorials";

    // Sets up the handling tutorial when it should be entered (nothing yet).
    static void Init() {}

    // Raised by SetTutorialStatus whenever a step reports a status ("start", "play", "pass"...).
    static inline Engine::Event<TutorialStep, const std::string&> OnTutorialChange;
    static void SetTutorialStatus(TutorialStep step, std::string_view status);

    // The step's name is in the stored list of finished tutorials.
    static bool CheckFinished(TutorialStep step);
    // Adds the step's name to the stored list of finished tutorials (once) and saves it.
    static void FinishTutorial(TutorialStep step);
};

} // namespace Game
