#pragma once
// Reaches the ghost car's playback state and rubber-band step directly, for tests of the rates it
// chooses without replaying a whole run to get there.
#include "game/vehicles/GhostCar.h"

namespace Game {

struct GhostCarTestAccess {
    static void SetProgressTime(GhostCar& car, float time) { car.progressTime = time; }
    static float ProgressTime(const GhostCar& car) { return car.progressTime; }
    static float TimeScale(const GhostCar& car) { return car.timeScale; }
    static void SetTimeScale(GhostCar& car, float scale) { car.timeScale = scale; }
    static void UpdateTimeScale(GhostCar& car) { car.UpdateTimeScale(); }
    static bool Started(const GhostCar& car) { return car.gameStarted; }
};

} // namespace Game
