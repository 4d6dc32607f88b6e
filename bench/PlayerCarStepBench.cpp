// The player car's physics step on a packaged track: the car of the default garage drives off the start
// of map 0 by itself; each iteration runs one fixed physics step of the race (untimed) and then times
// the car's own step. Reports microseconds per car step, car steps per second of wall time and heap
// allocations per step (expected: none).
#include "game/PlayerCarTestAccess.h"
#include "game/RaceFixture.h"

#include "AllocationCounting.h"

#include <benchmark/benchmark.h>

#include <chrono>

namespace {

using Clock = std::chrono::steady_clock;

void BM_PlayerCarStep(benchmark::State& state) {
    Game::Testing::RaceFixture race;
    if (!race.Start(0)) {
        state.SkipWithError("the race did not start");
        return;
    }
    Game::PlayerCar* car = race.Car();
    race.StepPhysics(20); // off the line
    double seconds = 0.0;
    long long allocations = 0;
    for (auto _ : state) {
        race.StepPhysics(1);
        const long long before = Bench::AllocationsOnThisThread();
        const auto start = Clock::now();
        Game::PlayerCarTestAccess::Step(*car);
        const double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
        allocations += Bench::AllocationsOnThisThread() - before;
        seconds += elapsed;
        state.SetIterationTime(elapsed);
    }
    const double steps = static_cast<double>(state.iterations());
    state.counters["us_per_step"] = steps > 0 ? seconds / steps * 1e6 : 0.0;
    state.counters["steps_per_s"] = seconds > 0 ? steps / seconds : 0.0;
    state.counters["allocs_per_step"] = steps > 0 ? static_cast<double>(allocations) / steps : 0.0;
    state.counters["speed_kmh"] = car->CurrentSpeed();
}
// 400 steps are 8 s of the race: the car is still on the road of map 0, short of its finish.
BENCHMARK(BM_PlayerCarStep)->UseManualTime()->Iterations(400)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
