#pragma once
// One kind of reward box as the box popup reads it, until the reward boxes are built: its type, what it
// holds and how many of its car blueprints are guaranteed of each rarity ([Rare, Epic, ...]).
#include "game/core/types/BoxType.h"

#include <string>
#include <vector>

namespace Game {

struct BoxConfig {
    BoxType type = BoxType::None;
    int coins = 0;
    int cars = 0;
    int parts = 0;
    std::vector<int> guaranteedCars;

    // "BOX_" and the type's number.
    std::string NameLocaleKey() const { return "BOX_" + std::to_string(static_cast<int>(type)); }
};

} // namespace Game
