// Cost of one fixed physics step of a race-sized scene: 16 cars on raycast wheels driving along a
// 20,000-triangle road, through 50 trigger pick-ups. Reports microseconds per step, how many times
// faster than real time the physics runs, and heap allocations per step (expected: none).
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsScene.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"

#include "AllocationCounting.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

namespace {

using namespace Engine;

// Builds a road, 50 trigger boxes and 16 self-driving cars in one World, then steps its
// PhysicsScene directly, so the rest of a world frame is not measured. Untimed steps bring the
// cars up to speed before the timed loop alternates a step with the lap reset. The counters then
// read the same pick-up and car pointers collected during setup, so these objects must outlive the
// loop.
constexpr float kStep = 0.02f;
constexpr float kRoadWidth = 24.0f;
constexpr float kRoadLength = 1000.0f;

class PickUp final : public Component {
public:
    int taken = 0;

protected:
    // Counts entries, not distinct pick-ups: the box stays in place, so every car that drives in
    // adds one.
    void OnTriggerEnter(Collider*) override { ++taken; }
};

// 50 x 200 cells of two triangles: 20,000 triangles of gently rolling road.
std::shared_ptr<PhysicsMeshData> Road() {
    constexpr int across = 50, along = 200;
    auto mesh = std::make_shared<PhysicsMeshData>();
    // Both loops include their upper bound because a row of n cells needs n + 1 vertices: 51 x 201
    // = 10,251 in all.
    for (int j = 0; j <= along; ++j)
        for (int i = 0; i <= across; ++i) {
            const float x = -kRoadWidth * 0.5f + kRoadWidth * static_cast<float>(i) / across;
            const float z = kRoadLength * static_cast<float>(j) / along;
            mesh->vertices.push_back({x, 0.1f * std::sin(z * 0.05f) * std::cos(x * 0.3f), z});
            mesh->uv.push_back({x / kRoadWidth, z / kRoadLength});
            mesh->uv3.push_back({z, 0.0f});
        }
    constexpr int row = across + 1;
    for (int j = 0; j < along; ++j)
        for (int i = 0; i < across; ++i) {
            // The first cell has a = 0, b = 1, c = 51, d = 52 and gives triangles (0, 51, 52) and
            // (0, 52, 1). Both share the diagonal a-d and wind the same way, with the cross
            // product of their edges pointing up; swapping indices would turn a face over.
            const int a = j * row + i, b = a + 1, c = a + row, d = c + 1;
            mesh->triangles.insert(mesh->triangles.end(), {a, c, d, a, d, b});
        }
    return mesh;
}

// Returns the body because lap and the final check work through it. The wheels are children of the
// root, so their mounts are offsets from the car's origin.
Rigidbody* Car(const Vector3& position) {
    GameObject* root = GameObject::Create("Car");
    root->transform()->SetPosition(position);
    auto* shell = root->AddComponent<BoxCollider>();
    shell->SetSize({1.8f, 0.5f, 4.0f});
    shell->SetCenter({0, 0.4f, 0});
    auto* body = root->AddComponent<Rigidbody>();
    body->SetMass(1000.0f);
    body->SetDrag(0.2f);
    body->SetInterpolation(RigidbodyInterpolation::Interpolate);
    const Vector3 mounts[4] = {{-0.8f, 0, 1.4f}, {0.8f, 0, 1.4f}, {-0.8f, 0, -1.4f}, {0.8f, 0, -1.4f}};
    for (int i = 0; i < 4; ++i) {
        GameObject* mount = GameObject::Create("Wheel");
        mount->transform()->SetParent(root->transform(), false);
        mount->transform()->SetLocalPosition(mounts[i]);
        auto* wheel = mount->AddComponent<WheelCollider>();
        wheel->SetRadius(0.35f);
        wheel->SetSuspensionDistance(0.3f);
        // Mounts 2 and 3 are the rear pair (z = -1.4). Their torque is set once and never changed,
        // so the cars keep driving without further input.
        if (i >= 2) wheel->SetMotorTorque(900.0f);
    }
    return body;
}

void BM_PhysicsStep(benchmark::State& state) {
    World world;
    GameObject::Create("Road")->AddComponent<MeshCollider>()->SetSharedMesh(Road());
    std::vector<PickUp*> pickUps;
    for (int k = 0; k < 50; ++k) {
        GameObject* go = GameObject::Create("PickUp");
        // Lanes repeat every four pick-ups at x = -9, -3, 3 and 9, the same lanes the cars use; k
        // = 5 lands at x = -3, z = 70.
        go->transform()->SetPosition(
            {-9.0f + 6.0f * static_cast<float>(k % 4), 1.0f, 30.0f + 8.0f * static_cast<float>(k)});
        auto* box = go->AddComponent<BoxCollider>();
        box->SetIsTrigger(true);
        box->SetSize({2, 2, 2});
        pickUps.push_back(go->AddComponent<PickUp>());
    }
    std::vector<Rigidbody*> cars;
    for (int k = 0; k < 16; ++k)
        cars.push_back(
            Car({-9.0f + 6.0f * static_cast<float>(k % 4), 0.6f, 10.0f + 8.0f * static_cast<float>(k / 4)}));
    PhysicsScene& physics = world.Extension<PhysicsScene>();

    // Laps: a car near the end of the road goes back to the start of its lane, keeping its speed
    // (no one steers, and the rolling road slowly pushes cars off their lines).
    auto lap = [&] {
        for (size_t k = 0; k < cars.size(); ++k) {
            Rigidbody* car = cars[k];
            // A car at z = 951 moves back 900 to z = 51. Subtracting a fixed distance, not
            // assigning a fixed z, keeps the gaps between cars of one lane.
            if (car->position().z < kRoadLength - 50.0f) continue;
            const float speed = car->velocity().magnitude();
            Transform* t = car->transform();
            t->SetPositionAndRotation({-9.0f + 6.0f * static_cast<float>(k % 4), t->position().y,
                                       t->position().z - (kRoadLength - 100.0f)},
                                      Quaternion::identity());
            // The full speed is turned along +z to match the identity rotation, and the spin is
            // cleared so that it cannot turn the realigned car.
            car->SetVelocity({0, 0, speed});
            car->SetAngularVelocity(Vector3::zero());
        }
    };
    // These 200 steps are 4 s of driving. No lap call is needed: getting from z = 34 to 950 in
    // that time would take about 229 units per second.
    for (int i = 0; i < 200; ++i)
        physics.Simulate(kStep);

    const long long before = Bench::AllocationsOnAllThreads();
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        physics.Simulate(kStep);
        lap();
    }
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    const double allocations = static_cast<double>(Bench::AllocationsOnAllThreads() - before);
    const auto steps = static_cast<double>(state.iterations());
    state.counters["step_us"] = elapsed.count() * 1e6 / steps;
    // 1,000 steps simulate 20 s; done in 0.5 s, they give 40. The elapsed time also includes the
    // lap calls.
    state.counters["x_realtime"] = steps * kStep / elapsed.count();
    state.counters["allocs_per_step"] = allocations / steps;
    int taken = 0;
    // The counts are not reset after the warm-up, so entries made there are included.
    for (const PickUp* p : pickUps)
        taken += p->taken;
    state.counters["pickups_entered"] = taken;
    // Every car still on the road and driving: what was measured is the scene it describes.
    int driving = 0;
    // A car that fell off the road fails the height test, and one that is stuck or sliding
    // sideways fails the forward speed test; 16 means all passed.
    for (const Rigidbody* car : cars)
        if (car->position().y > 0.0f && car->velocity().z > 10.0f) ++driving;
    state.counters["cars_driving"] = driving;
}
BENCHMARK(BM_PhysicsStep)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
