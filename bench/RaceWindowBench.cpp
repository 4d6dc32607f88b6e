// The first seconds of a race drawn at the window's size (1280x720, headless on the software
// rasteriser) at the desktop default quality: the first chapter's sprint on autopilot, with seven
// ghost cars and the map's enemies, seen from a camera chasing the player car. What a race draws for
// the first time (shaders, materials, textures, meshes) should be ready before the countdown ends, so
// the first five seconds after it cost what later frames cost.
//
// Reported against the goal (no test asserts it):
//   worst_first5s_ms   wall milliseconds of the slowest frame of the first 5 s after the countdown
//   mean_first5s_ms    the mean frame of those 5 s
//   worst_to_mean      their ratio (goal: at most 2)
//   mean_later_ms      the mean frame of the 5 s after them, for comparison
//   worst_first5s_cpu_ms and mean_first5s_cpu_ms: the same in the process's processor time (every
//                      thread), which a busy machine disturbs less
//   countdown_worst_ms the slowest frame of the countdown itself (where the warm-up may go)
// RACER_SLOW_FRAMES=MS writes the frames slower than MS milliseconds to stderr.
#include "engine/render/HeadlessSurface.h"
#include "engine/render/QualitySettings.h"
#include "game/ChapterRace.h"
#include "game/RaceFixture.h"
#include "game/core/GameState.h"
#include "game/flow/GameManager.h"
#include "game/online/RaceGhost.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include <time.h>

namespace {

using Clock = std::chrono::steady_clock;
using Game::Testing::ChapterRace;

constexpr int kWidth = 1280;
constexpr int kHeight = 720;
constexpr int kDesktopQuality = 1; // Medium
constexpr int kWindowFrames = 300; // 5 s at 60 frames a second
constexpr double kGoalWorstToMean = 2.0;

// Processor time of the whole process (the rasteriser's threads too), in milliseconds: steadier than
// the wall clock on a busy machine, where a frame also waits for other programs.
double ProcessCpuMilliseconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) * 1e-6;
}

struct FrameTimes {
    double total = 0.0;
    double worst = 0.0;
    double cpuTotal = 0.0;
    double cpuWorst = 0.0;
    int frames = 0;

    void Add(double ms, double cpuMs) {
        total += ms;
        worst = std::max(worst, ms);
        cpuTotal += cpuMs;
        cpuWorst = std::max(cpuWorst, cpuMs);
        ++frames;
    }
    double Mean() const { return frames > 0 ? total / frames : 0.0; }
    double CpuMean() const { return frames > 0 ? cpuTotal / frames : 0.0; }
};

void BM_RaceWindowStart(benchmark::State& state) {
    std::string error;
    auto surface = Engine::HeadlessSurface::Open(kWidth, kHeight, error);
    if (!surface) {
        state.SkipWithError(("no headless rendering: " + error).c_str());
        return;
    }
    Engine::QualitySettings::SetQualityLevel(kDesktopQuality);
    Game::Testing::RaceFixture fixture;
    ChapterRace race(fixture, ChapterRace::kSprint);
    const std::shared_ptr<Game::RaceGhost> recorded = race.Record();
    if (!recorded) {
        state.SkipWithError("the recording race did not end or recorded nothing");
        return;
    }

    // RACER_SLOW_FRAMES=MS writes each frame slower than MS milliseconds (100 when MS is not a number).
    double slowFrameMs = 0.0;
    if (const char* slow = std::getenv("RACER_SLOW_FRAMES")) {
        slowFrameMs = std::atof(slow);
        if (slowFrameMs <= 0.0) slowFrameMs = 100.0;
    }
    FrameTimes countdown;
    FrameTimes first;
    FrameTimes later;
    for (auto _ : state) {
        countdown = first = later = FrameTimes{};
        if (!race.Start(recorded)) {
            state.SkipWithError("the race did not start");
            return;
        }
        while (race.Racing() && first.frames + later.frames < 2 * kWindowFrames) {
            const bool counting = Game::GameManager::CurrentState() == Game::GameState::Countdown;
            const auto start = Clock::now();
            const double cpuStart = ProcessCpuMilliseconds();
            race.Step();
            surface->Present();
            const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
            const double cpuMs = ProcessCpuMilliseconds() - cpuStart;
            if (slowFrameMs > 0.0 && ms > slowFrameMs)
                std::fprintf(stderr, "slow frame %d (%s): %.1f ms, %.1f ms processor time\n",
                             countdown.frames + first.frames + later.frames, counting ? "countdown" : "race",
                             ms, cpuMs);
            if (counting)
                countdown.Add(ms, cpuMs);
            else
                (first.frames < kWindowFrames ? first : later).Add(ms, cpuMs);
        }
        if (later.frames == 0) {
            state.SkipWithError("the race ended within 5 s of its countdown");
            return;
        }
        race.RunToEnd();
        race.BackToMenu();
    }

    const double ratio = first.Mean() > 0.0 ? first.worst / first.Mean() : 0.0;
    state.counters["worst_first5s_ms"] = first.worst;
    state.counters["mean_first5s_ms"] = first.Mean();
    state.counters["worst_to_mean"] = ratio;
    state.counters["mean_later_ms"] = later.Mean();
    state.counters["worst_first5s_cpu_ms"] = first.cpuWorst;
    state.counters["mean_first5s_cpu_ms"] = first.CpuMean();
    state.counters["countdown_worst_ms"] = countdown.worst;
    state.counters["countdown_frames"] = countdown.frames;
    const bool met = ratio <= kGoalWorstToMean;
    state.SetLabel(std::string("worst_to_mean<=2 ") + (met ? "met" : "missed"));
    std::printf(
        "Goal worst frame of the first 5 s <= %.0f x the mean: %s (%.1f ms worst, %.1f ms mean, %.1f ms "
        "later)\n",
        kGoalWorstToMean, met ? "met" : "missed", first.worst, first.Mean(), later.Mean());
}
BENCHMARK(BM_RaceWindowStart)->Iterations(1)->Unit(benchmark::kSecond);

} // namespace

BENCHMARK_MAIN();
