#pragma once
// What the modes that race ghosts of other players share: how their opponents' ghost cars drive, and
// whether a prerecorded ghost can stand in for the service's.
#include "game/online/MatchSystem.h"

#include <vector>

namespace Game {

struct DynamicSpeedConfig;

namespace MatchGhosts {

// Prerecorded opponents follow `baseSpeed`, a tenth slower for each slot further back; the service's
// follow the player by themselves while the match has no estimated time.
void SetupGhostCars(const Match& match, const MatchSystem::Ghosts& opponents, const DynamicSpeedConfig& baseSpeed);

// One of `ghosts` ran the match's map and track.
bool AnyFor(const Match& match, const std::vector<RaceGhost>& ghosts);

} // namespace MatchGhosts
} // namespace Game
