#pragma once

#include "game/garage/CarPerf.h"
#include "game/core/types/CarRarity.h"
#include "game/garage/CarType.h"

#include <string>

namespace Game {

struct CarConfig;

// The player's state of one car of the catalogue; only these five fields are stored. Everything else
// comes from its catalogue record. A model whose record has left the catalogue stays stored as it is:
// it has no perf, and the car system lists it nowhere and skips it in every operation.
struct CarModel {
    int configId = 0;
    int stars = 0;
    int bpAmount = 0; // blueprints held
    bool unlocked = false;
    bool newAvailable = false; // the "new" mark

    // The catalogue record with this model's id; null when the catalogue has none.
    const CarConfig* Config() const;
    CarType Type() const;
    CarRarity Rarity() const;
    // Index of the car's engine sound.
    int Engine() const;
    CarPerf BasicPerf() const;
    CarPerf TopPerf() const;
    int BasicStars() const;
    // The number of star steps of the catalogue record.
    int MaxStars() const;
    // The performance at the current stars, between the basic and the top performance; the basic
    // performance for a car without star steps.
    CarPerf NetPerf() const;
    // The net performance with the installed parts'.
    CarPerf Perf() const;
    int Potential() const;
    // The catalogue record's gear count; eight without one.
    int Gears() const;
    // The car is the one in use.
    bool Active() const;
    int BpCost() const;
    int RestBpCost() const;
    int CoinCost() const;
    int GemCost() const;
    // "CAR_" and the id.
    std::string NameLocaleKey() const { return "CAR_" + std::to_string(configId); }
    const char* TypeLocaleKey() const;
    const char* RarityLocaleKey() const;
};

} // namespace Game
