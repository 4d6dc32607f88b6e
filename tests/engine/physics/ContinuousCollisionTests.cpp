#include "PhysicsTestScene.h"

#include "engine/physics/MeshCollider.h"
#include "engine/render/Mesh.h"

#include <algorithm>
#include <memory>
#include <vector>

using namespace Engine;
using Engine::Testing::PhysicsTest;

namespace {

struct TunnelCase {
    CollisionDetectionMode mode;
    bool movingWall; // the wall is a free body rather than a static collider
    bool stopped;
};

class ThinWall : public PhysicsTest, public ::testing::WithParamInterface<TunnelCase> {};

// A 0.25 m ball at 60 m/s covers 1.2 m per step: from x = 4.8 to x = 6.0 it jumps over a 0.1 m wall
// at x = 5.5 without ever overlapping it at the end of a step.
TEST_P(ThinWall, StopsAFastBodyOnlyWhenItsModeSweepsAgainstTheWall) {
    const TunnelCase c = GetParam();
    if (c.movingWall) {
        Rigidbody* wall = DynamicBox({5.55f, 0, 0}, {0.1f, 4, 4}, 1000.0f, {}, "Wall");
        wall->SetUseGravity(false);
    } else {
        StaticBox({5.55f, 0, 0}, {0.1f, 4, 4}, {}, "Wall");
    }
    Rigidbody* ball = DynamicSphere({0, 0, 0}, 0.25f);
    ball->SetUseGravity(false);
    ball->SetCollisionDetectionMode(c.mode);
    ball->SetVelocity({60, 0, 0});
    Steps(10);
    const float x = ball->transform()->position().x;
    if (c.stopped) {
        EXPECT_LT(x, 5.5f);
        EXPECT_GT(x, 4.5f);
        EXPECT_LT(ball->velocity().x, 1.0f);
    } else {
        EXPECT_GT(x, 10.0f);
    }
}

// A box shaped like a car, 2 x 1 x 4, whose centre of mass sits 0.1 m below its floor as a car's does
// between its wheels: what its sweep finds must be what the box itself would run into.
Rigidbody* LowBalancedBox(const Vector3& position, float speed) {
    GameObject* go = GameObject::Create("Car");
    go->transform()->SetPosition(position);
    go->AddComponent<BoxCollider>()->SetSize({2, 1, 4});
    auto* body = go->AddComponent<Rigidbody>();
    body->SetMass(1000.0f);
    body->SetCenterOfMass({0, -0.6f, 0});
    body->SetCollisionDetectionMode(CollisionDetectionMode::ContinuousDynamic);
    PhysicMaterial ice(0.0f, 0.0f, 0.0f);
    ice.SetFrictionCombine(PhysicMaterialCombine::Minimum);
    go->GetComponent<BoxCollider>()->SetMaterial(ice);
    body->SetVelocity({0, 0, speed});
    return body;
}

// The box slides on the ground it touches all along, and still stops at the wall.
TEST_F(PhysicsTest, AFastBoxWithALowCentreOfMassStillStopsAtAThinWall) {
    Ground();
    StaticBox({0, 2, 15.05f}, {8, 4, 0.1f}, {}, "Wall");
    // 5 m a step, longer than the box: from z = 12.5 (front at 14.5) it would land at 17.5 past the wall.
    Rigidbody* box = LowBalancedBox({0, 0.5f, -2.5f}, 250.0f);
    Steps(10);
    // Stopped where its sweep's sphere met the wall: its middle stays before it.
    EXPECT_LT(box->transform()->position().z, 15.0f);
    EXPECT_GT(box->transform()->position().z, 12.0f);
    EXPECT_LT(box->velocity().z, 1.0f);
}

// A road in two pieces meeting at a crest (z = 0, 1 m up), 10 m wide, each piece closed at the crest by
// a cap that hangs 0.4 m below the surface. Only the road's top can be touched from above.
std::shared_ptr<Mesh> CappedCrest() {
    auto mesh = std::make_shared<Mesh>();
    const std::vector<Vector3> vertices{
        {-5, 0, -40}, {5, 0, -40}, {5, 1, 0},    {-5, 1, 0},    // up to the crest
        {-5, 1, 0},   {5, 1, 0},   {5, 0, 40},   {-5, 0, 40},   // down from it
        {-5, 1, 0},   {5, 1, 0},   {5, 0.6f, 0}, {-5, 0.6f, 0}, // the caps under the crest
    };
    mesh->SetVertices(vertices);
    const std::vector<int> triangles{0, 3, 2, 0, 2, 1, 4, 7, 6, 4, 6, 5, 8, 11, 10, 8, 10, 9};
    mesh->SetTriangles(triangles);
    return mesh;
}

TEST_F(PhysicsTest, AFastBoxWithALowCentreOfMassKeepsItsSpeedOverACappedCrest) {
    GameObject* road = GameObject::Create("Road");
    road->AddComponent<MeshCollider>()->SetSharedMesh(CappedCrest());
    // On the up slope 10 m before the crest, floor on the road, 40 m/s along it.
    const Vector3 along = Vector3{0, 1, 40}.normalized();
    const Vector3 up = Vector3::Cross(along, Vector3::right());
    Rigidbody* box = LowBalancedBox(Vector3{0, 0.75f, -10} + up * 0.51f, 40.0f);
    box->transform()->SetRotation(Quaternion::LookRotation(along, up));
    box->SetVelocity(along * 40.0f);
    // Neither stopped by the cap under the crest nor thrown up off its edge.
    float slowest = 40.0f, steepest = 0.0f;
    for (int i = 0; i < 25 && box->transform()->position().z < 5.0f; ++i) {
        Steps(1);
        slowest = std::min(slowest, box->velocity().z);
        steepest = std::max(steepest, box->velocity().y);
    }
    EXPECT_GT(slowest, 39.0f);
    EXPECT_LT(steepest, 2.0f);
    EXPECT_GT(box->transform()->position().z, 5.0f) << "over the crest";
    EXPECT_TRUE(errors.empty());
}

INSTANTIATE_TEST_SUITE_P(
    , ThinWall,
    ::testing::Values(TunnelCase{CollisionDetectionMode::Discrete, false, false},
                      TunnelCase{CollisionDetectionMode::Continuous, false, true},
                      TunnelCase{CollisionDetectionMode::ContinuousDynamic, false, true},
                      TunnelCase{CollisionDetectionMode::ContinuousSpeculative, false, true},
                      TunnelCase{CollisionDetectionMode::Discrete, true, false},
                      // Continuous sweeps against static colliders only.
                      TunnelCase{CollisionDetectionMode::Continuous, true, false},
                      TunnelCase{CollisionDetectionMode::ContinuousDynamic, true, true}));

TEST_F(PhysicsTest, SweptBodyStillSlidesAlongTheGround) {
    Ground();
    Rigidbody* box = DynamicBox({0, 0.5f, 0}, {1, 1, 1});
    box->SetCollisionDetectionMode(CollisionDetectionMode::ContinuousDynamic);
    PhysicMaterial ice(0.0f, 0.0f, 0.0f);
    ice.SetFrictionCombine(PhysicMaterialCombine::Minimum);
    box->GetComponent<BoxCollider>()->SetMaterial(ice);
    Steps(5);
    box->SetVelocity({80, 0, 0}); // 1.6 m per step, faster than its size
    Steps(10);
    EXPECT_GT(box->transform()->position().x, 14.0f);
    EXPECT_NEAR(box->transform()->position().y, 0.5f, 0.02f);
}

} // namespace
