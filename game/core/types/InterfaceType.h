#pragma once

namespace Game {

// The game's screens, navigated by the UI manager.
enum class InterfaceType {
    None = -1,
    MainMenu = 0,
    Shop = 2,
    Gameplay = 7,
    RaceSummary = 17,
};

} // namespace Game
