/*
 * Numbers the car rarities from 0, so Count equals their number.
 */
#pragma once

namespace Game {

enum class CarRarity { Common = 0, Rare = 1, Epic = 2, Limited = 3, Count = 4 };

} // namespace Game
