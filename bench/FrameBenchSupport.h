#pragma once
// The frame benchmarks of a built scene: a steady frame, and a frame after a change that makes the
// scene lay itself out again. Each reports frames per second, heap allocations per frame on the
// benchmark's thread and the scene's element count. A scene has `bool Build()` (false without headless
// rendering) and its `world`.
#include "AllocationCounting.h"

#include <benchmark/benchmark.h>

namespace Bench {

inline void ReportFrames(benchmark::State& state, long long allocations, int elements) {
    state.counters["frames_per_s"] = benchmark::Counter(static_cast<double>(state.iterations()),
                                                        benchmark::Counter::kIsRate);
    state.counters["allocs_per_frame"] =
        static_cast<double>(allocations) / static_cast<double>(state.iterations() > 0 ? state.iterations() : 1);
    state.counters["elements"] = elements;
}

// One frame per iteration; `change(scene, wide)` runs before each, `wide` flipping every frame.
template <class Scene, class Change>
void RunFrames(benchmark::State& state, int elements, Change change) {
    Scene scene;
    if (!scene.Build()) {
        state.SkipWithError("no headless rendering");
        return;
    }
    bool wide = false;
    const long long before = AllocationsOnThisThread();
    for (auto _ : state) {
        wide = !wide;
        change(scene, wide);
        scene.world->StepFrame(1.0 / 60.0);
    }
    ReportFrames(state, AllocationsOnThisThread() - before, elements);
}

template <class Scene> void RunSteadyFrames(benchmark::State& state, int elements) {
    RunFrames<Scene>(state, elements, [](Scene&, bool) {});
}

} // namespace Bench
