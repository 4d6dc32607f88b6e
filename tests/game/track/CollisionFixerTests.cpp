#include "game/track/CollisionFixer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/track/Layers.h"
#include "TrackTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

namespace Game::Testing {
namespace {

using Engine::Vector3;

class CollisionFixerTest : public TrackTest {
protected:
    void SetUp() override {
        TrackTest::SetUp();
        Engine::GameObject* ground = Engine::GameObject::Create("Ground");
        ground->SetLayer(Layers::Ground());
        ground->transform()->SetPosition({0.0f, -0.5f, 0.0f});
        ground->AddComponent<Engine::BoxCollider>()->SetSize({200.0f, 1.0f, 200.0f});

        Engine::GameObject* car = Engine::GameObject::Create("Car");
        car->transform()->SetPosition({0.0f, 5.0f, 0.0f});
        body = car->AddComponent<Engine::Rigidbody>();
        body->SetUseGravity(false);
        car->AddComponent<Engine::BoxCollider>()->SetSize({2.0f, 1.0f, 4.0f});
        fixer = car->AddComponent<CollisionFixer>();
        fixer->mask = 1 << Layers::Ground();
        fixer->layer = 1 << Layers::Ground();
        world->Step();
    }

    Engine::Rigidbody* body = nullptr;
    CollisionFixer* fixer = nullptr;
};

TEST_F(CollisionFixerTest, ASlowBodyCastsNoRayAndReportsInfinity) {
    body->SetVelocity({0.0f, -10.0f, 0.0f}); // 10 m/s: not above the threshold
    world->Step(1, Engine::Time::fixedDeltaTime());
    EXPECT_TRUE(std::isinf(fixer->GroundDistance()));
    EXPECT_GT(fixer->GroundDistance(), 0.0f);
}

TEST_F(CollisionFixerTest, AFastBodyPutsTheBoxWhereItsRayHitsTheGround) {
    body->SetVelocity({0.0f, -40.0f, 0.0f}); // reaches 40 × step × 10 = 8 m ahead: the ground is 5 m below
    world->Step(1, Engine::Time::fixedDeltaTime());
    Engine::BoxCollider* box = fixer->Fixer();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->gameObject()->activeSelf());
    EXPECT_EQ(box->gameObject()->name(), "CollisionFixer");
    EXPECT_EQ(box->gameObject()->layer(), Layers::Ground());
    const Vector3 at = box->transform()->position();
    EXPECT_NEAR(at.y, 0.0f, 0.05f);
    EXPECT_NEAR(at.x, 0.0f, 0.05f);
    EXPECT_NEAR((box->transform()->up() - Vector3::up()).magnitude(), 0.0f, 1e-3f) << "up along the ground normal";
    EXPECT_NEAR(box->center().y, -50.0f, 1e-4f) << "a 100 m deep box under the surface";
    EXPECT_LT(fixer->GroundDistance(), 8.0f);
    EXPECT_GT(fixer->GroundDistance(), 0.0f);
}

TEST_F(CollisionFixerTest, DisablingSwitchesTheBoxOffAndReportsZero) {
    fixer->EnableFixer({1.0f, 0.0f, 2.0f}, Vector3::up());
    EXPECT_TRUE(fixer->Fixer()->gameObject()->activeSelf());
    fixer->DisableFixer();
    EXPECT_FALSE(fixer->Fixer()->gameObject()->activeSelf());
    EXPECT_EQ(fixer->GroundDistance(), 0.0f);
}

} // namespace
} // namespace Game::Testing
