#pragma once

#include "game/garage/CarRarity.h"
#include "game/garage/CarType.h"

namespace Game {

// One car of the garage: what the analytics read of it.
struct CarModel {
    int configId = 0;
    int stars = 0;
    int bpAmount = 0; // blueprints held
    bool unlocked = false;
    CarType type = CarType::Road;
    CarRarity rarity = CarRarity::Common;
    int potential = 0;

    CarType Type() const { return type; }
    CarRarity Rarity() const { return rarity; }
    int Potential() const { return potential; }
};

} // namespace Game
