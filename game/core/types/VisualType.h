#pragma once

namespace Game {

// The categories of a car's looks.
enum class VisualType {
    BodyColor = 0,
    BumperFront = 1,
    BumperRear = 2,
    Skirts = 3,
    Hood = 4,
    Spoiler = 5,
    Rims = 6,
    RimsColor = 7,
    Decal = 8,
};

} // namespace Game
