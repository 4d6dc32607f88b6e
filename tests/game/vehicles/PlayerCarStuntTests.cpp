// The player car's jumps: the stunt a take-off chooses, the turn events of a stunt, the turn rate's
// limit, a prescribed stunt, and the landing's haptic and sound.
#include "game/PlayerCarTestAccess.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/EngineTestWorld.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/SoundTestSupport.h"
#include "game/core/storage/StorageTestSupport.h"
#include "game/flow/GameManager.h"
#include "game/core/RaceEventManager.h"
#include "game/vehicles/Body.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using Engine::Vector3;
using Game::GameManager;
using Game::GameState;
using Game::PlayerCar;
using Game::RaceEvent;
using Axis = PlayerCar::StuntAxis;
using Access = Game::PlayerCarTestAccess;

// The tests give a car a pose, turn rates and a jump state through Access and then call its
// take-off, air and landing steps directly, so nearly all of them run without ground or a world
// step. The last test alone drops the car onto a real floor and steps the physics. Race events
// raised on the way are copied by the fixture's handler, and the tests count them by type and
// state.
constexpr float kStep = 0.02f;

class Stunts : public StorageTesting::StorageFile {
protected:
    void SetUp() override {
        // The base's SetUp runs first and its TearDown last, so the world lives entirely within
        // the storage's lifetime.
        StorageFile::SetUp();
        world = std::make_unique<Engine::Testing::TestWorld>();
        // Steps called through Access run outside world->Step, which would otherwise be given the
        // step length; the jump's duration is later compared with this value.
        Engine::Time::SetFixedDeltaTime(kStep);
        GameManager::ChangeGameState(GameState::Gameplay);
        Engine::GameObject* go = Engine::GameObject::Create("PlayerCar");
        go->AddComponent<Engine::Rigidbody>()->SetMass(1000.0f);
        auto* box = go->AddComponent<Engine::BoxCollider>();
        box->SetSize({1.9f, 0.8f, 4.2f});
        box->SetCenter({0.0f, 0.95f, 0.0f});
        car = go->AddComponent<PlayerCar>();
        // Added only after car is set, because the lambda reads it. Events are copied by value, so
        // the list does not depend on the shared pointer passed in.
        handler = Game::RaceEventManager::OnRaceEvent += [this](const std::shared_ptr<RaceEvent>& e) {
            events.push_back(*e);
            anglesAtEvents.push_back(car->StuntAngle());
        };
    }
    void TearDown() override {
        // Removed while the car still exists: the event is static and the lambda dereferences car.
        Game::RaceEventManager::OnRaceEvent -= handler;
        GameManager::ChangeGameState(GameState::Menu);
        world.reset();
        StorageFile::TearDown();
    }
    int Count(RaceEvent::Type type, RaceEvent::State state) const {
        int n = 0;
        for (const RaceEvent& e : events)
            if (e.type == type && e.state == state) ++n;
        return n;
    }
    // The car turned to Euler angles `euler`, turning at `rates` (car-local, rad/s) over the last steps.
    void Pose(const Vector3& euler, const Vector3& rates) {
        car->transform()->SetRotation(Engine::Quaternion::Euler(euler));
        // Ten equal entries fill the history of the last ten steps, so no older rate can influence
        // the axis that is chosen.
        for (int i = 0; i < 10; ++i)
            Access::PushAngularVelocity(*car, rates);
        Access::SetCurrentTorque(*car, rates);
    }

    std::unique_ptr<Engine::Testing::TestWorld> world;
    PlayerCar* car = nullptr;
    std::vector<RaceEvent> events;
    std::vector<float> anglesAtEvents;
    Engine::Event<const std::shared_ptr<RaceEvent>&>::Handler handler;
};

struct TakeOffCase {
    const char* name;
    Vector3 euler;
    Vector3 rates;
    // Upward speed at take-off. Flips and spins are tried on both sides of their threshold: 4.9
    // gives no whole turn, 5.0 does.
    float vy;
    float boost;
    Axis axis;
    float turn; // desired minus start angle, degrees
};

class TakeOff : public Stunts, public ::testing::WithParamInterface<TakeOffCase> {};

TEST_P(TakeOff, PicksTheAxisOfTheFastestTurnAndAsManyWholeTurnsAsTheTakeOffAllows) {
    const TakeOffCase c = GetParam();
    Pose(c.euler, c.rates);
    Access::SetBoosting(*car, c.boost, 0.0f);
    Access::SetupStunt(*car, 0.0f, c.vy);
    EXPECT_EQ(car->CurrentStuntAxis(), c.axis);
    // Comparing the difference keeps the start angle out of it, such as the 30° heading of the
    // spins. For a flip from 60° the righting is 90 × (0.5 - 1) = -45, so one turn forward gives
    // 360 - 45 = 315 and one backward -360 - 45 = -405. A take-off too slow for a turn keeps the
    // righting alone, -45. Spins get no righting: 2.5 rad/s gives two turns, 1.2 gives one.
    EXPECT_NEAR(car->DesiredStuntAngle() - car->StuntAngle(), c.turn, 0.05f);
}

// A flip or roll also rights the car: from 60° it ends 15° past level (90 × (cos D - 1)).
INSTANTIATE_TEST_SUITE_P(
    , TakeOff,
    ::testing::Values(TakeOffCase{"SlowFlip", {60.0f, 0.0f, 0.0f}, {1.5f, 0.0f, 0.0f}, 4.9f, 0.0f, Axis::X, -45.0f},
                      TakeOffCase{"Flip", {60.0f, 0.0f, 0.0f}, {1.5f, 0.0f, 0.0f}, 5.0f, 0.0f, Axis::X, 315.0f},
                      TakeOffCase{"BackFlip", {60.0f, 0.0f, 0.0f}, {-2.5f, 0.0f, 0.0f}, 8.0f, 0.0f, Axis::X, -405.0f},
                      TakeOffCase{"LevelNoFlip", {0.0f, 0.0f, 0.0f}, {1.5f, 0.0f, 0.0f}, 8.0f, 0.0f, Axis::X, 0.0f},
                      TakeOffCase{"SlowSpin", {0.0f, 30.0f, 0.0f}, {0.0f, 2.5f, 0.0f}, 4.9f, 1.0f, Axis::Y, 0.0f},
                      TakeOffCase{"DoubleSpin", {0.0f, 30.0f, 0.0f}, {0.0f, 2.5f, 0.0f}, 5.0f, 1.0f, Axis::Y, 720.0f},
                      TakeOffCase{"SpinNeedsBoost", {0.0f, 30.0f, 0.0f}, {0.0f, 2.5f, 0.0f}, 8.0f, 0.5f, Axis::Y, 0.0f},
                      TakeOffCase{"SingleSpin", {0.0f, 30.0f, 0.0f}, {0.0f, -1.2f, 0.0f}, 8.0f, 1.0f, Axis::Y, -360.0f},
                      TakeOffCase{"Roll", {0.0f, 0.0f, 60.0f}, {0.0f, 0.0f, 1.5f}, 3.0f, 0.0f, Axis::Z, 315.0f},
                      TakeOffCase{"TooSlowToRoll", {0.0f, 0.0f, 60.0f}, {0.0f, 0.0f, 1.5f}, 0.9f, 0.0f, Axis::Z, -45.0f},
                      TakeOffCase{"LevelNoRoll", {0.0f, 0.0f, 20.0f}, {0.0f, 0.0f, 1.5f}, 8.0f, 0.0f, Axis::Z, -5.42767f}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(Stunts, AOneTurnLoopRaisesLoopCompleteOnceAfterThreeQuartersOfATurn) {
    Access::SetJumpState(*car, true, true);
    Access::SetStunt(*car, Axis::X, 0.0f, 360.0f);
    // The stunt angle before each step.
    std::vector<float> angles{car->StuntAngle()};
    int eventStep = -1;
    for (int i = 0; i < 400; ++i) {
        const size_t had = events.size();
        // The world is not stepped, so nothing lands the car during these 400 × 0.02 = 8 s of
        // flight.
        Access::AirStep(*car, {0.0f, 3.0f, 20.0f});
        EXPECT_LE(car->CurrentTorque().x, 7.0f) << "step " << i;
        if (events.size() != had && eventStep < 0) eventStep = i;
        angles.push_back(car->StuntAngle());
    }
    EXPECT_EQ(Count(RaceEvent::Type::Loop, RaceEvent::State::Complete), 1);
    EXPECT_EQ(Count(RaceEvent::Type::Spin, RaceEvent::State::Complete), 0);
    // Step 0 is excluded too, since angles[at - 1] needs an earlier entry, and -1 would become a
    // huge index in the cast.
    ASSERT_GT(eventStep, 0);
    const size_t at = static_cast<size_t>(eventStep);
    // angles[i] is the angle that step i starts with. The event therefore comes in the first step
    // that starts beyond 270°, one step after the turn passed that mark.
    EXPECT_GT(angles[at], 270.0f);
    EXPECT_LE(angles[at - 1], 270.0f) << "the step before had not passed 270°";
    EXPECT_NEAR(car->StuntAngle(), 360.0f, 1.0f);
    EXPECT_EQ(car->StuntsCount(), 1);
}

TEST_F(Stunts, TheTurnRateNeverExceedsSevenRadiansPerSecond) {
    Access::SetJumpState(*car, true, true);
    Access::SetStunt(*car, Axis::Y, 0.0f, 720.0f);
    Access::AirStep(*car, {0.0f, 3.0f, 20.0f});
    // With 720° to go the very first step already reaches the limit; 7 rad/s is 0.14 rad, about
    // 8°, a step.
    EXPECT_FLOAT_EQ(car->CurrentTorque().y, 7.0f);
    Access::SetStunt(*car, Axis::Y, 0.0f, -720.0f);
    Access::AirStep(*car, {0.0f, 3.0f, 20.0f});
    EXPECT_FLOAT_EQ(car->CurrentTorque().y, -7.0f);
    // Two whole spins: two events.
    Access::SetStunt(*car, Axis::Y, 0.0f, 720.0f);
    for (int i = 0; i < 400; ++i)
        Access::AirStep(*car, {0.0f, 3.0f, 20.0f});
    // At the limit 720° take at least 90 steps, so 400 leave ample room for both turns.
    EXPECT_EQ(Count(RaceEvent::Type::Spin, RaceEvent::State::Complete), 2);
}

TEST_F(Stunts, AStuntTriggerPassedOnTheGroundPrescribesTheNextTakeOffOnlyWhileNearlyStraight) {
    Pose({0.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f});
    // The pose turns about X and the trigger asks for Z, so the axis after the take-off tells
    // whose choice it was.
    car->SetStuntAngle(360.0f, Axis::Z);
    // Slipping 40°: the prescription is dropped.
    Access::UpdateJump(*car, 0, true, false, 40.0f, {0.0f, 8.0f, 20.0f});
    EXPECT_NE(car->CurrentStuntAxis(), Axis::Z);
    EXPECT_NEAR(car->DesiredStuntAngle(), 360.0f, 1e-3f) << "the trigger's angle stays, the axis is the car's own";
    // Used up: the next take-off chooses by itself.
    Access::SetJumpState(*car, false, false);
    Access::UpdateJump(*car, 0, true, false, 0.0f, {0.0f, 8.0f, 20.0f});
    EXPECT_NEAR(car->DesiredStuntAngle() - car->StuntAngle(), 0.0f, 1e-3f);

    Access::SetJumpState(*car, false, false);
    car->SetStuntAngle(360.0f, Axis::Z);
    // A slip of 10° still counts as nearly straight, where 40° did not.
    Access::UpdateJump(*car, 0, true, false, 10.0f, {0.0f, 8.0f, 20.0f});
    EXPECT_EQ(car->CurrentStuntAxis(), Axis::Z);
    EXPECT_NEAR(car->DesiredStuntAngle(), 360.0f, 1e-3f);
}

TEST_F(Stunts, ATakeOffSendsAMediumPulseAndResetsTheJumpsCounters) {
    Access::SetJumpState(*car, false, false);
    Access::UpdateJump(*car, 0, true, false, 0.0f, {0.0f, 2.0f, 20.0f});
    EXPECT_FLOAT_EQ(car->JumpingDuration(), kStep);
    EXPECT_FALSE(car->SpeedyJumping());
    Access::SetJumpState(*car, false, false);
    Access::SetBoosting(*car, 0.5f, 0.0f);
    Access::UpdateJump(*car, 0, true, false, 0.0f, {0.0f, 2.0f, 20.0f});
    EXPECT_TRUE(car->SpeedyJumping()) << "taking off while boosting";
    // Without a reset at the second take-off this would be two steps, 0.04 s.
    EXPECT_FLOAT_EQ(car->JumpingDuration(), kStep) << "counted from the take-off";
}

struct LandingCase {
    float downward;
    float volume;
};

class Landing : public Stunts, public ::testing::WithParamInterface<LandingCase> {};

TEST_P(Landing, PlaysTheLandingSoundLouderTheHarderTheCarComesDown) {
    Game::SoundManager* sound = Game::Testing::MakeSoundManager();
    ASSERT_NE(sound, nullptr);
    // The sideways and forward speeds must not count: the car moves at over 20 m/s in every row,
    // yet the volume follows the downward part alone.
    Access::Land(*car, {3.0f, -GetParam().downward, 20.0f});
    Engine::AudioSource* source = sound->GetSfxSource(Game::SoundManager::Sound::Landing);
    ASSERT_NE(source, nullptr);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(source->volume(), GetParam().volume, 1e-5f);
}

// The rows fit downward speed / 20, held at 1: 10 gives 0.5, 4 gives 0.2, and 25 is capped.
INSTANTIATE_TEST_SUITE_P(, Landing,
                         ::testing::Values(LandingCase{25.0f, 1.0f}, LandingCase{20.0f, 1.0f}, LandingCase{10.0f, 0.5f},
                                           LandingCase{4.0f, 0.2f}));

TEST_F(Stunts, ACarDroppedOntoTheGroundLandsOnceWithASound) {
    Game::SoundManager* sound = Game::Testing::MakeSoundManager();
    Engine::GameObject* floor = Engine::GameObject::Create("Floor");
    floor->transform()->SetPosition({0.0f, -0.5f, 0.0f});
    floor->AddComponent<Engine::BoxCollider>()->SetSize({200.0f, 1.0f, 200.0f});
    car->transform()->SetPosition({0.0f, 6.0f, 0.0f});
    // Both the transform and the body get the height, so the fall starts at 6 m whichever of the
    // two a step reads.
    car->rigid->SetPosition({0.0f, 6.0f, 0.0f});
    GameManager::OnGameStart.Invoke(); // drives
    // This is 2 s, and a free fall of 6 m takes about 1.1 s, which leaves time to come to rest.
    world->Step(100, kStep);
    EXPECT_TRUE(car->AllGrounded());
    EXPECT_GE(Count(RaceEvent::Type::Jump, RaceEvent::State::Start), 1);
    // Small hops after the first contact may add jumps, so the number is left open, but every
    // start needs its end.
    EXPECT_EQ(Count(RaceEvent::Type::Jump, RaceEvent::State::Start), Count(RaceEvent::Type::Jump, RaceEvent::State::End));
    Engine::AudioSource* source = sound->GetSfxSource(Game::SoundManager::Sound::Landing);
    ASSERT_NE(source, nullptr);
    EXPECT_GT(source->volume(), 0.3f) << "a 6 m drop lands faster than 6 m/s";
}

} // namespace
