/*
 * A fast body casts a ray along its velocity, and where the ray meets the ground CollisionFixer
 * lays a deep box flush with the surface; these tests check when that box appears, where it lies
 * and which ground it answers for. The fixture supplies a snow ground and a gravity-free car above
 * it, and most of the tests set a velocity, step once and read the fixer. The last test does
 * without the fixture and reads the component's settings from the packaged scene and prefab JSON.
 */
#include "game/track/CollisionFixer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/physics/BoxCollider.h"
#include "engine/io/Resources.h"
#include "engine/physics/Rigidbody.h"
#include "game/track/Ground.h"
#include "game/track/Layers.h"
#include "TrackTestSupport.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cmath>
#include <filesystem>
#include <fstream>

namespace Game::Testing {
namespace {

using Engine::Vector3;

class CollisionFixerTest : public TrackTest {
protected:
    void SetUp() override {
        TrackTest::SetUp();
        Engine::GameObject* ground = Engine::GameObject::Create("Ground");
        ground->SetLayer(Layers::Ground());
        // Centre -0.5 and height 1 put the top of the ground at y = 0, which makes the car's
        // height of 5 the distance the ray has to cover.
        ground->transform()->SetPosition({0.0f, -0.5f, 0.0f});
        surface = ground->AddComponent<Engine::BoxCollider>();
        surface->SetSize({200.0f, 1.0f, 200.0f});
        surface->SetMaterial(Engine::PhysicMaterial(0.3f, 0.35f, 0.0f));
        snow = ground->AddComponent<Ground>();
        snow->type = GroundType::Snow;

        Engine::GameObject* car = Engine::GameObject::Create("Car");
        car->transform()->SetPosition({0.0f, 5.0f, 0.0f});
        body = car->AddComponent<Engine::Rigidbody>();
        body->SetUseGravity(false);
        car->AddComponent<Engine::BoxCollider>()->SetSize({2.0f, 1.0f, 4.0f});
        fixer = car->AddComponent<CollisionFixer>();
        // Both fields are bit masks, not layer numbers, hence the shifts; the box itself must end
        // up with the plain number of the layer.
        fixer->mask = 1 << Layers::Ground();
        fixer->layer = 1 << Layers::Ground();
        world->Step();
    }

    Engine::BoxCollider* surface = nullptr;
    Ground* snow = nullptr;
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

// Zero means switched off, while a body that is merely too slow reports infinity, so code that
// reads GroundDistance() has to keep the two apart.
TEST_F(CollisionFixerTest, DisablingSwitchesTheBoxOffAndReportsZero) {
    fixer->EnableFixer({1.0f, 0.0f, 2.0f}, Vector3::up());
    EXPECT_TRUE(fixer->Fixer()->gameObject()->activeSelf());
    fixer->DisableFixer();
    EXPECT_FALSE(fixer->Fixer()->gameObject()->activeSelf());
    EXPECT_EQ(fixer->GroundDistance(), 0.0f);
}

TEST_F(CollisionFixerTest, TheBoxStandsInForTheGroundItLiesFlushWith) {
    // A wheel that stands on the box reads the snow under it and grips as on the snow.
    body->SetVelocity({0.0f, -40.0f, 0.0f});
    world->Step(1, Engine::Time::fixedDeltaTime());
    Engine::BoxCollider* box = fixer->Fixer();
    ASSERT_TRUE(box->gameObject()->activeSelf());
    // The fixer remembers the collider its ray hit. SurfaceUnder() leads from the box to that
    // collider and Ground::Get() on the box returns the snow, while the box's own material takes
    // over the frictions 0.3 and 0.35.
    EXPECT_EQ(fixer->Surface(), surface);
    EXPECT_EQ(CollisionFixer::SurfaceUnder(box), surface);
    EXPECT_EQ(CollisionFixer::SurfaceUnder(surface), surface) << "any other collider is itself";
    EXPECT_EQ(Ground::Get(box), snow);
    EXPECT_EQ(Ground::GetOffRoadFactor(Ground::Get(box)->type), 0.7f);
    EXPECT_EQ(box->material().dynamicFriction(), 0.3f);
    EXPECT_EQ(box->material().staticFriction(), 0.35f);

    // Put down by hand, it backs nothing and grips as the engine's default surface.
    fixer->EnableFixer({0.0f, 0.0f, 0.0f}, Vector3::up());
    EXPECT_EQ(fixer->Surface(), nullptr);
    EXPECT_EQ(Ground::Get(box), nullptr);
    EXPECT_EQ(box->material().dynamicFriction(), Engine::PhysicMaterial().dynamicFriction());
}

TEST_F(CollisionFixerTest, ABodySwitchedOffLeavesNoBoxStanding) {
    // A car put away between races: the next race, on whatever road, meets no box of the last one.
    body->SetVelocity({0.0f, -40.0f, 0.0f});
    world->Step(1, Engine::Time::fixedDeltaTime());
    ASSERT_TRUE(fixer->Fixer()->gameObject()->activeSelf());
    // The flag read below is the box's own, so the box has to be switched off itself and not
    // merely hidden along with a parent.
    body->gameObject()->SetActive(false);
    EXPECT_FALSE(fixer->Fixer()->gameObject()->activeSelf());
    EXPECT_EQ(fixer->Contacts(), 0);
}

// The packaged cars that race carry the fixer: its ray meets the road (the default layer) and the
// terrain, and its box lies on the ground layer.
TEST(CollisionFixerContent, ThePlayerCarAndTheAiCarsCarryAFixerOverTheRoadAndTheTerrain) {
    const int road = 1 << Layers::Default();
    const int terrain = 1 << Layers::Ground();
    struct Case {
        const char* file;
        const char* car;
    };
    for (const Case& c : {Case{"scenes/Game.json", "PlayerCar"}, Case{"Prefabs/Enemies/Smasher.prefab.json", "Smasher"},
                          Case{"Prefabs/Enemies/Blocker.prefab.json", "Blocker"},
                          Case{"Prefabs/Enemies/Racer.prefab.json", "Racer"}}) {
        SCOPED_TRACE(c.file);
        std::ifstream in(std::filesystem::path(Engine::Resources::ContentRoot()) / c.file);
        // With exceptions off, bad JSON gives a discarded value, and so does a file that could not
        // be opened, since an empty stream does not parse; the assert below ends the test in both
        // cases.
        const nlohmann::json document = nlohmann::json::parse(in, nullptr, false);
        ASSERT_FALSE(document.is_discarded());
        // A scene keeps its nodes under "objects", while a prefab is a single node and gets
        // wrapped in an array. The conditional yields a temporary that this reference keeps alive,
        // so the pointer taken below stays valid until the round ends.
        const nlohmann::json& nodes = document.contains("objects") ? document["objects"] : nlohmann::json::array({document});
        const nlohmann::json* car = nullptr;
        for (const auto& node : nodes)
            if (node.value("name", "") == c.car) car = &node;
        ASSERT_NE(car, nullptr);
        int fixers = 0;
        for (const auto& component : (*car)["components"]) {
            if (component.value("type", "") != "Game.CollisionFixer") continue;
            ++fixers;
            // The default of 0 makes an absent mask or layer fail like a wrong one.
            EXPECT_EQ(component["fields"].value("mask", 0), road | terrain);
            EXPECT_EQ(component["fields"].value("layer", 0), terrain);
        }
        EXPECT_EQ(fixers, 1);
    }
}

} // namespace
} // namespace Game::Testing
