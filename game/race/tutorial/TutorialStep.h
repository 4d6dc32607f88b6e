#pragma once

namespace Game {

// The steps of the tutorials, stored by name in the list of finished tutorials.
enum class TutorialStep {
    FirstRace = 2,
};

} // namespace Game
