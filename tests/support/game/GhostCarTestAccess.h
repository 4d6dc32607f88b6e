#pragma once
// Reaches the ghost car's playback state and rubber-band step directly, for tests of the rates it
// chooses without replaying a whole run to get there.
#include "game/online/RaceGhost.h"
#include "game/vehicles/GhostCar.h"

#include <memory>

namespace Game {

struct GhostCarTestAccess {
    static void SetProgressTime(GhostCar& car, float time) { car.progressTime = time; }
    static float ProgressTime(const GhostCar& car) { return car.progressTime; }
    static float TimeScale(const GhostCar& car) { return car.timeScale; }
    static void SetTimeScale(GhostCar& car, float scale) { car.timeScale = scale; }
    static void UpdateTimeScale(GhostCar& car) { car.UpdateTimeScale(); }
    static bool Started(const GhostCar& car) { return car.gameStarted; }
    // Past the finish line with `time` as its result.
    static void Finish(GhostCar& car, float time) {
        if (!car._ghost) car._ghost = std::make_shared<RaceGhost>();
        car._ghost->time = time;
        car._finishLineReached = true;
    }
};

} // namespace Game
