#pragma once

#include "game/core/GameMode.h"
#include "game/core/GameRule.h"

namespace Game {

// One race offer of a competitive mode: where it is raced and by which rule. The league's divisions
// and the tournament's tours are offers too.
struct Match {
    GameMode mode = GameMode::None;
    GameRule rule = GameRule::Standard;
    // The car class required; -1: any class.
    int carType = -1;
    int map = 0;
    int track = 0;
    // The track's version when the offer was made.
    int version = 0;
    // The car potential the offer was made for.
    int potential = 0;
};

} // namespace Game
