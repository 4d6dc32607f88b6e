// The player car's driving model on a flat test ground: the speed by gear, the velocity it writes, the
// yaw torque, the flight in the air, the ground kind under the wheels, the downforce and the roll-out
// after a won race.
#include "game/PlayerCarTestAccess.h"

#include "engine/core/EngineTestWorld.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "game/flow/GameManager.h"
#include "game/core/RaceEventManager.h"
#include "game/track/Ground.h"
#include "game/vehicles/Body.h"
#include "game/vehicles/CarWheel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

using Engine::Vector3;
using Game::GameManager;
using Game::GameState;
using Game::PlayerCar;
using Access = Game::PlayerCarTestAccess;

// The fixture builds a flat floor and a car facing +z; most tests let the car settle with real
// physics steps, then set its performance, speed and steering and run single car steps through
// Access. Those steps do not advance the world, so the body stays where it is and speed, velocity
// and torque can be compared with computed numbers. The car's speed is in km/h and the velocity it
// writes to the body in m/s, hence the divisions by 3.6. The gear and downforce factors are static
// functions and are checked without a world.
constexpr float kStep = 0.02f;

// A drift gets half the acceleration and four fifths of the top speed: Perf(7, 150) drifts with
// 3.5 and 120, so the figures show which of the two sets was used.
Game::PerfParams Perf(float accel, float topSpeed) {
    Game::PerfParams perf;
    perf.straight = {accel, topSpeed};
    perf.drift = {accel * 0.5f, topSpeed * 0.8f};
    return perf;
}

class DrivingModel : public ::testing::Test {
protected:
    void SetUp() override {
        world = std::make_unique<Engine::Testing::TestWorld>();
        Engine::Time::SetFixedDeltaTime(kStep);
        GameManager::ChangeGameState(GameState::Gameplay);
    }
    void TearDown() override {
        GameManager::ChangeGameState(GameState::Menu);
        world.reset();
    }

    // A 200 m square of ground whose top is at y = 0.
    Engine::GameObject* Floor(const Vector3& centre = Vector3::zero(), const Vector3& size = {200.0f, 1.0f, 200.0f}) {
        Engine::GameObject* go = Engine::GameObject::Create("Floor");
        // The offset is half of the default height of 1, which puts the top at centre.y. A size
        // with another height would move the top away from there.
        go->transform()->SetPosition(centre + Vector3{0.0f, -0.5f, 0.0f});
        go->AddComponent<Engine::BoxCollider>()->SetSize(size);
        return go;
    }
    // A car facing +z (its nose is its -z axis) standing at `at`, driving (or frozen, resting where it
    // drops).
    PlayerCar* Car(const Vector3& at = Vector3::zero(), bool drive = true) {
        Engine::GameObject* go = Engine::GameObject::Create("PlayerCar");
        go->transform()->SetPositionAndRotation(at, Engine::Quaternion::AngleAxis(180.0f, Vector3::up()));
        auto* body = go->AddComponent<Engine::Rigidbody>();
        body->SetMass(1000.0f);
        auto* box = go->AddComponent<Engine::BoxCollider>();
        box->SetSize({1.9f, 0.8f, 4.2f});
        box->SetCenter({0.0f, 0.95f, 0.0f});
        PlayerCar* car = go->AddComponent<PlayerCar>();
        if (drive) GameManager::OnGameStart.Invoke(); // unfreezes and enables it
        // An acceleration of 1 a step keeps the car slow while it settles: 30 steps bring it to 30
        // km/h at most.
        Access::SetPerf(*car, Perf(1.0f, 150.0f));
        return car;
    }
    // Physics frames of one fixed step each.
    void Settle(int steps) { world->Step(steps, kStep); }

    std::unique_ptr<Engine::Testing::TestWorld> world;
};

TEST_F(DrivingModel, OnFlatGroundTheSpeedRisesByTheAccelerationUpToTheTopAndTheBodyFollowsTheNose) {
    Floor();
    PlayerCar* car = Car();
    Settle(30);
    ASSERT_TRUE(car->AllGrounded());
    Access::SetPerf(*car, Perf(7.0f, 150.0f));
    // The direction of travel: the nose laid on the ground.
    const Vector3 direction =
        PlayerCar::Normalise(PlayerCar::Planar(-car->transform()->forward(), car->GroundNormal()));
    float before = car->CurrentSpeed();
    // From at most 30 km/h, 7 a step reaches 150 within 18 steps, so the 40 steps cover both the
    // rise and the cap.
    for (int i = 0; i < 40; ++i) {
        Access::Step(*car);
        // The acceleration counts per step and is not multiplied by the step's length: in gear 0 a
        // speed of 20 becomes 27.
        const float expected = std::min(before + 7.0f * PlayerCar::GetAccelerationForGear(0, 1.0f), 150.0f);
        ASSERT_FLOAT_EQ(car->CurrentSpeed(), expected) << "step " << i;
        // The velocity written this step: along the direction at the speed before the update, in m/s.
        const Vector3 v = car->rigid->velocity();
        EXPECT_NEAR((v - direction * (before / 3.6f)).magnitude(), 0.0f, 1e-4f) << "step " << i;
        before = car->CurrentSpeed();
    }
    EXPECT_FLOAT_EQ(car->CurrentSpeed(), 150.0f);
    EXPECT_EQ(car->Throttle(), 1.0f);
}

// Each gear takes off a tenth: gear 3 leaves 0.7 × 2 = 1.4 and gear 7 leaves 0.3. Gear 12 would
// come to -0.2 and is held at 0.1, so a high gear never turns acceleration into braking.
TEST(DrivingModelFactors, TheGearScalesTheAccelerationDownToATenth) {
    EXPECT_FLOAT_EQ(PlayerCar::GetAccelerationForGear(0, 2.0f), 2.0f);
    EXPECT_FLOAT_EQ(PlayerCar::GetAccelerationForGear(3, 2.0f), 1.4f);
    EXPECT_FLOAT_EQ(PlayerCar::GetAccelerationForGear(7, 1.0f), 0.3f);
    EXPECT_FLOAT_EQ(PlayerCar::GetAccelerationForGear(12, 1.0f), 0.1f);
}

struct DownforceCase {
    float speed;
    float topSpeed;
    bool wasGrounded;
    float scale;
};

class Downforce : public ::testing::TestWithParam<DownforceCase> {};

TEST_P(Downforce, ScalesWithTheSpeedSquaredOnlyAfterAWheelWasDown) {
    const DownforceCase c = GetParam();
    EXPECT_FLOAT_EQ(PlayerCar::DownforceScale(c.speed, c.topSpeed, c.wasGrounded), c.scale);
}

// The rows fit speed / 100, with the speed held at the top speed and the result at 1 or more,
// squared only if a wheel was down. At 300 with a top of 200 that is 2, squared 4; at 300 with a
// top of 150 and no wheel down it stays 1.5. At 50 the 0.5 is raised to 1.
INSTANTIATE_TEST_SUITE_P(, Downforce,
                         ::testing::Values(DownforceCase{50.0f, 200.0f, true, 1.0f},
                                           DownforceCase{99.0f, 200.0f, false, 1.0f},
                                           DownforceCase{200.0f, 200.0f, true, 4.0f},
                                           DownforceCase{200.0f, 250.0f, false, 2.0f},
                                           DownforceCase{300.0f, 200.0f, true, 4.0f},
                                           DownforceCase{300.0f, 150.0f, false, 1.5f}));

struct TorqueCase {
    float speed;
    float steering;
    float yaw; // in normalTorque
};

class YawTorque : public DrivingModel, public ::testing::WithParamInterface<TorqueCase> {};

TEST_P(YawTorque, FullSteeringReachesFullStrengthFromTheSlowSpeedThreshold) {
    Floor();
    PlayerCar* car = Car();
    Settle(30);
    ASSERT_TRUE(car->AllGrounded());
    // Without acceleration the speed set next does not climb during the 200 steps, which matters
    // because the strength of the steering depends on it.
    Access::SetPerf(*car, Perf(0.0f, 300.0f));
    car->SetSpeed(GetParam().speed);
    // The steering's own torque: without the handbrake that would make it a drift.
    Access::SetSteering(*car, GetParam().steering);
    Access::SetHandbrake(*car, false, false);
    // The torque eases towards its goal; without a physics step in between the body keeps what is set.
    for (int i = 0; i < 200; ++i)
        Access::Step(*car);
    EXPECT_NEAR(car->CurrentTorque().y, GetParam().yaw * car->normalTorque, 1e-3f);
    // The body's angular velocity is in world axes, so it is turned into the car's own before its
    // y is compared.
    const Vector3 spin = car->transform()->InverseTransformDirection(car->rigid->angularVelocity());
    EXPECT_NEAR(spin.y, GetParam().yaw * car->normalTorque, 1e-3f);
}

// The strength rises as speed / 60 and stays at 1 from there: 30 gives half, 120 no more than 60
// does, and 15 with full left steering gives -0.25.
INSTANTIATE_TEST_SUITE_P(, YawTorque,
                         ::testing::Values(TorqueCase{30.0f, 1.0f, 0.5f}, TorqueCase{60.0f, 1.0f, 1.0f},
                                           TorqueCase{120.0f, 1.0f, 1.0f}, TorqueCase{15.0f, -1.0f, -0.25f},
                                           TorqueCase{90.0f, 0.0f, 0.0f}));

TEST_F(DrivingModel, FullSteeringTurnsARightwardYawIntoTheDriversRight) {
    Floor();
    PlayerCar* car = Car();
    Settle(30);
    car->SetSpeed(60.0f);
    Access::SetPerf(*car, Perf(0.0f, 300.0f));
    Access::SetSteering(*car, 1.0f);
    // The heading only changes when the world is stepped, so this test runs 50 real steps, one
    // second, in place of Access::Step.
    Settle(50);
    // The car started facing +z; the driver's right is then +x.
    EXPECT_GT((-car->transform()->forward()).x, 0.3f);
}

TEST_F(DrivingModel, InTheAirTheFlightTurnsOneDegreePerStepAndFallsAtMostTheLandingSpeed) {
    // No floor is made and the car starts 500 m up, so no wheel can touch anything.
    PlayerCar* car = Car({0.0f, 500.0f, 0.0f});
    Settle(1);
    ASSERT_EQ(car->CurrentBody()->GroundedCount(), 0);
    Access::SetPerf(*car, Perf(0.0f, 300.0f));
    car->SetSpeed(100.0f);
    Access::SetSteering(*car, 1.0f);
    // The body gets 20 m/s forward while the car's own speed is 100 km/h. The step keeps the
    // direction of the first and takes the length from the second, 27.8 m/s, and cuts the fall of
    // 80 to the landing speed.
    car->rigid->SetVelocity({0.0f, -80.0f, 20.0f});
    Vector3 previous{0.0f, 0.0f, 20.0f};
    for (int i = 0; i < 20; ++i) {
        Access::Step(*car);
        const Vector3 v = car->rigid->velocity();
        EXPECT_FLOAT_EQ(v.y, -car->maxLandingSpeed) << "step " << i;
        const Vector3 flat{v.x, 0.0f, v.z};
        EXPECT_NEAR(flat.magnitude(), 100.0f / 3.6f, 1e-3f);
        // Measured against the step before, so the turn has to be the same each time: 20° after
        // the 20 steps.
        EXPECT_NEAR(PlayerCar::SignedAngle(previous, flat, Vector3::up()), 1.0f, 1e-3f) << "step " << i;
        previous = flat;
    }
}

TEST_F(DrivingModel, ARaceWonOnAllWheelsRollsOutWithTheHandbrakeHeld) {
    Floor();
    PlayerCar* car = Car();
    Settle(30);
    ASSERT_TRUE(car->AllGrounded());
    car->SetSpeed(21.5f);
    GameManager::ChangeGameState(GameState::RaceEnd);
    // The roll-out belongs to a race that was finished, so the change of state must not have
    // counted as a cancelled one.
    ASSERT_FALSE(GameManager::GameCanceled());
    float speed = 21.5f;
    // In steps of 2 the speed goes 21.5, 19.5 ... 1.5 and reaches 0 in the eleventh; the remaining
    // 14 steps let the steering swing over to the left.
    for (int i = 0; i < 25; ++i) {
        Access::UpdateSpeed(*car);
        speed = std::max(0.0f, speed - car->brakeDecel);
        ASSERT_FLOAT_EQ(car->CurrentSpeed(), speed) << "step " << i;
        EXPECT_TRUE(car->Handbrake());
        EXPECT_EQ(car->Throttle(), -1.0f);
    }
    EXPECT_EQ(car->CurrentSpeed(), 0.0f);
    // Without a slip the steering leans to a side chosen by the parity of the whole speed: right while it
    // is odd (21, 19 ... 1), left once it stands at 0.
    EXPECT_LT(car->InputAxis(), -0.5f);
}

TEST_F(DrivingModel, ASpeedyDriftRaisesItsOwnEventAndTheHandbrakeOnlyOnce) {
    Floor();
    PlayerCar* car = Car();
    Settle(30);
    std::vector<Game::RaceEvent> events;
    auto handler = Game::RaceEventManager::OnRaceEvent +=
        [&events](const std::shared_ptr<Game::RaceEvent>& e) { events.push_back(*e); };
    car->SetSpeed(60.0f); // fast enough to drift
    Access::SetSteering(*car, 1.0f);
    Access::SetDrifting(*car, true, true);
    Access::Step(*car);
    // The lambda refers to the local list and the event is static, so the handler has to go before
    // the test returns.
    Game::RaceEventManager::OnRaceEvent -= handler;
    const auto count = [&events](Game::RaceEvent::Type type) {
        int n = 0;
        for (const auto& e : events)
            if (e.type == type && e.state == Game::RaceEvent::State::Start) ++n;
        return n;
    };
    EXPECT_EQ(count(Game::RaceEvent::Type::Handbrake), 1);
    // The speedy drift is raised in addition to the plain one and does not replace it.
    EXPECT_EQ(count(Game::RaceEvent::Type::Drift), 1);
    EXPECT_EQ(count(Game::RaceEvent::Type::SpeedyDrift), 1);
}

struct GroundCase {
    const char* name;
    Game::GroundType wheels[4];
    Game::GroundType type;
    float offRoad;
};

class GroundUnderWheels : public DrivingModel, public ::testing::WithParamInterface<GroundCase> {};

TEST_P(GroundUnderWheels, TheKindIsTheFirstUnderTwoWheels) {
    // One patch of ground under each wheel, in the body's wheel order.
    PlayerCar* car = Car(Vector3::zero(), false);
    const auto& wheels = car->CurrentBody()->wheels;
    ASSERT_EQ(wheels.size(), 4u);
    for (size_t i = 0; i < 4; ++i) {
        Vector3 at = wheels[i].collider->transform()->position();
        // The wheel's height is dropped, so that all four patches have their top at y = 0.
        at.y = 0.0f;
        Engine::GameObject* patch = Floor(at, {1.2f, 1.0f, 1.2f});
        patch->AddComponent<Game::Ground>()->type = GetParam().wheels[i];
    }
    // The car was made without starting the game, so it drops on the spot; a driving car would
    // leave its patches.
    Settle(20);
    ASSERT_EQ(car->CurrentBody()->GroundedCount(), 4);
    Access::ClassifyGround(*car);
    EXPECT_EQ(car->CurrentGroundType(), GetParam().type);
    EXPECT_FLOAT_EQ(car->OffRoadFactor(), GetParam().offRoad);
}

using G = Game::GroundType;
// A kind has to lie under two wheels, and the wheels are counted in order. In IceThenSnow both
// kinds have two, but snow gets its second at index 2 and ice only at index 3, so snow wins. In
// OneEach sand and ice have one wheel each, which leaves Normal and a factor of 0.
INSTANTIATE_TEST_SUITE_P(, GroundUnderWheels,
                         ::testing::Values(GroundCase{"TwoSandOneIce", {G::Sand, G::Ice, G::Sand, G::Normal}, G::Sand, 0.5f},
                                           GroundCase{"OneEach", {G::Sand, G::Ice, G::Normal, G::Normal}, G::Normal, 0.0f},
                                           GroundCase{"AllNormal", {G::Normal, G::Normal, G::Normal, G::Normal}, G::Normal, 0.0f},
                                           GroundCase{"IceThenSnow", {G::Ice, G::Snow, G::Snow, G::Ice}, G::Snow, 0.7f}),
                         [](const auto& param) { return std::string(param.param.name); });

} // namespace
