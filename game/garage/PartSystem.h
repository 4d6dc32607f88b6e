#pragma once

#include "engine/core/Event.h"
#include "game/core/types/PartRarity.h"
#include "game/core/types/PartType.h"

namespace Game {

enum class PartStatusSource { Box = 0, Ranks = 1, BattlePass = 2, Upgrade = 3, Install = 4, Uninstall = 5, Debug = 6 };

// A car part: what the analytics read of it.
struct CarPart {
    PartType type = PartType::Engine;
    PartRarity rarity = PartRarity::Common;
    int stage = 0; // from the part's experience
    int subType = 0; // the index into its slot's items on a car body

    PartType Type() const { return type; }
    PartRarity Rarity() const { return rarity; }
    int SubType() const { return subType; }
    int Stage() const { return stage; }
};

// The part catalogue and the player's parts. For now only its set-up and the status event the
// analytics listen to.
class PartSystem {
public:
    static void Init() {}
    // The first installed part of a type; none until the player's parts are kept.
    static const CarPart* GetInstalledPart(PartType /*type*/) { return nullptr; }

    // A part was given, upgraded, installed or uninstalled.
    static inline Engine::Event<const CarPart&, PartStatusSource> OnPartStatusChange;
};

} // namespace Game
