#pragma once
// One car of the catalogue, as the configuration asset holds it.
#include "game/garage/CarPerf.h"
#include "game/core/types/CarRarity.h"
#include "game/garage/CarType.h"

#include <vector>

namespace Game {

struct CarConfig {
    int id = 0;
    CarType type = CarType::Road;
    CarRarity rarity = CarRarity::Common;
    // The basic stars a reset gives back.
    int stars = 0;
    // Index of the car's engine sound.
    int engine = 0;
    // The gear count; a car without gears is refused when the configuration loads.
    int gears = 8;
    // The performance at 0 stars and at the maximum stars.
    CarPerf basicPerf;
    CarPerf topPerf;
    // Blueprints, coins and gems of each star step; the blueprint list's length is the maximum stars.
    std::vector<int> bpCosts;
    std::vector<int> coinCosts;
    std::vector<int> gemCosts;
};

} // namespace Game
