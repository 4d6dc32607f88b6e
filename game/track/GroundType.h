#pragma once

namespace Game {

// What a surface is to a car: a plain road, loose or slippery ground that slows it off the road, or
// a surface that cancels a run or resets the car.
enum class GroundType {
    Cancel = -2,
    Reset = -1,
    Normal = 0,
    Sand = 1,
    Snow = 2,
    Ice = 3,
    Count = 4,
};

} // namespace Game
