#pragma once

namespace Game {

// The steps of the tutorials, stored by name in the list of finished tutorials.
enum class TutorialStep {
    Intro = 0,
    Handling = 1,
    FirstRace = 2,
    FirstBox = 3,
    Strategy = 4,
    Rank = 5,
    InstallPart = 6,
    Review = 7,
    Count = 8,
};

} // namespace Game
