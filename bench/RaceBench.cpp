// A whole race headless: a three-lap race on the closed circuit of the first chapter's map (map 1,
// track 2), with the player car on autopilot, seven ghost cars replaying a recorded autopilot run of it,
// and the map's enemies along the circuit. A first race, untimed, records the run the ghosts replay and
// warms up what the race loads on first use.
//
// Reported against the goals (no test asserts them):
//   x_realtime             simulated seconds per wall second of the timed race (goal: at least 200)
//   x_realtime_cpu         the same per second of this thread's processor time (steadier on a busy
//                          machine, where the wall clock also counts the time other programs ran)
//   frame_ms_mean/_worst   wall milliseconds per frame, the mean and the slowest
//   peak_rss_mb            the process's peak resident memory (goal: at most 70)
//   allocs_per_frame       heap allocations per frame after load, on every thread (goal: 0), and
//   allocating_frames      how many frames allocated at all
// and what the race saw: ghosts, laps driven, enemies destroyed by the player, whether it was won. The
// frames run from the one after the race has loaded (its countdown) up to the one before it ends; the
// allocations of the frame that ends it (the results, the saved run) are counted apart, as
// allocs_race_end. RACER_TRACE_ALLOCATIONS=1 writes each allocation's stack to stderr (for addr2line).
#include "AllocationCounting.h"

#include "game/ChapterRace.h"
#include "game/RaceFixture.h"
#include "game/online/RaceGhost.h"
#include "game/vehicles/Enemy.h"
#include "game/vehicles/GhostCar.h"

#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;
using Game::Testing::ChapterRace;

constexpr double kGoalRealtime = 200.0;
constexpr double kGoalAllocationsPerFrame = 0.0;
constexpr double kGoalPeakMegabytes = 70.0;

double PeakResidentMegabytes() {
    rusage usage{};
    if (getrusage(RUSAGE_SELF, &usage) != 0) return 0.0;
    return static_cast<double>(usage.ru_maxrss) / 1024.0; // kilobytes on Linux
}

double ThreadSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

const char* Verdict(bool met) {
    return met ? "met" : "missed";
}

void BM_Race(benchmark::State& state) {
    Game::Testing::RaceFixture fixture;
    ChapterRace race(fixture, ChapterRace::kCircuit);
    const std::shared_ptr<Game::RaceGhost> recorded = race.Record();
    if (!recorded) {
        state.SkipWithError("the recording race did not end or recorded nothing");
        return;
    }

    double wall = 0.0;
    double cpu = 0.0;
    double worst = 0.0;
    long long frames = 0;
    long long allocations = 0;
    long long allocatingFrames = 0;
    long long endAllocations = 0;
    int destroyed = 0;
    int wins = 0;
    int laps = 0;
    size_t ghosts = 0;
    const bool trace = std::getenv("RACER_TRACE_ALLOCATIONS") != nullptr;
    for (auto _ : state) {
        if (!race.Start(recorded)) {
            state.SkipWithError("the race did not start");
            return;
        }
        ghosts = std::max(ghosts, Game::GhostCar::ActiveCars().size());
        for (int raced = 0; race.Racing() && raced < ChapterRace::kMaxFrames; ++raced) {
            const long long before = Bench::AllocationsOnAllThreads();
            const double cpuStart = ThreadSeconds();
            const auto start = Clock::now();
            Engine::Testing::AllocationCounter::TraceAllThreads(trace);
            race.Step();
            Engine::Testing::AllocationCounter::TraceAllThreads(false);
            const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
            const double cpuSeconds = ThreadSeconds() - cpuStart;
            const long long made = Bench::AllocationsOnAllThreads() - before;
            if (!race.Racing()) {
                endAllocations += made;
                break;
            }
            wall += seconds;
            cpu += cpuSeconds;
            worst = std::max(worst, seconds);
            ++frames;
            allocations += made;
            if (made > 0) ++allocatingFrames;
        }
        if (race.Racing()) {
            state.SkipWithError("the race did not end");
            return;
        }
        destroyed += Game::Enemy::DestroyedByPlayer();
        wins += race.Won() ? 1 : 0;
        laps = race.Laps();
        race.BackToMenu();
    }

    const double simulated = static_cast<double>(frames) * ChapterRace::kFrame;
    const double realtime = wall > 0.0 ? simulated / wall : 0.0;
    const double perFrame = frames > 0 ? static_cast<double>(allocations) / static_cast<double>(frames) : 0.0;
    state.counters["x_realtime"] = realtime;
    state.counters["x_realtime_cpu"] = cpu > 0.0 ? simulated / cpu : 0.0;
    state.counters["frame_ms_mean"] = frames > 0 ? wall * 1000.0 / static_cast<double>(frames) : 0.0;
    state.counters["frame_ms_worst"] = worst * 1000.0;
    const double peak = PeakResidentMegabytes();
    state.counters["peak_rss_mb"] = peak;
    state.counters["allocs_per_frame"] = perFrame;
    state.counters["allocating_frames"] = static_cast<double>(allocatingFrames);
    state.counters["allocs_race_end"] = static_cast<double>(endAllocations);
    state.counters["frames"] = static_cast<double>(frames);
    state.counters["ghosts"] = static_cast<double>(ghosts);
    state.counters["laps"] = static_cast<double>(laps);
    state.counters["destroyed"] = static_cast<double>(destroyed);
    state.counters["won"] = static_cast<double>(wins);
    const bool fastEnough = realtime >= kGoalRealtime;
    const bool allocationFree = perFrame <= kGoalAllocationsPerFrame;
    const bool smallEnough = peak <= kGoalPeakMegabytes;
    state.SetLabel(std::string("x_realtime>=200 ") + Verdict(fastEnough) + ", allocs_per_frame==0 " +
                   Verdict(allocationFree) + ", peak_rss_mb<=70 " + Verdict(smallEnough));
    std::printf(
        "Goal x_realtime >= %.0f: %s (%.1f)\nGoal allocs_per_frame == 0: %s (%.3f over %lld frames, %lld "
        "allocating)\nGoal peak_rss_mb <= %.0f: %s (%.1f)\n",
        kGoalRealtime, Verdict(fastEnough), realtime, Verdict(allocationFree), perFrame, frames, allocatingFrames,
        kGoalPeakMegabytes, Verdict(smallEnough), peak);
}
BENCHMARK(BM_Race)->Iterations(1)->Unit(benchmark::kSecond);

} // namespace

BENCHMARK_MAIN();
