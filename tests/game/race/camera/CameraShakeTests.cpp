// Camera shake, the viewpoint rig and the fractal shake function.
#include "engine/core/EngineTestWorld.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/PlayerCarTestAccess.h"
#include "game/flow/GameManager.h"
#include "game/core/GameState.h"
#include "game/race/camera/CameraController.h"
#include "game/race/camera/CameraRework.h"
#include "game/race/camera/CameraShake.h"
#include "game/race/camera/NoiseGen.h"
#include "engine/math/Mathf.h"
#include "game/vehicles/PlayerCar.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

using Engine::Vector3;
using Game::CameraType;
using Game::GameManager;
using Game::GameState;

// The shaking object hangs below a camera controller, with a player car beside it to supply speed
// and boost. The tests set the car, the camera type and the game state, step the world at 60
// frames a second, and read the local pose and the noise time back from the shake.
class Shake : public ::testing::Test {
protected:
    void SetUp() override {
        world = std::make_unique<Engine::Testing::TestWorld>();
        car = Engine::GameObject::Create("PlayerCar")->AddComponent<Game::PlayerCar>();
        controller = Engine::GameObject::Create("RaceCamera")->AddComponent<Game::CameraController>();
        Engine::GameObject* go = Engine::GameObject::Create("Shake");
        // Parenting without keeping the world pose leaves the local pose as it was, so the local
        // position the tests read is the offset of the shake alone and not the placement of the
        // controller.
        go->transform()->SetParent(controller->transform(), false);
        shake = go->AddComponent<Game::CameraShake>();
        GameManager::ChangeGameState(GameState::Gameplay);
    }
    void TearDown() override {
        world.reset();
        // The game state is static and outlives the world, so a test that leaves it at Gameplay
        // would pass it on to the next one.
        GameManager::ChangeGameState(GameState::Menu);
    }
    Engine::Transform* Trans() const { return shake->transform(); }

    std::unique_ptr<Engine::Testing::TestWorld> world;
    Game::PlayerCar* car = nullptr;
    Game::CameraController* controller = nullptr;
    Game::CameraShake* shake = nullptr;
};

TEST_F(Shake, AtSpeedTheJitterStaysWithinItsRangeAndRunsFasterUnderBoost) {
    car->SetSpeed(200.0f); // above slowSpeedThreshold: the full range
    float largest = 0.0f;
    // Two seconds are sampled because a single frame of noise may lie close to zero. The largest
    // axis value must pass 0.005 to show that the camera moves at all, and may not exceed the full
    // range of 0.1.
    for (int i = 0; i < 120; ++i) {
        world->Step();
        const Vector3 p = Trans()->localPosition();
        largest = std::max({largest, std::fabs(p.x), std::fabs(p.y), std::fabs(p.z)});
    }
    EXPECT_GT(largest, 0.005f);
    EXPECT_LE(largest, 0.1f + 1e-5f);
    // The loop above has already advanced the noise, so the rate is measured as a difference.
    // Sixty frames make one second, which adds 2 units without boost and 10 with a boosting value
    // of 1, so the boost contributes 8.
    const float before = shake->NoiseTime();
    world->Step(60);
    const float plain = shake->NoiseTime() - before;
    EXPECT_NEAR(plain, 2.0f, 0.05f) << "shakePower units per second";
    Game::PlayerCarTestAccess::SetBoosting(*car, 1.0f, 0.0f);
    const float boostStart = shake->NoiseTime();
    world->Step(60);
    EXPECT_NEAR(shake->NoiseTime() - boostStart, 10.0f, 0.2f) << "plus boostPower per unit of boosting";
}

TEST_F(Shake, RotationFollowsTheOffset) {
    car->SetSpeed(30.0f); // half the speed share
    world->Step(10);
    const Vector3 p = Trans()->localPosition();
    // The offset doubles as Euler angles in degrees at a factor of 1, so an x offset of 0.04 turns
    // the camera 0.04 degrees about x. The half speed share also halves the range of the offset,
    // from 0.1 to 0.05.
    const Engine::Quaternion expected = Engine::Quaternion::Euler(p * 1.0f);
    EXPECT_NEAR(Engine::Quaternion::Angle(Trans()->localRotation(), expected), 0.0f, 0.01f);
    EXPECT_LE(std::max({std::fabs(p.x), std::fabs(p.y), std::fabs(p.z)}), 0.05f + 1e-5f);
}

// Each row has a reason not to shake: no speed, negative speed, a camera type other than Gameplay,
// or a state other than Gameplay. The last two keep a speed of 100, so speed cannot be what stops
// them.
struct RestCase {
    const char* name;
    GameState state;
    CameraType type;
    float speed;
};

class ShakeAtRest : public Shake, public ::testing::WithParamInterface<RestCase> {};

TEST_P(ShakeAtRest, DecaysTowardsRestInsteadOfJumping) {
    const RestCase c = GetParam();
    // The offset is planted by hand, since a shake that never ran would have nothing to decay. The
    // type, state and speed are set before the first step so that no frame of jitter slips in.
    Trans()->SetLocalPosition({0.1f, 0.0f, 0.0f});
    controller->cameraType = c.type;
    GameManager::ChangeGameState(c.state);
    car->SetSpeed(c.speed);
    const float time = shake->NoiseTime();
    world->Step();
    // One frame removes 1/60 of the remaining offset, which takes 0.1 to about 0.0983. After 301
    // frames 0.1 * (59/60)^301 is left, about 0.0006, hence the bound of 0.001 below.
    EXPECT_NEAR(Trans()->localPosition().x, 0.1f * (1.0f - 1.0f / 60.0f), 1e-5f);
    world->Step(300);
    EXPECT_LT(Trans()->localPosition().x, 0.001f);
    // Exact equality is intended: at rest the noise time is not advanced at all, not merely slowed
    // down.
    EXPECT_EQ(shake->NoiseTime(), time) << "the noise stands still";
}

INSTANTIATE_TEST_SUITE_P(, ShakeAtRest,
                         ::testing::Values(RestCase{"Standing", GameState::Gameplay, CameraType::Gameplay, 0.0f},
                                           RestCase{"Reversing", GameState::Gameplay, CameraType::Gameplay, -20.0f},
                                           RestCase{"Following", GameState::Gameplay, CameraType::Following, 100.0f},
                                           RestCase{"Menu", GameState::Menu, CameraType::Gameplay, 100.0f}),
                         [](const auto& p) { return std::string(p.param.name); });

class Rework : public ::testing::Test {
protected:
    void SetUp() override { world = std::make_unique<Engine::Testing::TestWorld>(); }
    void TearDown() override { world.reset(); }
    // Returns a setup that refers to the new object's transform; the move is a velocity per second
    // along the axes of the view. It needs the world from SetUp to exist.
    Game::CameraRework::Setup View(const Vector3& at, const Vector3& move) {
        Engine::GameObject* go = Engine::GameObject::Create("View");
        go->transform()->SetPosition(at);
        return {go->transform(), move};
    }
    std::unique_ptr<Engine::Testing::TestWorld> world;
};

TEST_F(Rework, SwitchesEveryTwoSecondsStartingAtTheSecondViewAndDriftsInBetween) {
    auto* rig = Engine::GameObject::Create("Rig")->AddComponent<Game::CameraRework>();
    rig->setups = {View({0, 0, 0}, {0, 0, 0}), View({100, 0, 0}, {0, 1, 0})};
    // The first switch falls at 1 s, between frame 55 (0.92 s) and frame 65 (1.08 s). The drift is
    // measured up to frame 125, still within the second view, and frame 195 (3.25 s) lies past the
    // next switch at 3 s, which wraps the index back to 0.
    world->Step(55);
    EXPECT_EQ(rig->Index(), 0);
    world->Step(10); // past 1 s of game time
    EXPECT_EQ(rig->Index(), 1);
    const float y = rig->transform()->position().y;
    EXPECT_NEAR(rig->transform()->position().x, 100.0f, 1e-3f);
    world->Step(60);
    EXPECT_NEAR(rig->transform()->position().y - y, 1.0f, 0.05f) << "1 m/s up its own axis";
    world->Step(70);
    EXPECT_EQ(rig->Index(), 0);
}

TEST_F(Rework, WithNoViewsNothingMoves) {
    auto* rig = Engine::GameObject::Create("Rig")->AddComponent<Game::CameraRework>();
    rig->transform()->SetPosition({1, 2, 3});
    // The 200 frames last 3.3 s, beyond both switch times of the test above, so the switching is
    // exercised with an empty list as well.
    world->Step(200);
    EXPECT_EQ(rig->transform()->position(), (Vector3{1, 2, 3}));
}

TEST(NoiseGen, WithoutBurstContrastTheBurstFactorIsOne) {
    // One octave at burst contrast 0: the plain noise sample, scaled by the amplitude.
    const Engine::Vector2 a = Game::NoiseGen::Shake2D(2.0f, 0.5f, 1, 0.5f, 2.0f, 0.3f, 0, 3.0f);
    // The time is divided by one minus the frequency and then by 10: 3 / 0.5 / 10 gives 0.6. The
    // two axes sample the noise with swapped coordinates, and the sample is stretched from about
    // 0..1 to -1..1 before the amplitude of 2 is applied.
    const float u = 3.0f / (1.0f - 0.5f) / 10.0f;
    EXPECT_NEAR(a.x, 2.0f * (2.0f * (Engine::Mathf::PerlinNoise(u, 0.5f) + 0.0352f) - 1.0f), 1e-5f);
    EXPECT_NEAR(a.y, 2.0f * (2.0f * (Engine::Mathf::PerlinNoise(0.5f, u) + 0.0345f) - 1.0f), 1e-5f);
}

struct GuardCase {
    const char* name;
    float frequency;
    int octaves;
    float burstFrequency;
};

class NoiseGenGuards : public ::testing::TestWithParam<GuardCase> {};

// A frequency of 1 makes the divisor 1 - frequency zero, and a count of octaves at or below zero
// leaves nothing to add up. Such input must give an exact zero offset, because an infinite or NaN
// value would end up in the camera's position.
TEST_P(NoiseGenGuards, DivisionsWithoutAValueGiveNoOffset) {
    const GuardCase c = GetParam();
    const Engine::Vector2 a = Game::NoiseGen::Shake2D(1.0f, c.frequency, c.octaves, 0.5f, 1.0f, c.burstFrequency, 1, 2.5f);
    EXPECT_TRUE(std::isfinite(a.x) && std::isfinite(a.y));
    EXPECT_EQ(a.x, 0.0f);
    EXPECT_EQ(a.y, 0.0f);
}

INSTANTIATE_TEST_SUITE_P(, NoiseGenGuards,
                         ::testing::Values(GuardCase{"NoOctaves", 0.5f, 0, 0.3f},
                                           GuardCase{"NegativeOctaves", 0.5f, -2, 0.3f},
                                           GuardCase{"FrequencyOne", 1.0f, 3, 0.3f},
                                           GuardCase{"BurstFrequencyOne", 0.5f, 3, 1.0f}),
                         [](const auto& p) { return std::string(p.param.name); });

} // namespace
