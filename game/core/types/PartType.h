#pragma once

namespace Game {

// The slots a car part fits.
enum class PartType { Engine = 0, Armor = 1, Melee = 2, Ranged = 3, Count = 4 };

} // namespace Game
