#include "engine/core/AllocationCounter.h"

#include "PhysicsTestScene.h"

#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/WheelCollider.h"

#include <LinearMath/btAlignedAllocator.h>

#include <array>
#include <cmath>
#include <memory>

using namespace Engine;
using Engine::Testing::PhysicsTest;

namespace {

// Counts what it hears, without allocating.
class Tally final : public Component {
public:
    int enters = 0, exits = 0, stays = 0, contacts = 0;

protected:
    void OnTriggerEnter(Collider*) override { ++enters; }
    void OnTriggerStay(Collider*) override { ++stays; }
    void OnTriggerExit(Collider*) override { ++exits; }
    void OnCollisionStay(const Collision& c) override { contacts += c.contactCount(); }
};

// Asks the scene a few questions every fixed step, as game code does.
class Prober final : public Component {
public:
    int hits = 0;

protected:
    void FixedUpdate() override {
        const Vector3 p = transform()->position();
        RaycastHit hit;
        if (Physics::Raycast(p + Vector3(0, 2, 0), Vector3::down(), hit, 10.0f)) ++hits;
        if (Physics::SphereCast(p + Vector3(0, 2, 0), 0.3f, Vector3::forward(), hit, 20.0f)) ++hits;
        if (Physics::BoxCast(p, {1, 0.2f, 0}, Vector3::forward(), hit, transform()->rotation(), 20.0f))
            ++hits;
        hits += Physics::RaycastNonAlloc(p + Vector3(0, 5, 0), Vector3::down(), _buffer, 10.0f);
    }

private:
    std::array<RaycastHit, 4> _buffer;
};

// A gently rolling strip of road, `across` by `along` cells of two triangles.
std::shared_ptr<PhysicsMeshData> Road(int across, int along, float width, float length) {
    auto mesh = std::make_shared<PhysicsMeshData>();
    for (int j = 0; j <= along; ++j)
        for (int i = 0; i <= across; ++i) {
            const float x = -width * 0.5f + width * static_cast<float>(i) / static_cast<float>(across);
            const float z = length * static_cast<float>(j) / static_cast<float>(along);
            mesh->vertices.push_back({x, 0.05f * std::sin(z * 0.3f) * std::cos(x * 0.5f), z});
            mesh->uv.push_back({x / width, z / length});
        }
    const int row = across + 1;
    for (int j = 0; j < along; ++j)
        for (int i = 0; i < across; ++i) {
            const int a = j * row + i, b = a + 1, c = a + row, d = c + 1;
            mesh->triangles.insert(mesh->triangles.end(), {a, c, d, a, d, b});
        }
    return mesh;
}

Rigidbody* Car(const Vector3& position) {
    GameObject* root = GameObject::Create("Car");
    root->transform()->SetPosition(position);
    auto* shell = root->AddComponent<BoxCollider>();
    shell->SetSize({1.8f, 0.5f, 4.0f});
    shell->SetCenter({0, 0.4f, 0});
    auto* body = root->AddComponent<Rigidbody>();
    body->SetMass(1000.0f);
    body->SetDrag(0.3f);
    body->SetInterpolation(RigidbodyInterpolation::Interpolate);
    const Vector3 mounts[4] = {{-0.8f, 0, 1.4f}, {0.8f, 0, 1.4f}, {-0.8f, 0, -1.4f}, {0.8f, 0, -1.4f}};
    for (int i = 0; i < 4; ++i) {
        GameObject* mount = GameObject::Create("Wheel");
        mount->transform()->SetParent(root->transform(), false);
        mount->transform()->SetLocalPosition(mounts[i]);
        auto* wheel = mount->AddComponent<WheelCollider>();
        wheel->SetRadius(0.35f);
        if (i >= 2) wheel->SetMotorTorque(600.0f);
    }
    root->AddComponent<Prober>();
    return body;
}

TEST_F(PhysicsTest, SteadyStepsAllocateNothing) {
    GameObject* track = GameObject::Create("Track");
    track->AddComponent<MeshCollider>()->SetSharedMesh(Road(20, 50, 24, 500));
    std::vector<Tally*> gates;
    for (int k = 1; k <= 12; ++k) {
        GameObject* gate = StaticBox({0, 1, 5.0f + 8.0f * static_cast<float>(k)}, {20, 2, 1}, {}, "Gate");
        gate->GetComponent<BoxCollider>()->SetIsTrigger(true);
        gates.push_back(gate->AddComponent<Tally>());
    }
    for (int k = 0; k < 3; ++k)
        DynamicBox({10.0f, 0.6f, 5.0f + 4.0f * static_cast<float>(k)}, {0.5f, 0.5f, 0.5f});
    std::vector<Rigidbody*> cars;
    for (float x : {-6.0f, -2.0f, 2.0f, 6.0f})
        cars.push_back(Car({x, 0.6f, 5.0f}));
    cars[0]->gameObject()->AddComponent<Tally>();

    Steps(150); // every list and cache reaches its working size
    auto entered = [&] {
        int n = 0;
        for (const Tally* t : gates)
            n += t->enters + t->exits;
        return n;
    };
    const int before = entered();
    Testing::AllocationCounter counter;
    Steps(150);
    EXPECT_EQ(counter.Allocations(), 0u);
    EXPECT_GT(entered(), before + 8); // cars kept passing gates while it was measured
    for (Rigidbody* car : cars)
        EXPECT_GT(car->velocity().z, 3.0f);
    EXPECT_TRUE(errors.empty());
}

// A pooled projectile (a body with a collider and a child collider) is switched off and on again, as the
// weapons' pools do: once it has gone round a few times, its leaving and coming back reuse the world's
// records and allocate nothing.
TEST_F(PhysicsTest, ABodySwitchedOffAndOnAgainReusesItsRecords) {
    StaticBox({0, -0.5f, 0}, {40, 1, 40});
    GameObject* shot = DynamicBox({0, 2, 0}, {0.3f, 0.3f, 0.6f})->gameObject();
    GameObject* tip = GameObject::Create("Tip");
    tip->transform()->SetParent(shot->transform(), false);
    tip->transform()->SetLocalPosition({0, 0, 0.5f});
    tip->AddComponent<SphereCollider>()->SetRadius(0.2f);
    auto cycle = [&] {
        shot->SetActive(false);
        Steps(1);
        shot->transform()->SetPosition({0, 2, 0});
        shot->SetActive(true);
        Steps(3);
    };
    for (int k = 0; k < 4; ++k)
        cycle();
    Testing::AllocationCounter counter;
    for (int k = 0; k < 10; ++k)
        cycle();
    EXPECT_EQ(counter.Allocations(), 0u);
    EXPECT_LT(shot->transform()->position().y, 2.0f) << "it still falls once it is back";
    EXPECT_TRUE(errors.empty());
}

// Once a scene is loaded the physics world makes room up front: a few blocks of every small size, and a
// share more of each size in use, wait for what the next seconds add (a body, a contact pair's
// algorithm, a query's scratch list), so those come without reaching the heap.
TEST_F(PhysicsTest, RoomMadeAfterALoadServesTheNextBlocksWithoutAllocating) {
    StaticBox({0, -0.5f, 0}, {40, 1, 40});
    DynamicBox({0, 2, 0}, {1, 1, 1});
    Steps(2);
    Physics::ReserveForLoadedScene();
    std::array<void*, 16> blocks{};
    Testing::AllocationCounter counter;
    for (void*& block : blocks)
        block = btAlignedAlloc(200, 16); // sixteen blocks of one small size
    EXPECT_EQ(counter.Allocations(), 0u);
    for (void* block : blocks)
        btAlignedFree(block);
    EXPECT_TRUE(errors.empty());
}

} // namespace
