// The ghost car replaying a run in a small world: where it is at each playback time, how it hides
// near the player at the start and fades in, the playback rates of its rubber band, its finish
// estimate at race end and its name shown as typed; and, in a packaged race, the player's stored run
// driven by ghost car 0.
#include "game/GhostCarTestAccess.h"

#include "engine/core/EngineTestWorld.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/SceneFile.h"
#include "engine/core/Transform.h"
#include "engine/io/Resources.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TextMesh.h"
#include "game/RaceFixture.h"
#include "game/flow/GameManager.h"
#include "game/flow/GameRecorder.h"
#include "game/flow/RaceManager.h"
#include "game/racing/RaceTimeManager.h"
#include "game/core/storage/Storage.h"
#include "game/online/RaceGhost.h"
#include "game/racing/MapInfo.h"
#include "game/vehicles/Body.h"
#include "game/vehicles/PlayerCar.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cmath>
#include <memory>
#include <vector>

namespace {

using Engine::Vector3;
using Game::DynamicSpeedConfig;
using Game::GameManager;
using Game::GhostCar;
using Game::RaceGhost;
using Game::RaceTimeManager;
using Game::RecordEntry;
using Access = Game::GhostCarTestAccess;

// A coarse step keeps the tests short; Run(1.3f) is 13 frames of it.
constexpr float kFrame = 0.1f;

// A run along +z at `speed` m/s from z = `startZ`, one sample a second for `length` seconds, the car
// turned to drive that way (its nose is its -z axis), with the nitro on from 3 s.
std::shared_ptr<RaceGhost> StraightRun(float startZ, float speed, int length, std::string name = "Rival") {
    // The run has length + 1 samples, so a length of 30 gives times 0 to 30 and the last sample
    // falls exactly on ghost->time.
    auto ghost = std::make_shared<RaceGhost>();
    ghost->user.username = std::move(name);
    ghost->time = static_cast<float>(length);
    std::vector<Game::RecordEntry> records;
    for (int t = 0; t <= length; ++t)
        records.emplace_back(static_cast<float>(t), 0.0f, 0.0f, startZ + speed * static_cast<float>(t), 0.0f, 180.0f,
                             0.0f, false, t >= 3);
    ghost->data = RaceGhost::CreateGhostData(records);
    return ghost;
}

// Here no race manager drives the game: the tests change the state, invoke the GameManager events
// and move the race clock by hand. That lets them put the clock, the playback time and the
// progress marks at chosen values without playing up to them.
class GhostCarWorld : public ::testing::Test {
protected:
    void SetUp() override {
        world = std::make_unique<Engine::Testing::TestWorld>();
        Engine::GameObject* carGo = Engine::GameObject::Create("PlayerCar");
        // A kinematic body is not pulled down by gravity, so the player's place stays fixed for
        // the distance checks.
        carGo->AddComponent<Engine::Rigidbody>()->SetIsKinematic(true);
        player = carGo->AddComponent<Game::PlayerCar>();

        Engine::GameObject* go = Engine::GameObject::Create("Ghost");
        ghost = go->AddComponent<GhostCar>();
        Engine::GameObject* holder = Engine::GameObject::Create("Holder");
        holder->transform()->SetParent(go->transform(), false);
        // The holder is the child that is switched on and off with the ghost; tests read its
        // active flag to tell whether the car is shown.
        ghost->holder = holder;
        Engine::GameObject* name = Engine::GameObject::Create("Name");
        name->transform()->SetParent(go->transform(), false);
        ghost->nameMesh = name->AddComponent<Engine::TextMesh>();
        RaceTimeManager::SetCurrentTime(0.0f);
        world->Step(1, kFrame); // a frame time for the easing steps
    }
    void TearDown() override {
        // The state changes while the world still exists, so objects that react to it are alive;
        // the clock is static and outlives the world, so it is reset last.
        GameManager::ChangeGameState(Game::GameState::Menu);
        world.reset();
        RaceTimeManager::ResetClock();
    }

    // Countdown and start, the player car held where it stands.
    void StartRace() {
        // Each state is set before its event is invoked, so handlers already see the new state.
        GameManager::ChangeGameState(Game::GameState::Countdown);
        GameManager::OnCountdownStart.Invoke();
        GameManager::ChangeGameState(Game::GameState::Gameplay);
        GameManager::OnGameStart.Invoke();
        // The player is switched off only after the start event, so it is still enabled while that
        // event is handled.
        player->SetEnabled(false);
    }
    // Frames of `kFrame` with the race clock moving along.
    void Run(float seconds) {
        // Rounding matters: 1.3f / 0.1f can land just under 13, and a plain cast would then drop a
        // frame.
        const int frames = static_cast<int>(std::lround(seconds / kFrame));
        for (int i = 0; i < frames; ++i) {
            // The clock moves before the step, so the ghost plays the frame at the new time and
            // the two agree when the test compares them.
            RaceTimeManager::SetCurrentTime(RaceTimeManager::CurrentTime() + kFrame);
            world->Step(1, kFrame);
        }
    }

    std::unique_ptr<Engine::Testing::TestWorld> world;
    Game::PlayerCar* player = nullptr;
    GhostCar* ghost = nullptr;
};

TEST_F(GhostCarWorld, ReplaysItsSamplesAtThePlaybackTime) {
    ghost->SetGhost(StraightRun(40.0f, 10.0f, 30));
    StartRace();
    for (int step = 0; step < 5; ++step) {
        // Steps of 1.3 s stop between the one-second samples, so the position has to be
        // interpolated: the first stop lies between the samples at 50 m and 60 m. The last stop,
        // 6.5 s, is well past the 3 s where the nitro flag comes on.
        Run(1.3f);
        const float at = Access::ProgressTime(*ghost);
        EXPECT_NEAR(at, RaceTimeManager::CurrentTime(), 1e-4f) << "rate 1 without a rubber band";
        const Vector3 expected = Game::GameRecorder::GetPathEntry(ghost->records, at).position;
        EXPECT_NEAR(ghost->transform()->position().z, expected.z, 1e-3f);
    }
    EXPECT_NEAR(ghost->Velocity().z, 10.0f, 0.01f);
    EXPECT_TRUE(ghost->NitroInUse()) << "the recorded nitro flag is on from 3 s";
    // The recorded yaw of 180 degrees turns the nose, the -z axis, towards +z, which is also the
    // direction of travel, so there is no slip.
    EXPECT_NEAR(ghost->SignedSlipAngle(), 0.0f, 0.01f) << "moving straight ahead";
}

// The run's nitro flag is on from 3 s to its end: the body's exhaust flame burns with it, as see-through
// as the ghost, and goes out when the replay has played its last sample.
TEST_F(GhostCarWorld, ShowsItsNitroFlameWhileItsRecordedNitroBurns) {
    ghost->SetGhost(StraightRun(40.0f, 10.0f, 10));
    Game::Body* body = ghost->CurrentBody();
    ASSERT_NE(body, nullptr);
    Engine::GameObject* fireObject = Engine::GameObject::Create("ExhaustFire");
    fireObject->transform()->SetParent(body->transform(), false);
    auto* fire = fireObject->AddComponent<Engine::ParticleSystem>();
    // The flame must not start by itself, or isPlaying would not show what the ghost does with it.
    fire->main().playOnAwake = false;
    fire->Stop();
    body->exhaustFire.particles.emplace_back(fire);
    StartRace();
    struct Step {
        float until;
        bool burning;
    } steps[] = {{2.5f, false}, {4.0f, true}, {9.5f, true}, {12.0f, false}};
    // The times are points on the race clock, not durations: 2.5 s is before the flag at 3 s, 4 s
    // and 9.5 s are within the burn, and 12 s is past the last sample at 10 s.
    for (const Step& step : steps) {
        // Only the time still missing is played, which makes the four runs 2.5, 1.5, 5.5 and 2.5 s
        // long.
        Run(step.until - RaceTimeManager::CurrentTime());
        EXPECT_EQ(ghost->NitroInUse(), step.burning) << "at " << step.until << " s";
        EXPECT_EQ(fire->isPlaying(), step.burning) << "at " << step.until << " s";
        if (step.burning) {
            EXPECT_GT(ghost->CurrentFade(), 0.5f);
            EXPECT_NEAR(fire->main().startColor.color.a, ghost->CurrentFade(), 1e-4f) << "as see-through as the car";
        }
    }
}

TEST_F(GhostCarWorld, StaysHiddenNearThePlayerInTheFirstTwoSecondsThenFadesIn) {
    // The run is slow on purpose: after 2 s it has only come from z = 0.5 to z = 1.5, so the ghost
    // is still close by and it is the elapsed time that lets it appear.
    ghost->SetGhost(StraightRun(0.5f, 0.5f, 30));
    StartRace();
    EXPECT_TRUE(ghost->holder->activeSelf()) << "shown at countdown start";
    // Nineteen frames end at 1.9 s, one frame short of the 2 s at which hiding stops.
    for (int i = 0; i < 19; ++i) {
        Run(kFrame);
        // ASSERT stops at the first wrong frame, so a failure names the time at which the ghost
        // came out too early.
        ASSERT_EQ(ghost->CurrentFade(), 0.0f) << "at " << RaceTimeManager::CurrentTime();
        ASSERT_EQ(ghost->transform()->position(), ghost->HidingPos());
    }
    Run(0.8f);
    EXPECT_GT(ghost->CurrentFade(), 0.99f) << "fades in after 2 s whatever the distance";
    EXPECT_NE(ghost->transform()->position(), ghost->HidingPos());
    EXPECT_GT(ghost->nameMesh->color().a, 0.2f);
    EXPECT_LT(ghost->nameMesh->color().a, 0.5f) << "a quarter seen and a little more, 1.5 m from the player";
}

// One setting of the rubber band. The difference of the two marks is the ghost's lead in progress,
// and progressTime less raceTime is its lead in seconds.
struct RateCase {
    const char* what;
    int ghostMark;
    int playerMark;
    float raceTime;
    float progressTime;
    // The playback rate after easing, where 1 is the recorded pace and a smaller number slows the
    // ghost down.
    float expected;
};

// Enough frames of easing for the rate to reach its target.
void Settle(GhostCar& car) {
    // The rate is eased without stepping the world, so the clock, the marks and the playback time
    // stay as the test set them, and the frame time is the one left by the step in SetUp.
    for (int i = 0; i < 2000; ++i) Access::UpdateTimeScale(car);
}

class AutomaticRubberBand : public GhostCarWorld, public ::testing::WithParamInterface<RateCase> {};

TEST_P(AutomaticRubberBand, TargetsItsRateByTheLeadOrLag) {
    const RateCase c = GetParam();
    ghost->SetGhost(StraightRun(40.0f, 10.0f, 30));
    ghost->SetAutoDynamic(true);
    // The marks are written directly and no race is started, so the rate depends on the numbers of
    // the case alone.
    ghost->SetProgressIndex(c.ghostMark);
    player->SetProgressIndex(c.playerMark);
    RaceTimeManager::SetCurrentTime(c.raceTime);
    Access::SetProgressTime(*ghost, c.progressTime);
    Settle(*ghost);
    EXPECT_NEAR(Access::TimeScale(*ghost), c.expected, 1e-4f) << c.what;
}

// A lead in marks slows the ghost down to a floor of 0.4, which four and nine marks share. On
// level marks the time difference decides, as 1 + raceTime - progressTime: 10 - 9.5 gives 1.5 and
// 10 - 10.7 gives 0.3. At 26 s of the 30 s run the marks no longer count and the same sum applies:
// 26 - 26 gives 1.0 and 26 - 25.5 gives 1.5, although the marks differ by four.
INSTANTIATE_TEST_SUITE_P(
    , AutomaticRubberBand,
    ::testing::Values(RateCase{"one ahead", 11, 10, 10, 10, 0.8f}, RateCase{"two ahead", 12, 10, 10, 10, 0.8f * 5 / 6},
                      RateCase{"four ahead", 14, 10, 10, 10, 0.4f}, RateCase{"nine ahead", 19, 10, 10, 10, 0.4f},
                      RateCase{"one behind", 9, 10, 10, 10, 1.2f}, RateCase{"four behind", 6, 10, 10, 10, 2.4f},
                      RateCase{"level, lagging 0.5 s", 10, 10, 10, 9.5f, 1.5f},
                      RateCase{"level, 0.7 s ahead", 10, 10, 10, 10.7f, 0.3f},
                      RateCase{"four ahead in the last 5 s", 14, 10, 26, 26, 1.0f},
                      RateCase{"four behind in the last 5 s", 6, 10, 26, 25.5f, 1.5f}));

TEST_F(GhostCarWorld, SpeedSectionsChooseTheRateByThePartOfTheRunPlayed) {
    ghost->SetGhost(StraightRun(40.0f, 10.0f, 30));
    auto config = std::make_shared<DynamicSpeedConfig>();
    // The first number is the start threshold, a fraction of the run; the third and the fifth are
    // the factors for a ghost ahead and a ghost behind.
    config->sections.emplace_back(0.0f, 0.5f, 0.9f, 1.0f, 1.1f);
    ghost->SetSpeedConfig(config);
    ghost->SetProgressIndex(16);
    player->SetProgressIndex(10);
    Access::SetProgressTime(*ghost, 7.5f); // a quarter of the run
    Settle(*ghost);
    // 7.5 s of 30 s is the fraction 0.25, which lies in the section, so its factor 0.9 for a ghost
    // ahead is halved to 0.45.
    EXPECT_NEAR(Access::TimeScale(*ghost), 0.5f * 0.9f, 1e-4f) << "six ahead: half the section's rate";
    Access::SetProgressTime(*ghost, 0.0f);
    Settle(*ghost);
    EXPECT_NEAR(Access::TimeScale(*ghost), 0.5f, 1e-4f) << "no section starts at 0: rate 1, halved";
    ghost->SetProgressIndex(10);
    Access::SetProgressTime(*ghost, 7.5f);
    Settle(*ghost);
    EXPECT_NEAR(Access::TimeScale(*ghost), 1.0f, 1e-4f) << "beside";
}

TEST_F(GhostCarWorld, WithoutARubberBandItPlaysAtItsFixedRate) {
    ghost->SetGhost(StraightRun(40.0f, 10.0f, 30));
    // Ten marks ahead would bring an automatic rubber band down to 0.4, so this lead shows that
    // the marks have no say here.
    ghost->SetProgressIndex(20);
    player->SetProgressIndex(10);
    // A fixed speed of 0 stands for none set, and the run then plays at rate 1; any other value
    // here is the rate itself.
    for (const auto& [speed, expected] : std::vector<std::pair<float, float>>{{0.0f, 1.0f}, {1.3f, 1.3f}}) {
        ghost->SetConstantSpeed(speed);
        // The rate starts away from both targets, so the check cannot pass on a value left from
        // the pass before.
        Access::SetTimeScale(*ghost, 0.1f);
        Settle(*ghost);
        // The comparison is exact: easing has to arrive at the target, not just come near it.
        EXPECT_EQ(Access::TimeScale(*ghost), expected);
    }
    // The last pass of the loop left the fixed speed at 1.3, and that alone makes the ghost count
    // as dynamic.
    EXPECT_TRUE(ghost->Dynamic());
    ghost->SetConstantSpeed(0.0f);
    EXPECT_FALSE(ghost->Dynamic());
}

TEST_F(GhostCarWorld, AnUnfinishedGhostAtRaceEndGetsTheRaceTimePlusTheRestOfItsRun) {
    ghost->SetGhost(StraightRun(40.0f, 10.0f, 30));
    ghost->SetAutoDynamic(true);
    StartRace();
    Run(1.0f);
    // The clock and the playback are set apart with no step in between, so the event finds exactly
    // these values.
    RaceTimeManager::SetCurrentTime(20.0f);
    Access::SetProgressTime(*ghost, 18.0f);
    GameManager::OnRaceEnd.Invoke();
    // The ghost has 30 - 18 = 12 s left to play when the clock shows 20 s, so its estimate is 32
    // s.
    EXPECT_NEAR(ghost->RaceTime(), 20.0f + 30.0f - 18.0f, 1e-4f);

    // Nothing here calls SetAutoDynamic(false): setting a run anew and starting a countdown have
    // to leave the rubber band off and drop the estimate of 32 s.
    ghost->SetGhost(StraightRun(40.0f, 10.0f, 30));
    GameManager::OnCountdownStart.Invoke();
    GameManager::OnRaceEnd.Invoke();
    EXPECT_EQ(ghost->RaceTime(), 30.0f) << "without a rubber band the recorded time stays";
}

TEST_F(GhostCarWorld, ANameFromOutsideShowsAsTyped) {
    // The name looks like rich-text markup, and its tags must stay in the text as plain
    // characters.
    ghost->SetGhost(StraightRun(40.0f, 10.0f, 30, "<color=red>X</color>"));
    EXPECT_EQ(ghost->nameMesh->text(), "<color=red>X</color>");
}

TEST_F(GhostCarWorld, ClearingTheRunHidesTheCarAndLeavesTheActiveCars) {
    ghost->SetGhost(StraightRun(40.0f, 10.0f, 30));
    EXPECT_EQ(GhostCar::GetInstance(ghost->transform()), ghost);
    // A null run is valid input and means no ghost: the car stays as an object but is hidden,
    // loses its records and is no longer listed as active.
    ghost->SetGhost(nullptr);
    EXPECT_TRUE(GhostCar::ActiveCars().empty());
    EXPECT_FALSE(ghost->holder->activeSelf());
    EXPECT_TRUE(ghost->records.empty());
}

TEST(DynamicSpeedConfig, SectionsStartStrictlyAfterTheirThresholdAndScaleByDifficulty) {
    DynamicSpeedConfig config;
    config.sections.emplace_back(0.0f, 0.5f, 0.9f, 1.0f, 1.2f);
    config.sections.emplace_back(0.5f, 1.0f, 0.7f, 0.8f, 1.4f);
    // No section starts below 0, so the defaults apply, with a factor of 1.
    EXPECT_EQ(config.GetParams(0.0f).aheadSpeedFactor, 1.0f);
    // At exactly 0.5 the first section still holds, because the second needs a fraction above its
    // threshold; 0.51 is the first value tried that falls in it.
    EXPECT_EQ(config.GetParams(0.5f).aheadSpeedFactor, 0.9f);
    EXPECT_EQ(config.GetParams(0.51f).aheadSpeedFactor, 0.7f);
    const DynamicSpeedConfig scaled = config.ScaleDifficulty(0.9f);
    // Scaling multiplies the factor, 1.4 * 0.9 = 1.26, but leaves the threshold where it was, and
    // the defaults below the first section stay at 1.
    EXPECT_FLOAT_EQ(scaled.GetParams(0.7f).behindSpeedFactor, 1.4f * 0.9f);
    EXPECT_EQ(scaled.GetParams(0.7f).startThreshold, 0.5f);
    EXPECT_EQ(scaled.GetParams(0.0f).besideSpeedFactor, 1.0f);
}

// ---- in a packaged race ---------------------------------------------------------------------------

TEST(GhostCarInARace, GetInstanceGrowsThePoolToTheIndexAskedFor) {
    Game::Testing::RaceFixture race;
    race.Manager()->ghostCar = Engine::Resources::Load<Engine::Prefab>("Prefabs/GhostCar");
    ASSERT_TRUE(race.Manager()->ghostCar);
    GhostCar* car = GhostCar::GetInstance(5);
    ASSERT_NE(car, nullptr);
    // Asking for index 5 has to create cars 0 to 5, six in all; asking for index 0 afterwards
    // finds one of them and adds none.
    ASSERT_EQ(GhostCar::PoolCars().size(), 6u);
    EXPECT_EQ(GhostCar::PoolCars()[5], car);
    EXPECT_EQ(GhostCar::GetInstance(5), car) << "the same car each time";
    EXPECT_NE(GhostCar::GetInstance(0), car);
    EXPECT_EQ(GhostCar::PoolCars().size(), 6u);
}

TEST(GhostCarInARace, ARaceWithoutAModeRacesThePlayersStoredRun) {
    Game::Testing::RaceFixture race;
    race.Manager()->ghostCar = Engine::Resources::Load<Engine::Prefab>("Prefabs/GhostCar");
    // A first race finds no stored run; then a run along the road ahead of the start is stored.
    ASSERT_TRUE(race.Start(0));
    // This also shows that the store is empty at first, so the ghost in the second race can only
    // come from the run saved below.
    EXPECT_TRUE(GhostCar::ActiveCars().empty());
    const Vector3 start = race.Car()->transform()->position();
    const Engine::Quaternion facing = race.Car()->transform()->rotation();
    const Vector3 road = facing * Vector3{0.0f, 0.0f, -1.0f}; // the car's nose is its -z axis
    // The first race is over before the run is stored, because the stored run is meant for the
    // next start.
    race.Manager()->GameOver();
    race.StepFrames(5);
    auto run = std::make_shared<RaceGhost>();
    run->time = 40.0f;
    const Vector3 euler = facing.eulerAngles();
    std::vector<Game::RecordEntry> records;
    for (int t = 0; t <= 40; ++t) {
        // The run starts 8 m ahead of the player and goes on at 12 m/s, so after 3 s it is 8 + 36
        // = 44 m down the road.
        const Vector3 p = start + road * (8.0f + 12.0f * static_cast<float>(t));
        records.emplace_back(static_cast<float>(t), p.x, p.y, p.z, euler.x, euler.y, euler.z, false, false);
    }
    run->data = RaceGhost::CreateGhostData(records);
    // The key has to be made of the same mode, rule and two zeros as the race started next, or
    // that race would not find the run.
    RaceGhost::RaceGhosts()[RaceGhost::GetGhostKey(Game::GameMode::None, Game::GameRule::Standard, 0, 0)] = run;
    RaceGhost::RaceGhostsProperty()->Save();

    ASSERT_TRUE(race.Start(0));
    ASSERT_EQ(GhostCar::ActiveCars().size(), 1u);
    GhostCar* ghost = GhostCar::ActiveCars()[0];
    EXPECT_EQ(ghost, GhostCar::GetInstance(0));
    // One sample a second from 0 to 40, both ends included, makes 41.
    EXPECT_EQ(ghost->records.size(), 41u);
    ASSERT_NE(Game::RaceManager::GetMapInfo(), nullptr);
    EXPECT_EQ(Game::RaceManager::GetMapInfo()->rankedCars.size(), 2u) << "the ghost is ranked beside the player";
    // The ghost begins near the player, so it needs some seconds of racing to come out of hiding
    // and fade in.
    race.StepFrames(180);
    EXPECT_GT(ghost->CurrentFade(), 0.9f);
    EXPECT_TRUE(ghost->holder->activeInHierarchy());
    const float at = RaceTimeManager::CurrentTime();
    const Vector3 expected = Game::GameRecorder::GetPathEntry(ghost->records, at).position;
    // Half a metre allows for a few frames between the clock and the pose: at 12 m/s a frame of
    // 1/60 s covers 0.2 m.
    EXPECT_LT(Vector3::Distance(ghost->transform()->position(), expected), 0.5f);
}

} // namespace
