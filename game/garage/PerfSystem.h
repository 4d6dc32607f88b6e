#pragma once
// Translates performance ratings into the physics a car drives with, between the slowest and the
// fastest physics of the configuration section `perfSystem`, and sums a rating up as one potential.
#include "game/garage/CarPerf.h"

namespace Game {

struct CarModel;

class PerfSystem {
public:
    int potentialFactor = 100;
    // The physics at speed 0 and at speed 1.
    PerfParams minPerf;
    PerfParams maxPerf;

    // The section of the active configuration asset.
    static const PerfSystem& Config();

    // hp + melee + ranged + round(speed × potentialFactor), halves to even.
    static int GetPotential(const CarPerf& perf);
    // The ratings as screens show them: speed as round(speed × potentialFactor), the rest unchanged.
    static CarPerf GetDisplayPerf(const CarPerf& perf);
    // Accelerations and top speeds interpolated by the speed rating without clamping; the ratings
    // copied; launch speed and nitro duration from the slowest physics.
    static PerfParams GetPerfParams(const CarPerf& perf);
    // What the car races with in the current game mode: its health only in chapter races.
    static PerfParams GetPerfParams(const CarModel& carModel);
};

} // namespace Game
