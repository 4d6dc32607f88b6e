#pragma once

#include "game/garage/CarPerf.h"
#include "game/core/types/CarRarity.h"
#include "game/garage/CarType.h"

#include <string>

namespace Game {

struct CarConfig;

// The player's state of one car of the catalogue. Its class, rarity and performance come from its
// catalogue record when the catalogue has one; the plain fields stand for a car without one.
struct CarModel {
    int configId = 0;
    int stars = 0;
    int bpAmount = 0; // blueprints held
    bool unlocked = false;
    bool newAvailable = false;
    CarType type = CarType::Road;
    CarRarity rarity = CarRarity::Common;
    int potential = 0;

    // The catalogue record with this model's id; null when the catalogue has none.
    const CarConfig* Config() const;
    CarType Type() const;
    CarRarity Rarity() const;
    // The number of star steps of the catalogue record.
    int MaxStars() const;
    // The performance at the current stars, between the basic and the top performance.
    CarPerf NetPerf() const;
    // The net performance with the installed parts' (none yet).
    CarPerf Perf() const { return NetPerf(); }
    int Potential() const;
    // Index of the car's engine sound.
    int Engine() const;
    // The catalogue record's gear count; eight without one.
    int Gears() const;
    // "CAR_" and the id.
    std::string NameLocaleKey() const { return "CAR_" + std::to_string(configId); }
};

} // namespace Game
