#include "PhysicsTestScene.h"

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
