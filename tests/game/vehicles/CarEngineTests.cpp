// The engine on its own: gear bands with the downshift margin, revs per gear, the air, the backfire,
// the engine sound it loads and the start-line revving.
#include "game/PlayerCarTestAccess.h"
#include "game/SoundTestSupport.h"
#include "game/core/storage/StorageTestSupport.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/EngineTestWorld.h"
#include "engine/core/GameObject.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Transform.h"
#include "game/vehicles/CarEngine.h"
#include "game/vehicles/EngineSound.h"
#include "game/vehicles/PlayerCar.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace Game {

// Tests gear choice, revs, shift effects and engine sounds on one object that carries both the
// engine and the car, with no race around it. The access struct puts the engine straight into a
// driving state and runs its private update. A test sets the car's speed and ground contact, and
// the engine derives gear and revs from them. Tests that need sound create the sound manager
// before the engine makes any. Time passes only through the world's Step, at 60 frames a second.
struct CarEngineTestAccess {
    // Both the present and the previous gear are set, so the first update does not mistake the
    // starting gear for a shift and fire the shift effects.
    static void Drive(CarEngine& engine, std::vector<float> limits, int gear) {
        engine._speedLimits = std::move(limits);
        engine._gear = gear;
        engine._prevGear = gear;
        engine._driving = true;
    }
    static void SetGear(CarEngine& engine, int gear) { engine._gear = gear; }
    static void Update(CarEngine& engine) { engine.Update(); }
};

} // namespace Game

namespace {

using Game::CarEngine;
using Game::CarEngineTestAccess;
using Game::PlayerCar;
using Game::PlayerCarTestAccess;
using Game::SoundManager;

class CarEngineTest : public StorageTesting::StorageFile {
protected:
    // The storage is prepared before the components exist, and TearDown goes the other way round,
    // so they never outlive it.
    void SetUp() override {
        StorageFile::SetUp();
        world = std::make_unique<Engine::Testing::TestWorld>();
        Engine::GameObject* go = Engine::GameObject::Create("PlayerCar");
        engine = go->AddComponent<CarEngine>();
        car = go->AddComponent<PlayerCar>();
    }
    void TearDown() override {
        world.reset();
        StorageFile::TearDown();
    }
    // Sets the speed on the ground and runs the engine's frame.
    void DriveAt(float speed, bool grounded = true) {
        car->SetSpeed(speed);
        PlayerCarTestAccess::SetAllGrounded(*car, grounded);
        // Called directly, so no time passes: the gear and revs react, while the shift gap runs
        // down only when a test steps the world.
        CarEngineTestAccess::Update(*engine);
    }

    std::unique_ptr<Engine::Testing::TestWorld> world;
    CarEngine* engine = nullptr;
    PlayerCar* car = nullptr;
};

TEST(CarEngineLimits, EachGearTopsOutAnEqualShareOfTheTopSpeed) {
    // Four gears to 200 give steps of 200 / 4 = 50. With no gears at all the list is empty, and
    // nothing is divided by zero.
    EXPECT_EQ(CarEngine::CalculateSpeedLimits(200.0f, 4), (std::vector<float>{50.0f, 100.0f, 150.0f, 200.0f}));
    EXPECT_EQ(CarEngine::CalculateSpeedLimits(150.0f, 1), (std::vector<float>{150.0f}));
    EXPECT_TRUE(CarEngine::CalculateSpeedLimits(150.0f, 0).empty());
}

struct GearCase {
    int from;
    float speed;
    int expected;
};

class GearChoice : public CarEngineTest, public ::testing::WithParamInterface<GearCase> {};

TEST_P(GearChoice, UpAsSoonAsABandIsPassedDownOnlyAQuarterBandBelowIt) {
    const GearCase c = GetParam();
    CarEngineTestAccess::Drive(*engine, CarEngine::CalculateSpeedLimits(200.0f, 4), c.from);
    car->SetSpeed(c.speed);
    EXPECT_EQ(engine->CalculateCurrentGear(), c.expected) << "from gear " << c.from << " at " << c.speed;
}

// The limits are 50, 100, 150 and 200, and the downshift margin is a quarter of a band, 12.5. Gear
// 3 begins at 150, so it holds at 138 and drops at 137, below 137.5; gear 2 likewise holds at 90
// and drops at 87. A change may skip gears, as from 3 to 1 at 60. Gear 1 is the lowest while
// driving, even at speed 0, and 250 stays in the top gear.
INSTANTIATE_TEST_SUITE_P(FourGearsTo200, GearChoice,
                         ::testing::Values(GearCase{0, 0.0f, 1}, GearCase{0, 120.0f, 2}, GearCase{1, 120.0f, 2},
                                           GearCase{2, 100.5f, 2}, GearCase{2, 151.0f, 3}, GearCase{3, 150.0f, 3},
                                           GearCase{3, 138.0f, 3}, GearCase{3, 137.0f, 2}, GearCase{3, 60.0f, 1},
                                           GearCase{2, 90.0f, 2}, GearCase{2, 87.0f, 1}, GearCase{1, 20.0f, 1},
                                           GearCase{3, 250.0f, 3}));

TEST_F(CarEngineTest, InTheAirTheGearNeverChanges) {
    CarEngineTestAccess::Drive(*engine, CarEngine::CalculateSpeedLimits(200.0f, 4), 1);
    // On the ground, 190 would mean gear 3 and 10 would mean gear 1, so the first value shows that
    // an upshift is held back in the air. The last call repeats 190 with the wheels down, and the
    // shift goes through.
    DriveAt(190.0f, false);
    EXPECT_EQ(engine->Gear(), 1);
    DriveAt(10.0f, false);
    EXPECT_EQ(engine->Gear(), 1);
    DriveAt(190.0f, true);
    EXPECT_EQ(engine->Gear(), 3);
}

TEST_F(CarEngineTest, TheRevsRiseThroughEachGearFromTheLowToTheHighRpm) {
    CarEngineTestAccess::Drive(*engine, CarEngine::CalculateSpeedLimits(200.0f, 4), 1);
    DriveAt(75.0f);
    EXPECT_EQ(engine->Gear(), 1);
    // The share is taken from speed 0 up to the gear's limit, not from the start of its band: 75 /
    // 100 = 0.75, which gives 6500. Within the band from 50 to 100 it would be only 0.5.
    EXPECT_FLOAT_EQ(engine->Rpm(), 3500.0f + 4000.0f * 0.75f) << "75 of gear 1's 100 km/h";
    DriveAt(250.0f);
    EXPECT_EQ(engine->Gear(), 3);
    EXPECT_FLOAT_EQ(engine->Rpm(), 7500.0f) << "above the top speed the revs stay at highRpm";
}

TEST_F(CarEngineTest, WithOneGearTheGearStaysZeroAndTheRevsSpanTheWholeSpeedRange) {
    CarEngineTestAccess::Drive(*engine, CarEngine::CalculateSpeedLimits(200.0f, 1), 0);
    DriveAt(100.0f);
    EXPECT_EQ(engine->Gear(), 0);
    // A single gear starts from the idle 900 instead of the 3500 used with several gears: 100 of
    // 200 gives 900 + 3300 = 4200.
    EXPECT_FLOAT_EQ(engine->Rpm(), 900.0f + 6600.0f * 0.5f);
    DriveAt(300.0f);
    EXPECT_EQ(engine->Gear(), 0);
    EXPECT_FLOAT_EQ(engine->Rpm(), 7500.0f);
}

TEST_F(CarEngineTest, AnUpshiftBackfiresUnlessBoostingAndAnyChangeHoldsTheShiftGap) {
    SoundManager* sound = Game::Testing::MakeSoundManager();
    ASSERT_NE(sound, nullptr);
    CarEngineTestAccess::Drive(*engine, CarEngine::CalculateSpeedLimits(200.0f, 4), 0);
    // Gear 0 ends at 50, so 60 causes an upshift to gear 1.
    DriveAt(60.0f);
    EXPECT_EQ(engine->Gear(), 1);
    EXPECT_EQ(car->ExhaustFires(), 1);
    EXPECT_TRUE(sound->IsPlaying(SoundManager::Sound::Backfire));
    EXPECT_EQ(sound->GetSfxSource(SoundManager::Sound::Backfire)->transform()->parent(), engine->transform())
        << "the backfire sounds at the engine";
    EXPECT_TRUE(engine->GearChanging());
    world->Step(3); // 0.05 s
    DriveAt(60.0f);
    EXPECT_TRUE(engine->GearChanging());
    // Seven frames in all make about 0.117 s, just past the gap of 0.1 s. The speed stays at 60,
    // so no new shift starts the gap again.
    world->Step(4);
    DriveAt(60.0f);
    EXPECT_FALSE(engine->GearChanging()) << "0.1 s after the change";
    PlayerCarTestAccess::SetBoosting(*car, 0.5f, 0.0f);
    DriveAt(110.0f);
    EXPECT_EQ(engine->Gear(), 2);
    EXPECT_EQ(car->ExhaustFires(), 1) << "no backfire while boosting";
    // Boosting is switched off first, so the missing backfire below is due to the downshift and
    // not to the boost. From gear 2, a speed of 60 is under 87.5 and leads to gear 1.
    PlayerCarTestAccess::SetBoosting(*car, 0.0f, 0.0f);
    DriveAt(60.0f);
    EXPECT_EQ(engine->Gear(), 1);
    EXPECT_TRUE(engine->GearChanging()) << "a downshift holds the gap too";
    EXPECT_EQ(car->ExhaustFires(), 1) << "but does not backfire";
}

TEST_F(CarEngineTest, AMissingEngineSoundIsLoggedAtTheEngineStart) {
    engine->soundNames = {"NoSuchEngine"};
    // Must exist before the engine starts, as it collects the messages logged from here on. The
    // whole list is compared, so a second error would fail the test too.
    Engine::Testing::LogCapture log;
    engine->StartEngine(0);
    EXPECT_EQ(engine->CurrentSound(), nullptr);
    EXPECT_EQ(log.Errors(), (std::vector<std::string>{"[Engine] Missing Countdown sound"}));
}

TEST_F(CarEngineTest, TheEngineStartShowsTheModelsSoundAndRevsItAlongTheCurve) {
    // Created before the engine starts, because the engine takes its volume from the manager and
    // its loops are registered there.
    SoundManager* sound = Game::Testing::MakeSoundManager();
    ASSERT_NE(sound, nullptr);
    EXPECT_FLOAT_EQ(engine->GetVolume(), sound->engineVolume) << "the manager gives the engine its volume";
    engine->startRevvingSounds = {
        CarEngine::StartRevvingSound{Engine::AnimationCurve::Linear(0.0f, 0.25f, 1.0f, 0.75f), 0.5f}};
    engine->StartEngine(0);
    Game::EngineSound* engineSound = engine->CurrentSound();
    ASSERT_NE(engineSound, nullptr);
    EXPECT_EQ(engine->CurrentSoundId(), 0);
    EXPECT_TRUE(engineSound->gameObject()->activeSelf());
    EXPECT_EQ(engineSound->transform()->parent(), engine->transform());
    EXPECT_FLOAT_EQ(engineSound->MasterVolume(), engine->GetVolume());
    EXPECT_EQ(engineSound->EngineSpeed(), 0.0f);
    world->Step(1);
    EXPECT_EQ(sound->EngineAudioSourceCount(), engineSound->loops.size()) << "its loops reach the manager";
    EXPECT_TRUE(engineSound->GasPressed());
    world->Step(45); // 0.75 s: half the revving
    // Halfway along a curve from 0.25 to 0.75 the value is 0.5, and 0.5 * 8000 = 4000. The
    // tolerance of 120 allows for a shift of a frame or two.
    EXPECT_NEAR(engineSound->EngineSpeed(), 0.5f * 8000.0f, 120.0f);
    // By now about 1.77 s have passed, which is beyond the end of the revving, so the speed rests
    // at 0.75 * 8000 = 6000.
    world->Step(60);
    EXPECT_NEAR(engineSound->EngineSpeed(), 0.75f * 8000.0f, 120.0f) << "the last value is held";
    // Starting with the same model must not load the sound again; the pointer stays the same.
    engine->StartEngine(0);
    EXPECT_EQ(engine->CurrentSound(), engineSound) << "the same engine keeps its sound";
    engine->ShutdownEngine();
    EXPECT_FALSE(engineSound->gameObject()->activeSelf());
    EXPECT_FALSE(engine->Driving());
}

TEST_F(CarEngineTest, ANewEngineReplacesTheSoundAndTheManagerForgetsTheOldLoops) {
    SoundManager* sound = Game::Testing::MakeSoundManager();
    engine->SetSound(0);
    // A preview makes the sound heard without driving, so it runs at the idle speed of 900.
    engine->SetSoundPreviewActive(true);
    Game::EngineSound* first = engine->CurrentSound();
    ASSERT_NE(first, nullptr);
    // By instance id: the new sound may be allocated where the destroyed one was.
    const int firstId = first->GetInstanceID();
    EXPECT_EQ(first->EngineSpeed(), 900.0f) << "the preview idles";
    world->Step(1);
    ASSERT_EQ(sound->EngineAudioSourceCount(), first->loops.size());
    engine->SetSound(2);
    ASSERT_NE(engine->CurrentSound(), nullptr);
    EXPECT_NE(engine->CurrentSound()->GetInstanceID(), firstId);
    // The old loops are gone from the manager at once, before any frame runs; the new ones arrive
    // with the next step. The manager thus never keeps sources of a destroyed sound.
    EXPECT_EQ(sound->EngineAudioSourceCount(), 0u);
    // The preview is remembered by the engine and not by the sound, so it carries over to the
    // replacement.
    EXPECT_TRUE(engine->CurrentSound()->gameObject()->activeSelf()) << "still previewing";
    world->Step(1);
    EXPECT_EQ(sound->EngineAudioSourceCount(), engine->CurrentSound()->loops.size());
    // A new volume reaches the sound already loaded without a further step.
    engine->SetVolume(0.25f);
    EXPECT_FLOAT_EQ(engine->CurrentSound()->MasterVolume(), 0.25f);
}

} // namespace
