// The player car's drift and slide on a flat test ground: when a drift starts and takes effect, how a
// slide straightens the car, the drift torque's parts, the slip steering towards a wall, and the slip
// angle followed through full spins.
#include "game/PlayerCarTestAccess.h"

#include "engine/core/EngineTestWorld.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/flow/GameManager.h"
#include "game/core/GameOptions.h"
#include "game/track/Layers.h"
#include "game/vehicles/Body.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

namespace {

using Engine::Vector3;
using Game::GameFeature;
using Game::GameManager;
using Game::GameState;
using Game::PlayerCar;
using Access = Game::PlayerCarTestAccess;

// Puts a car on a flat floor and checks its drift and slide in two ways. Some tests steer it and
// step the world, so the car works out its own slip; others write a slip state through Access and
// call one calculation directly, with no step after the car has settled. In the second kind the
// travel direction, slip angle and side have to be set to agree, since nothing derives one from
// another. The fixture changes global options and puts them back afterwards. Angles are in degrees
// and speeds in km/h.
constexpr float kStep = 0.02f;

// The straight and drift figures are equal, so going from one to the other changes neither
// acceleration nor top speed.
Game::PerfParams Perf(float accel, float topSpeed) {
    Game::PerfParams perf;
    perf.straight = {accel, topSpeed};
    perf.drift = {accel, topSpeed};
    return perf;
}

class Drift : public ::testing::Test {
protected:
    void SetUp() override {
        world = std::make_unique<Engine::Testing::TestWorld>();
        Engine::Time::SetFixedDeltaTime(kStep);
        // The feature switch is global, so its value is saved before it is turned off. Tests that
        // need it turn it on themselves.
        overDrift = GameManager::FeatureEnabled(GameFeature::OverDrift);
        GameManager::SetFeatureEnabled(GameFeature::OverDrift, false);
        GameManager::ChangeGameState(GameState::Gameplay);
    }
    void TearDown() override {
        GameManager::SetFeatureEnabled(GameFeature::OverDrift, overDrift);
        // The option goes back to its default and not to a saved value, because the torque cases
        // change it and the next test counts on the default.
        Game::GameOptions::SetMoveSpeed(Game::GameOptions::DefaultMoveSpeed);
        GameManager::ChangeGameState(GameState::Menu);
        world.reset();
    }

    Engine::GameObject* Box(const Vector3& centre, const Vector3& size) {
        Engine::GameObject* go = Engine::GameObject::Create("Box");
        go->transform()->SetPosition(centre);
        go->AddComponent<Engine::BoxCollider>()->SetSize(size);
        return go;
    }
    // A car on a 200 m floor, facing +z (its nose is its -z axis), settled on its wheels and driving,
    // holding its speed.
    PlayerCar* Car() {
        // The floor has to exist before the settling steps below, or the wheels would have nothing
        // to rest on.
        Box({0.0f, -0.5f, 0.0f}, {200.0f, 1.0f, 200.0f});
        Engine::GameObject* go = Engine::GameObject::Create("PlayerCar");
        go->transform()->SetRotation(Engine::Quaternion::AngleAxis(180.0f, Vector3::up()));
        auto* body = go->AddComponent<Engine::Rigidbody>();
        body->SetMass(1000.0f);
        auto* box = go->AddComponent<Engine::BoxCollider>();
        box->SetSize({1.9f, 0.8f, 4.2f});
        box->SetCenter({0.0f, 0.95f, 0.0f});
        PlayerCar* car = go->AddComponent<PlayerCar>();
        GameManager::OnGameStart.Invoke();
        // Zero acceleration lets a test compare the speed after a drift with the speed it set.
        Access::SetPerf(*car, Perf(0.0f, 300.0f));
        world->Step(30, kStep);
        // A gtest ASSERT needs a function that returns void, so this helper can only record the
        // failure and still return the car.
        EXPECT_TRUE(car->AllGrounded());
        return car;
    }
    // The direction of travel turned `degrees` about up from the nose (positive: the nose is to the
    // right of the travel, a slip to the right).
    static Vector3 TravelBehindNose(const PlayerCar& car, float degrees) {
        // A positive angle turns a direction to the right, so the minus sign puts the travel to
        // the left of the nose. With 40 degrees the nose points 40 degrees right of the travel,
        // which goes with a slip side of 1.
        const Vector3 nose = -car.transform()->forward();
        return Engine::Quaternion::AngleAxis(-degrees, Vector3::up()) * nose;
    }

    std::unique_ptr<Engine::Testing::TestWorld> world;
    bool overDrift = false;
};

struct StartCase {
    float speed;
    bool drifts;
};

class DriftStart : public Drift, public ::testing::WithParamInterface<StartCase> {};

// The limit itself does not count: 10 km/h starts no drift and 10.5 does.
TEST_P(DriftStart, SteeringStartsADriftOnlyAboveTheStopSpeedAndItTakesEffectAfterItsStartDuration) {
    PlayerCar* car = Car();
    car->SetSpeed(GetParam().speed);
    Access::SetSteering(*car, 1.0f);
    world->Step(1, kStep);
    EXPECT_EQ(car->Drifting(), GetParam().drifts);
    EXPECT_FALSE(car->EffectiveDrifting()) << "not at once";
    if (!GetParam().drifts) return;
    // The drift began somewhere inside the step just run, so its start is worked back from its age
    // to have a fixed point to measure from.
    const float started = Engine::Time::time() - car->TimeSinceDriftStarted();
    // The small tolerance keeps rounding in the summed time from running the check once more at
    // the very moment the drift may take effect.
    while (Engine::Time::time() - started < car->driftStartDuration - 1e-4f) {
        EXPECT_FALSE(car->EffectiveDrifting()) << "after " << Engine::Time::time() - started << " s";
        world->Step(1, kStep);
    }
    // One more step lets the car update once with the full start duration behind it.
    world->Step(1, kStep);
    EXPECT_TRUE(car->Drifting());
    EXPECT_TRUE(car->EffectiveDrifting());
}

INSTANTIATE_TEST_SUITE_P(, DriftStart,
                         ::testing::Values(StartCase{5.0f, false}, StartCase{10.0f, false}, StartCase{10.5f, true},
                                           StartCase{80.0f, true}));

TEST_F(Drift, LettingGoOfTheHandbrakeTurnsTheDriftIntoASlideThatEndsOnceStraight) {
    PlayerCar* car = Car();
    car->SetSpeed(80.0f);
    Access::SetSteering(*car, 1.0f);
    // 40 steps are 0.8 s, time for the drift to take effect and for the nose to swing out. The two
    // assertions below matter because a car that is still straight would end its slide with
    // nothing to straighten.
    world->Step(40, kStep);
    ASSERT_TRUE(car->EffectiveDrifting());
    ASSERT_GT(car->SlipAngle(), 10.0f) << "the nose has swung into the turn";
    Access::SetSteering(*car, 0.0f);
    world->Step(1, kStep);
    EXPECT_TRUE(car->Sliding());
    int steps = 0;
    while (car->Sliding() && steps < 500) {
        world->Step(1, kStep);
        ++steps;
    }
    EXPECT_FALSE(car->Sliding());
    EXPECT_FALSE(car->Drifting());
    // The slide is checked once per step, so the angle is allowed a degree of margin over the
    // stopping angle.
    EXPECT_LT(car->SlipAngle(), car->stopSlidingAngle + 1.0f) << "straightened by the slide torque";
    EXPECT_GT(car->CurrentSpeed(), 70.0f) << "it drove on";
}

// The whole run lasts 3 s, about 83 m at 100 km/h, which fits on a floor reaching 100 m from the
// start. A longer or faster run may need a larger floor.
TEST_F(Drift, ADriftHeldAtFullLockTurnsTheCarAroundAndKeepsItDriving) {
    PlayerCar* car = Car();
    car->SetSpeed(100.0f);
    Access::SetSteering(*car, 1.0f);
    world->Step(50, kStep); // 1 s
    EXPECT_TRUE(car->Drifting());
    // The travel has turned to the driver's right of where it started (+z).
    EXPECT_GT(PlayerCar::SignedAngle(Vector3::forward(), car->VelocityDir(), Vector3::up()), 30.0f);
    world->Step(100, kStep);
    EXPECT_TRUE(car->Drifting());
    // The slip has to settle between two bounds: above the valid angle the drift would be lost,
    // and near zero the car would merely be cornering.
    EXPECT_LT(car->SlipAngle(), car->slipValidAngle) << "the drift holds";
    EXPECT_GT(car->SlipAngle(), 5.0f);
    EXPECT_GT(car->SlipSign(), 0) << "the nose points into the right-hand turn";
    EXPECT_NEAR(car->CurrentSpeed(), 100.0f, 1e-3f);
}

// Elapsed is the age of the slide in seconds. The cases at 0.19 and 0.21 enclose the 0.2 s during
// which no torque acts.
struct SlideTorqueCase {
    float elapsed;
    bool torque;
};

class SlideTorque : public Drift, public ::testing::WithParamInterface<SlideTorqueCase> {};

TEST_P(SlideTorque, IsZeroForTheSlidesFirstMomentsThenTurnsTheNoseBackToTheTravel) {
    PlayerCar* car = Car();
    car->SetSpeed(60.0f);
    // The travel direction and the slide's stored angle and side describe the same 40 degrees,
    // because the torque is read without a step that would bring them together.
    Access::SetVelocityDir(*car, TravelBehindNose(*car, 40.0f));
    Access::SetSliding(*car, true, 40.0f, 1);
    Access::SetSlideStartedAgo(*car, GetParam().elapsed);
    const float torque = Access::SlideTorque(*car);
    if (!GetParam().torque) {
        EXPECT_EQ(torque, 0.0f);
        return;
    }
    // Turning back to the left, at full strength 30° or more off the travel.
    EXPECT_NEAR(torque, -car->counterSlideTorque, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(, SlideTorque,
                         ::testing::Values(SlideTorqueCase{0.0f, false}, SlideTorqueCase{0.1f, false},
                                           SlideTorqueCase{0.19f, false}, SlideTorqueCase{0.21f, true},
                                           SlideTorqueCase{1.0f, true}));

// Below 30 degrees the torque shrinks in proportion, so 15 degrees gives half. While nitro is
// countering, another torque takes the place of the usual one with the same fade, and at 130
// degrees there is none even then.
TEST_F(Drift, TheSlideTorqueFadesNearStraightAndStopsBeyondTheValidAngle) {
    PlayerCar* car = Car();
    car->SetSpeed(60.0f);
    Access::SetSlideStartedAgo(*car, 1.0f);
    Access::SetVelocityDir(*car, TravelBehindNose(*car, 15.0f));
    Access::SetSliding(*car, true, 15.0f, 1);
    EXPECT_NEAR(Access::SlideTorque(*car), -car->counterSlideTorque * 0.5f, 1e-3f) << "half at 15 of 30 degrees";
    Access::SetNitroCountering(*car, true);
    EXPECT_NEAR(Access::SlideTorque(*car), -car->counterNitroTorque * 0.5f, 1e-3f) << "nitro counters harder";
    Access::SetVelocityDir(*car, TravelBehindNose(*car, 130.0f));
    Access::SetSliding(*car, true, 130.0f, 1);
    EXPECT_EQ(Access::SlideTorque(*car), 0.0f);
}

// The expected torque is a multiple of the car's driftTorque, so the cases still hold when that
// setting is tuned. Its sign follows the steering.
struct DriftTorqueCase {
    const char* name;
    float speed;
    float steering;
    float slip;     // signed: its side
    bool overDrift;
    int moveSpeed;
    float offRoad;
    float torque;   // in driftTorque
};

class DriftTorque : public Drift, public ::testing::WithParamInterface<DriftTorqueCase> {};

TEST_P(DriftTorque, ScalesWithSpeedSteeringSlipAndTheMoveSpeedOption) {
    const DriftTorqueCase c = GetParam();
    PlayerCar* car = Car();
    GameManager::SetFeatureEnabled(GameFeature::OverDrift, c.overDrift);
    Game::GameOptions::SetMoveSpeed(c.moveSpeed);
    Access::SetEffectiveDrift(*car, c.slip, c.speed);
    // The steering is set apart from the drift, so a case can steer into its slip or against it.
    Access::SetSteering(*car, c.steering);
    Access::SetOffRoadFactor(*car, c.offRoad);
    EXPECT_NEAR(Access::DriftTorque(*car), c.torque * car->driftTorque, 1e-4f);
}

// At the default MoveSpeed 6 the torque is 1.2 × its parts.
INSTANTIATE_TEST_SUITE_P(
    , DriftTorque,
    ::testing::Values(DriftTorqueCase{"Full", 60.0f, 1.0f, 20.0f, true, 6, 0.0f, 1.2f},
                      DriftTorqueCase{"HalfSteering", 90.0f, -0.5f, -20.0f, true, 6, 0.0f, -0.6f},
                      DriftTorqueCase{"HalfSpeed", 30.0f, 1.0f, 20.0f, true, 6, 0.0f, 0.6f},
                      DriftTorqueCase{"MoveSpeedTen", 60.0f, 1.0f, 20.0f, true, 10, 0.0f, 2.0f},
                      DriftTorqueCase{"NoOverDriftAt60", 60.0f, 1.0f, 60.0f, false, 6, 0.0f, 0.6f},
                      DriftTorqueCase{"NoOverDriftAt120", 60.0f, 1.0f, 120.0f, false, 6, 0.0f, 0.0f},
                      DriftTorqueCase{"NoOverDriftAgainstTheSlip", 60.0f, -1.0f, 60.0f, false, 6, 0.0f, -1.2f},
                      DriftTorqueCase{"OverDriftAt120", 60.0f, 1.0f, 120.0f, true, 6, 0.0f, 1.2f},
                      DriftTorqueCase{"OnIce", 60.0f, 1.0f, 20.0f, true, 6, 1.0f, 1.2f * (2.3f + 1.0f) / 2.3f}),
    [](const auto& param) { return std::string(param.param.name); });

// A quarter of the steering has no effect yet: at the start the torque is 0.5 × 1.2 = 0.6 of
// driftTorque, where scaling by the steering would give 0.15. After 0.1 s the ramp has risen from
// 0.5 to 0.75.
TEST_F(Drift, BeforeItTakesEffectTheDriftTorqueIsFullStrengthRampingFromHalf) {
    PlayerCar* car = Car();
    GameManager::SetFeatureEnabled(GameFeature::OverDrift, true);
    Access::SetEffectiveDrift(*car, 10.0f, 60.0f);
    Access::SetSteering(*car, 0.25f);
    // Set after the effective drift, so that the drift counts as just begun again.
    Access::SetDriftStartedAgo(*car, 0.0f);
    EXPECT_NEAR(Access::DriftTorque(*car), 0.5f * 1.2f * car->driftTorque, 1e-4f) << "steering strength not yet read";
    Access::SetDriftStartedAgo(*car, 0.1f);
    EXPECT_NEAR(Access::DriftTorque(*car), 0.75f * 1.2f * car->driftTorque, 1e-3f);
}

TEST_F(Drift, AWallAheadOnTheSlipSideTurnsTheSlipTargetAlongIt) {
    PlayerCar* car = Car();
    // A wall 8 m to the right of the car (towards +x), running along +z.
    Engine::GameObject* wall = Box({9.0f, 1.0f, 20.0f}, {2.0f, 4.0f, 80.0f});
    wall->SetLayer(Game::Layers::TrackWall());
    car->SetSpeed(80.0f);
    Access::SetSteering(*car, 1.0f);
    world->Step(30, kStep);
    ASSERT_TRUE(car->EffectiveDrifting());
    // The distance is measured on the side of the slip, so a slip to the left would look away from
    // the wall and the checks below would mean nothing.
    ASSERT_GT(car->SlipSign(), 0);
    EXPECT_LT(car->SlipDistance(), car->slipRayLength) << "the ray from the front right corner hits the wall";
    EXPECT_LE(car->MinSlipDistance(), car->SlipDistance());
}

// The same manoeuvre as with the wall, so the finite distance there comes from the wall and not
// from the floor. Infinity is the value for no hit, and code that uses the distance has to cope
// with it.
TEST_F(Drift, WithNoWallInReachTheSlipDistanceIsInfinite) {
    PlayerCar* car = Car();
    car->SetSpeed(80.0f);
    Access::SetSteering(*car, 1.0f);
    world->Step(30, kStep);
    ASSERT_TRUE(car->EffectiveDrifting());
    EXPECT_TRUE(std::isinf(car->SlipDistance()));
    EXPECT_TRUE(std::isinf(car->MinSlipDistance()));
}

TEST_F(Drift, TwoFullSpinsWhileSlidingGiveAContinuousSlipAngleNear720) {
    PlayerCar* car = Car();
    for (const float direction : {1.0f, -1.0f}) {
        Access::SetSliding(*car, true);
        // Gives the count its starting point at zero before the first turn.
        Access::UpdateSignedSlipAngle(*car, 0.0f);
        // The slip angle of each step, always within (-180, 180].
        for (int i = 1; i <= 72; ++i) {
            // Wraps the running total as a measured angle would be: step 19 forwards stands for
            // 190 degrees and is passed as -170. The car has to read the jump from positive to
            // negative as a small turn onwards, not as one of nearly 360 back.
            float step = std::fmod(direction * static_cast<float>(i) * 10.0f + 180.0f, 360.0f);
            // fmod keeps the sign of its first argument, so a backward spin can give a negative
            // remainder. At step 19 it is -10, which becomes 350 and is passed as 170.
            if (step < 0.0f) step += 360.0f;
            Access::UpdateSignedSlipAngle(*car, step - 180.0f);
        }
        EXPECT_NEAR(car->SignedSlipAngle(), direction * 720.0f, 1e-2f);
        Access::SetSliding(*car, false);
        // An update without a slip drops the collected turns, which also lets the second direction
        // start from nothing.
        Access::UpdateSignedSlipAngle(*car, 35.0f);
        EXPECT_EQ(car->SignedSlipAngle(), 0.0f) << "zero while not slipping";
    }
}

TEST_F(Drift, SwingingThroughStraightEndsASlideAtOnce) {
    PlayerCar* car = Car();
    car->SetSpeed(60.0f);
    Access::SetSliding(*car, true, 20.0f, 1);
    Access::SetHandbrake(*car, false, false);
    // The angle stays at 20 and just the side goes from 1 to -1. It is therefore the change of
    // side that ends the slide, not an angle grown small.
    Access::UpdateSlipState(*car, 4, 20.0f, -1);
    EXPECT_FALSE(car->Sliding());
    EXPECT_FALSE(car->Drifting());
}

TEST_F(Drift, ADriftStartedWhileSlidingKeepsTheEarlierStartAndMayTakeEffectAtOnce) {
    PlayerCar* car = Car();
    car->SetSpeed(60.0f);
    Access::SetSliding(*car, true, 30.0f, 1);
    // The start lies 0.5 s back, longer than the start duration. If the new drift set its start to
    // now, it would not be effective in the last check.
    Access::SetDriftStartedAgo(*car, 0.5f);
    Access::SetHandbrake(*car, true, false);
    Access::UpdateSlipState(*car, 4, 30.0f, 1);
    EXPECT_TRUE(car->Drifting());
    EXPECT_FALSE(car->Sliding());
    EXPECT_TRUE(car->EffectiveDrifting());
}

TEST_F(Drift, FewerThanThreeWheelsDownEndEveryThingAndTouchingDownStartsASlide) {
    PlayerCar* car = Car();
    car->SetSpeed(60.0f);
    Access::SetEffectiveDrift(*car, 30.0f, 60.0f);
    // Two wheels on the ground are too few to hold a drift, even one already in effect with speed
    // and slip to spare.
    Access::UpdateSlipState(*car, 2, 30.0f, 1);
    EXPECT_FALSE(car->Drifting());
    // Marks the car as having been off the ground, so the next update with three wheels counts as
    // touching down. The slide that follows has to start its own clock, hence an age of
    // practically zero.
    Access::SetAllGrounded(*car, false);
    Access::UpdateSlipState(*car, 3, 30.0f, 1);
    EXPECT_TRUE(car->Sliding());
    EXPECT_LT(car->TimeSinceSlideStarted(), 1e-6f);
}

} // namespace
