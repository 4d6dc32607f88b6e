/*
 * Numbers the part rarities from 0, so Count equals their number.
 */
#pragma once

namespace Game {

enum class PartRarity { Common = 0, Rare = 1, Epic = 2, Count = 3 };

} // namespace Game
