/*
 * Does the arithmetic on performance ratings: scaling and blending them, adding them up as a
 * potential, and turning them into driving physics. Speed is a fraction kept as a float, while hp,
 * melee and ranged are whole numbers, rounded again after each operation. The speed rating serves
 * as the interpolation position between the configured minimum and maximum physics, and the other
 * three ratings pass straight through.
 */
#include "game/garage/PerfSystem.h"

#include "engine/core/Reflect.h"
#include "engine/math/Mathf.h"
#include "game/core/ConfigSection.h"
#include "game/core/RaceFlow.h"
#include "game/garage/CarModel.h"

namespace Game {

ENGINE_REFLECT(CarPerf, "Game.CarPerf", FIELD(speed), FIELD(hp), FIELD(melee), FIELD(ranged));
ENGINE_REFLECT(PhysicPerf, "Game.PhysicPerf", FIELD(accel), FIELD(topSpeed));
ENGINE_REFLECT(PerfParams, "Game.PerfParams", FIELD(straight), FIELD(drift), FIELD(hp), FIELD(melee), FIELD(ranged),
               FIELD(launchSpeed), FIELD(nitroDuration));
ENGINE_REFLECT(PerfSystem, "Game.PerfSystem", FIELD(potentialFactor), FIELD(minPerf), FIELD(maxPerf));

namespace {
// Halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4. Potential and displayed speed both
// use this, so they round alike.
int Round(float value) {
    return static_cast<int>(Engine::Mathf::RoundHalfToEven(static_cast<double>(value)));
}
int LerpInt(int a, int b, float t) {
    const float fa = static_cast<float>(a);
    return Round(fa + (static_cast<float>(b) - fa) * t);
}
} // namespace

// Speed stays unrounded, since rounding a fraction such as 0.45 would wipe it out.
CarPerf operator*(const CarPerf& a, float factor) {
    return {a.speed * factor, Round(static_cast<float>(a.hp) * factor), Round(static_cast<float>(a.melee) * factor),
            Round(static_cast<float>(a.ranged) * factor)};
}

CarPerf CarPerf::FromArray(std::span<const float> values) {
    // Values are read in the order speed, hp, melee, ranged. A short list leaves the rest at 0,
    // and values after the fourth are ignored.
    const auto at = [&](std::size_t i) { return i < values.size() ? values[i] : 0.0f; };
    return {at(0), Round(at(1)), Round(at(2)), Round(at(3))};
}

CarPerf CarPerf::LerpUnclamped(const CarPerf& a, const CarPerf& b, float t) {
    return {a.speed + (b.speed - a.speed) * t, LerpInt(a.hp, b.hp, t), LerpInt(a.melee, b.melee, t),
            LerpInt(a.ranged, b.ranged, t)};
}

const PerfSystem& PerfSystem::Config() {
    return ConfigSection<PerfSystem>::Active();
}

// With a factor of 100, a speed of 0.456 counts as 46; together with hp 10, melee 20 and ranged 30
// the potential is 106.
int PerfSystem::GetPotential(const CarPerf& perf) {
    const float speed = perf.speed * static_cast<float>(Config().potentialFactor);
    return perf.hp + perf.melee + perf.ranged + Round(speed);
}

CarPerf PerfSystem::GetDisplayPerf(const CarPerf& perf) {
    CarPerf display = perf;
    display.speed = static_cast<float>(Round(perf.speed * static_cast<float>(Config().potentialFactor)));
    return display;
}

PerfParams PerfSystem::GetPerfParams(const CarPerf& perf) {
    const PerfSystem& config = Config();
    PerfParams params;
    // A speed of 0.5 between top speeds of 40 and 60 gives 50. Above 1 it goes past the configured
    // maximum: 1.1 gives 62.
    params.straight = PhysicPerf::LerpUnclamped(config.minPerf.straight, config.maxPerf.straight, perf.speed);
    params.drift = PhysicPerf::LerpUnclamped(config.minPerf.drift, config.maxPerf.drift, perf.speed);
    params.hp = perf.hp;
    params.melee = perf.melee;
    params.ranged = perf.ranged;
    params.launchSpeed = config.minPerf.launchSpeed;
    params.nitroDuration = config.minPerf.nitroDuration;
    return params;
}

PerfParams PerfSystem::GetPerfParams(const CarModel& carModel) {
    PerfParams params = GetPerfParams(carModel.Perf());
    // Cleared after the general conversion, so the other parameters are the same in every mode.
    if (RaceFlow::CurrentMode() != GameMode::Chapter) params.hp = 0;
    return params;
}

} // namespace Game
