#pragma once

namespace Game {

// How a race ended for the player.
enum class GameResult { Win = 0, Lose = 1, Cancel = 2 };

} // namespace Game
