// Placing pick-ups along a track: the cost of each placed copy (Instantiate with a pose) and of the
// frame after the placing, for 300, 1,000 and 3,000 trigger pick-ups beside a 20,000-triangle road.
// Both figures should stay flat per pick-up as the count grows: copies are placed before their
// colliders join the physics scene, and static trigger/static collider pairs never reach it.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/core/SceneFile.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <memory>

namespace PickupBench {

class PickUp final : public Engine::Component {
public:
    int value = 1;
    int taken = 0;

protected:
    void OnTriggerEnter(Engine::Collider*) override { ++taken; }
};

} // namespace PickupBench

ENGINE_REFLECT_BASES(PickupBench::PickUp, "Bench.PickUp", BASES(Engine::Component), FIELD(value));

namespace {

using namespace Engine;
using Clock = std::chrono::steady_clock;

constexpr float kRoadWidth = 24.0f;
constexpr float kRoadLength = 3000.0f;

std::shared_ptr<PhysicsMeshData> Road() {
    constexpr int across = 50, along = 200;
    auto mesh = std::make_shared<PhysicsMeshData>();
    for (int j = 0; j <= along; ++j)
        for (int i = 0; i <= across; ++i) {
            const float x = -kRoadWidth * 0.5f + kRoadWidth * static_cast<float>(i) / across;
            const float z = kRoadLength * static_cast<float>(j) / along;
            mesh->vertices.push_back({x, 0.1f * std::sin(z * 0.05f), z});
        }
    constexpr int row = across + 1;
    for (int j = 0; j < along; ++j)
        for (int i = 0; i < across; ++i) {
            const int a = j * row + i, b = a + 1, c = a + row, d = c + 1;
            mesh->triangles.insert(mesh->triangles.end(), {a, c, d, a, d, b});
        }
    return mesh;
}

void BM_PlacePickUps(benchmark::State& state) {
    const auto count = static_cast<int>(state.range(0));
    double placeSeconds = 0, nextFrameSeconds = 0, laterFrameSeconds = 0, steadyFrameSeconds = 0;
    for (auto _ : state) {
        World world;
        GameObject::Create("Road")->AddComponent<MeshCollider>()->SetSharedMesh(Road());
        GameObject* original = GameObject::Create("PickUp");
        auto* box = original->AddComponent<BoxCollider>();
        box->SetIsTrigger(true);
        box->SetSize({2, 2, 2});
        original->AddComponent<PickupBench::PickUp>();
        original->SetActive(false); // the template itself takes no part
        world.StepFrame(1.0 / 60.0);

        const auto start = Clock::now();
        for (int k = 0; k < count; ++k) {
            // Three lanes along the road, sitting on it: every pick-up overlaps the road's bounds.
            const float z = kRoadLength * (static_cast<float>(k) + 0.5f) / static_cast<float>(count);
            GameObject* copy = Instantiate(original, {-6.0f + 6.0f * static_cast<float>(k % 3), 1.0f, z},
                                           Quaternion::Euler(0, static_cast<float>(k), 0));
            copy->SetActive(true);
        }
        const auto placed = Clock::now();
        world.StepFrame(1.0 / 60.0);
        const auto next = Clock::now();
        world.StepFrame(1.0 / 60.0);
        const auto later = Clock::now();
        for (int i = 0; i < 10; ++i)
            world.StepFrame(1.0 / 60.0);
        const auto steady = Clock::now();
        steadyFrameSeconds += std::chrono::duration<double>(steady - later).count() / 10.0;
        placeSeconds += std::chrono::duration<double>(placed - start).count();
        nextFrameSeconds += std::chrono::duration<double>(next - placed).count();
        laterFrameSeconds += std::chrono::duration<double>(later - next).count();
    }
    const auto runs = static_cast<double>(state.iterations());
    state.counters["place_us_per_copy"] = placeSeconds * 1e6 / runs / count;
    state.counters["next_frame_ms"] = nextFrameSeconds * 1e3 / runs;
    state.counters["next_frame_us_per_copy"] = nextFrameSeconds * 1e6 / runs / count;
    state.counters["later_frame_ms"] = laterFrameSeconds * 1e3 / runs;
    state.counters["steady_frame_ms"] = steadyFrameSeconds * 1e3 / runs;
}
BENCHMARK(BM_PlacePickUps)->Arg(300)->Arg(1000)->Arg(3000)->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
