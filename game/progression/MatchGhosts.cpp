/*
 * Sets how each opponent's ghost car drives, by whether its run is prerecorded, and checks a ghost
 * list for a match's map and track.
 */
#include "game/progression/MatchGhosts.h"

#include "game/racing/RaceTimeManager.h"
#include "game/vehicles/GhostCar.h"

#include <algorithm>
#include <memory>

namespace Game::MatchGhosts {

void SetupGhostCars(const Match& match, const MatchSystem::Ghosts& opponents, const DynamicSpeedConfig& baseSpeed) {
    const float estimated = RaceTimeManager::GetEstimatedTime(&match);
    for (std::size_t i = 0; i < opponents.size(); ++i) {
        // The opponent's position picks the ghost car instance, so an empty slot is skipped
        // without shifting the later ones.
        const auto& ghost = opponents[i];
        GhostCar* car = GhostCar::GetInstance(static_cast<int>(i));
        if (!ghost || !car) continue;
        if (ghost->Prerecorded) {
            // Slot 0 gets 1.0, slot 1 gets 0.9 and slot 2 gets 0.8; each car receives its own
            // scaled copy.
            const float difficulty = 1.0f - 0.1f * static_cast<float>(i);
            car->SetSpeedConfig(std::make_shared<DynamicSpeedConfig>(baseSpeed.ScaleDifficulty(difficulty)));
        } else if (estimated <= 0.0f) {
            car->SetAutoDynamic(true);
        }
    }
}

bool AnyFor(const Match& match, const std::vector<RaceGhost>& ghosts) {
    return std::any_of(ghosts.begin(), ghosts.end(),
                       [&match](const RaceGhost& ghost) { return ghost.map == match.map && ghost.track == match.track; });
}

} // namespace Game::MatchGhosts
