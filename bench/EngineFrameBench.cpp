// Cost of a headless frame with many live components whose callbacks do nothing.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

#include <benchmark/benchmark.h>

namespace {

// Times StepFrame over a world where each object carries one component with an empty Update, so
// what remains is the engine's own cost of running the components.
class Idle final : public Engine::Component {
protected:
    void Update() override {}
};

void BM_HeadlessFrame(benchmark::State& state) {
    Engine::World world;
    const auto count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) Engine::GameObject::Create("Idle")->AddComponent<Idle>();
    // The first frame runs untimed, which keeps work done only once for new components out of the
    // measured loop.
    world.StepFrame(1.0 / 60.0);
    for (auto _ : state) world.StepFrame(1.0 / 60.0);
    state.counters["frames_per_s"] = benchmark::Counter(static_cast<double>(state.iterations()),
                                                        benchmark::Counter::kIsRate);
    state.counters["objects"] = count;
}
BENCHMARK(BM_HeadlessFrame)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
