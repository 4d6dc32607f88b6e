#pragma once
// The player's experience: the stored total and the level it reaches among the configured thresholds
// (the configuration's `expLevels`, ascending, the first at 0). A level change sets a stored flag that
// makes the level-up popup appear back in the menu; closing that popup gives a Sponsored box.
#include "engine/core/Event.h"

#include <string_view>
#include <vector>

namespace Game {

// One experience level: where it starts and the chances its rewards draw from.
struct ExpLevel {
    int exp = 0;                     // total experience at which the level starts
    std::vector<float> typeChances;  // chance of each car class (at most 4 read)
    std::vector<float> partChances;  // chance of each part rarity (at most 3 read)
};

class ExpSystem {
public:
    static constexpr std::string_view DataContainerKey = "General";
    static constexpr std::string_view PlayerExpKey = "PlayerExp";
    static constexpr std::string_view NewLevelReachedKey = "NewExpLevelReached";

    // Raised when the level index changes.
    static inline Engine::Event<> OnLevelChange;

    // The active configuration's levels.
    static const std::vector<ExpLevel>& ExpLevels();

    // The stored total; setting saves it.
    static int Exp();
    static void SetExp(int exp);
    // A level change the level-up popup has not acknowledged yet; setting saves it.
    static bool NewLevelReached();
    static void SetNewLevelReached(bool reached);

    // The index of the last level whose start is at or below Exp; -1 when none.
    static int CurrentId();
    // That level; null when none.
    static const ExpLevel* CurrentLevel();
    // The first level above Exp; null at the top.
    static const ExpLevel* NextLevel();
    // CurrentId plus the fraction of the way to the next level; CurrentId + 0.999 at the top.
    static float Progress();

    // Adds experience; a level change sets the flag and raises OnLevelChange once, however many levels.
    static void AddExp(int exp);

    // A car class drawn by the level's type chances (the current level's when none is given).
    static int GetRandomType(const ExpLevel* level = nullptr);
    // The first level whose type chances give the class a chance; -1 when none.
    static int GetLevelByType(int carType);

    static void ResetData();

    // Sets the experience to the start of level `id` (debug tools and tests); nothing for a level
    // not configured.
    static void SetCurrentId(int id);
};

} // namespace Game
