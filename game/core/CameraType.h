#pragma once

namespace Game {

// How the race camera is placed.
enum class CameraType {
    Gameplay = 0,  // chase view behind the player car
    Static = 1,    // stays put (or where its parent carries it), may turn towards a look target
    Following = 2, // replay follow view
    RoadSide = 3,  // placed beside the road, looks at the car
};

} // namespace Game
