#pragma once

#include "game/race/tutorial/TutorialStep.h"
#include "game/race/tutorial/TutorialSystem.h"

namespace Game {

// The player is new: none of the intro, handling and first-race tutorials is finished yet.
inline bool InFirstRunTutorial() {
    return !TutorialSystem::CheckFinished(TutorialStep::Intro) &&
           !TutorialSystem::CheckFinished(TutorialStep::Handling) &&
           !TutorialSystem::CheckFinished(TutorialStep::FirstRace);
}

} // namespace Game
