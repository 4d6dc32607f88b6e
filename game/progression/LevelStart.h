#pragma once
// Starting a level race from outside the licence system (the handling tutorial): the level names the
// map and track it is raced on and its goals; whether the goals are relayed to their starter (so that
// the HUD shows no goal widgets) is kept for the race.
#include "game/core/GameMode.h"
#include "game/progression/LevelSystem.h"

namespace Game {

class LevelStart {
public:
    // False when there is no game manager or the level's map or track is unknown.
    static bool StartLevel(GameMode mode, const LicenseLevel& level, bool relayGoals);
    static bool RelayGoals() { return LevelSystem::RelayGoals(); }
    static void SetRelayGoals(bool relay);
};

} // namespace Game
