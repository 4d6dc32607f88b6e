// The nitro: the start judged by the countdown and the race clock, the gauge needed to fire, the speed
// bonuses, the burn's length, the gauge's filling and what a jump leaves in it, the Space key.
#include "game/PlayerCarRulesAccess.h"

#include "engine/core/EngineTestWorld.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/Rigidbody.h"
#include "game/flow/GameManager.h"
#include "game/core/RaceEvent.h"
#include "game/core/RaceEventManager.h"
#include "game/racing/RaceTimeManager.h"
#include "game/race/controls/GameControls.h"
#include "game/race/hud/CountDown.h"
#include "game/racing/Booster.h"
#include "game/vehicles/NitroManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

namespace {

using Game::GameManager;
using Game::GameState;
using Game::NitroManager;
using Game::PlayerCar;
using Game::RaceEvent;
using Game::RaceEventManager;
using Access = Game::PlayerCarRulesAccess;
using Type = RaceEvent::Type;
using State = RaceEvent::State;

// The cases build their expected speeds and times from these two constants, so changing one
// changes both sides of the check.
constexpr float kLaunchSpeed = 20.0f;
constexpr float kNitroDuration = 2.0f;

// Most of the nitro's state is static and would leak from one test to the next, so the fixture
// resets it both before and after each test. Every race event that is sent ends up in `events`,
// where Count looks it up, and the player car gets fixed performance numbers.
class Nitro : public ::testing::Test {
protected:
    void SetUp() override {
        world = std::make_unique<Engine::Testing::TestWorld>();
        Engine::Time::SetFixedDeltaTime(0.02f);
        NitroManager::ResetState();
        Game::Booster::ResetState();
        RaceEventManager::ResetStatus();
        GameManager::SetFeatureEnabled(Game::GameFeature::Nitro, true);
        GameManager::ChangeGameState(GameState::Gameplay);
        // Five seconds is well past the first moments of a race, so a test that fires without
        // setting the clock gets no start bonus mixed into its speed.
        Game::RaceTimeManager::SetCurrentTime(5.0f);
        // The listener is attached before the car and the nitro exist, so events they send while
        // being set up are caught too.
        received = RaceEventManager::OnRaceEvent +=
            [this](const std::shared_ptr<RaceEvent>& e) { events.emplace_back(e->type, e->state); };

        Engine::GameObject* go = Engine::GameObject::Create("PlayerCar");
        go->AddComponent<Engine::Rigidbody>();
        car = go->AddComponent<PlayerCar>();
        Game::PerfParams perf;
        perf.straight = {1.0f, 150.0f};
        perf.drift = {0.5f, 120.0f};
        perf.launchSpeed = kLaunchSpeed;
        perf.nitroDuration = kNitroDuration;
        Access::SetPerf(*car, perf);
        nitro = Engine::GameObject::Create("Nitro")->AddComponent<NitroManager>();
    }
    void TearDown() override {
        // The handler captures the fixture while the event is static, so it has to be removed
        // before the fixture is gone.
        RaceEventManager::OnRaceEvent -= received;
        Game::CountDown::Instance()->StopCountdown();
        GameManager::SetSkipCountdown(false);
        GameManager::SetFeatureEnabled(Game::GameFeature::Nitro, false);
        GameManager::ChangeGameState(GameState::Menu);
        // The world goes first and the static state is reset after it, so whatever the components
        // change while being destroyed is wiped as well.
        world.reset();
        NitroManager::ResetState();
        Game::Booster::ResetState();
        RaceEventManager::ResetStatus();
        Game::RaceTimeManager::SetCurrentTime(0.0f);
    }

    // The race has started for the nitro; the car stays as the test sets it.
    void StartRace() {
        // The start event is sent while the car is still enabled; only then is it switched off, so
        // that its own update does not alter the speed or slip a test sets.
        GameManager::OnGameStart.Invoke();
        car->SetEnabled(false);
    }
    // A countdown running for `seconds` of game time.
    void CountdownFor(float seconds) {
        GameManager::ChangeGameState(GameState::Countdown);
        Game::CountDown::Instance()->StartCountdown({}, {});
        // Adding 0.5 rounds to the nearest whole frame at 60 a second, so 3 s are 180 steps.
        world->Step(static_cast<int>(seconds * 60.0f + 0.5f));
    }
    int Count(Type type, State state = State::Complete) const {
        // The state has to match as well: start judgements are counted as Complete, which is the
        // default, while a burn is told by its Start, Progress and End events.
        return static_cast<int>(std::count(events.begin(), events.end(), std::pair{type, state}));
    }

    std::unique_ptr<Engine::Testing::TestWorld> world;
    PlayerCar* car = nullptr;
    NitroManager* nitro = nullptr;
    std::vector<std::pair<Type, State>> events;
    Engine::Event<const std::shared_ptr<RaceEvent>&>::Handler received;
};

// ---- the start ----

TEST_F(Nitro, PressedMoreThanASecondBeforeTheStartItDoesNothing) {
    // The gauge is full, so only the moment of the press can be what keeps the nitro from firing.
    NitroManager::SetCollectedAmount(1.0f);
    CountdownFor(2.0f); // 1.5 s left
    NitroManager::Use();
    EXPECT_FALSE(NitroManager::EarlyStart());
    EXPECT_EQ(Count(Type::EarlyStart), 0);
    EXPECT_FALSE(NitroManager::InUse());
    EXPECT_FALSE(Game::GameControls::StartButtonHidden());
}

TEST_F(Nitro, PressedInTheLastSecondItMarksOneEarlyStartAndLaunchesAtTheStart) {
    NitroManager::SetCollectedAmount(0.5f);
    CountdownFor(3.0f); // 0.5 s left
    NitroManager::Use();
    EXPECT_TRUE(NitroManager::EarlyStart());
    EXPECT_TRUE(Game::GameControls::StartButtonHidden());
    // The second press comes in the same countdown and must add no second event.
    NitroManager::Use();
    EXPECT_EQ(Count(Type::EarlyStart), 1) << "later presses in that countdown do nothing";
    EXPECT_FALSE(NitroManager::InUse()) << "nothing burns before the start";

    // SetUp left the clock at 5 s, so it is set back to 0 before the start event; the early press
    // is turned into a launch while that event is handled.
    GameManager::ChangeGameState(GameState::Gameplay);
    Game::RaceTimeManager::SetCurrentTime(0.0f);
    StartRace();
    EXPECT_TRUE(NitroManager::InUse());
    EXPECT_EQ(NitroManager::UseCount, 1);
    EXPECT_FLOAT_EQ(car->CurrentSpeed(), kLaunchSpeed) << "the launch speed, without the perfect-start bonus";
    // The clock stands at 0, where a first press would count as perfect, but the early start
    // already decides the launch and gives neither of the other two events.
    EXPECT_EQ(Count(Type::PerfectStart), 0);
    EXPECT_EQ(Count(Type::LateStart), 0);
}

TEST_F(Nitro, ASkippedCountdownKnowsNoEarlyStart) {
    // The countdown is as long as in the test before, where the press did count, so the flag alone
    // makes the difference.
    GameManager::SetSkipCountdown(true);
    CountdownFor(3.0f);
    NitroManager::Use();
    EXPECT_FALSE(NitroManager::EarlyStart());
}

// A first or later press at one moment of the race. The bonus is the speed the car should have
// afterwards, as it stands still before.
struct LaunchCase {
    float raceTime;
    int usesBefore;
    float bonus;
    Type event; // Race: none of the start events
};

class Launch : public Nitro, public ::testing::WithParamInterface<LaunchCase> {};

TEST_P(Launch, TheFirstUseInTheFirstMomentsIsAPerfectOrALateStart) {
    const LaunchCase& c = GetParam();
    Game::RaceTimeManager::SetCurrentTime(c.raceTime);
    // The count is written directly to pretend that the nitro was already used in this race.
    NitroManager::UseCount = c.usesBefore;
    NitroManager::SetCollectedAmount(0.5f);
    NitroManager::Use();
    ASSERT_TRUE(NitroManager::InUse());
    EXPECT_FLOAT_EQ(car->CurrentSpeed(), c.bonus);
    // With Type::Race as the expected event neither type matches, so both counts have to be 0.
    for (Type type : {Type::PerfectStart, Type::LateStart})
        EXPECT_EQ(Count(type), type == c.event ? 1 : 0) << static_cast<int>(type);
    // A start launch hides the start button; an ordinary burn leaves it alone.
    EXPECT_EQ(Game::GameControls::StartButtonHidden(), c.event != Type::Race);
}

// At 0.3 s the start is still perfect and gives 20 + 30 = 50; at 0.5 s it is late and gives the
// launch speed of 20 alone; at 0.7 s it is an ordinary burn with no gain at once. A second use
// gets nothing even at 0.2 s.
INSTANTIATE_TEST_SUITE_P(, Launch,
                         ::testing::Values(LaunchCase{0.2f, 0, kLaunchSpeed + 30.0f, Type::PerfectStart},
                                           LaunchCase{0.3f, 0, kLaunchSpeed + 30.0f, Type::PerfectStart},
                                           LaunchCase{0.5f, 0, kLaunchSpeed, Type::LateStart},
                                           LaunchCase{0.7f, 0, 0.0f, Type::Race},
                                           LaunchCase{0.2f, 1, 0.0f, Type::Race}));

struct PromptCase {
    float raceTime;
    int usesBefore;
    bool shown;
};

class StartPrompt : public Nitro, public ::testing::WithParamInterface<PromptCase> {};

TEST_P(StartPrompt, StaysOnlyWhileALaunchCanStillBeMade) {
    const PromptCase& c = GetParam();
    GameManager::ChangeGameState(GameState::Gameplay);
    Game::RaceTimeManager::SetCurrentTime(c.raceTime);
    NitroManager::ResetState();
    // This comes after ResetState, so that the reset cannot overwrite the count of the case.
    NitroManager::UseCount = c.usesBefore;
    StartRace();
    // Nobody presses anything here: the prompt has to go away through the nitro's own update,
    // which needs a frame to run.
    world->Step(2);
    EXPECT_EQ(Game::GameControls::StartButtonHidden(), !c.shown);
}

// The prompt is still there at 0.5 s and gone at 0.6 s; at 0.2 s it is hidden only because the
// nitro was already used.
INSTANTIATE_TEST_SUITE_P(, StartPrompt,
                         ::testing::Values(PromptCase{0.0f, 0, true}, PromptCase{0.5f, 0, true},
                                           PromptCase{0.6f, 0, false}, PromptCase{30.0f, 0, false},
                                           PromptCase{0.2f, 1, false}));

// ---- firing ----

struct ReadyCase {
    float gauge;
    bool fires;
};

class Ready : public Nitro, public ::testing::WithParamInterface<ReadyCase> {};

TEST_P(Ready, TheGaugeMustReachTheReadyLevel) {
    NitroManager::SetCollectedAmount(GetParam().gauge);
    NitroManager::Use();
    EXPECT_EQ(NitroManager::InUse(), GetParam().fires);
    // A refused press must leave no trace, neither in the count nor as an event.
    EXPECT_EQ(NitroManager::UseCount, GetParam().fires ? 1 : 0);
    EXPECT_EQ(Count(Type::Nitro, State::Start), GetParam().fires ? 1 : 0);
    if (GetParam().fires) {
        // Firing moves the whole gauge into the burn: a gauge of 0.2 becomes 0 collected and 0.2
        // in use. No frame runs in between, so nothing has burned off yet.
        EXPECT_FLOAT_EQ(NitroManager::CollectedAmount(), 0.0f);
        EXPECT_FLOAT_EQ(NitroManager::UsingAmount(), GetParam().gauge);
        EXPECT_FLOAT_EQ(car->BoostingFactor(), 1.0f);
        EXPECT_FLOAT_EQ(NitroManager::CurrentMaxSpeedGrowth(), 30.0f);
    }
}

// The ready level of 0.2 is itself enough to fire; 0.19 is not.
INSTANTIATE_TEST_SUITE_P(, Ready, ::testing::Values(ReadyCase{0.19f, false}, ReadyCase{0.2f, true},
                                                    ReadyCase{1.0f, true}));

TEST_F(Nitro, NothingFiresOutsideTheRaceOrWithTheFeatureOff) {
    NitroManager::SetCollectedAmount(1.0f);
    GameManager::SetFeatureEnabled(Game::GameFeature::Nitro, false);
    NitroManager::Use();
    EXPECT_FALSE(NitroManager::InUse());
    // The feature is switched on again before the state changes, so the second refusal is due to
    // the state alone.
    GameManager::SetFeatureEnabled(Game::GameFeature::Nitro, true);
    GameManager::ChangeGameState(GameState::RaceEnd);
    NitroManager::Use();
    EXPECT_FALSE(NitroManager::InUse());
}

TEST_F(Nitro, AFullGaugeJustAfterLandingGivesTheFullBonusNotBoth) {
    // The car is set down as if it had landed 0.1 s ago, recent enough for the landing to count.
    Access::SetGrounded(*car, true, Engine::Time::time() - 0.1f);
    NitroManager::SetCollectedAmount(1.0f);
    NitroManager::Use();
    EXPECT_EQ(Count(Type::SpeedyLanding), 1);
    EXPECT_EQ(Count(Type::FullNitro), 1);
    // Both events are sent but only the larger bonus is paid: 30, not 30 plus the 10 that a
    // landing gives on its own.
    EXPECT_FLOAT_EQ(car->CurrentSpeed(), 30.0f);
    EXPECT_TRUE(NitroManager::FullInUse());
}

TEST_F(Nitro, APartGaugeJustAfterLandingGivesTheLandingBonus) {
    Access::SetGrounded(*car, true, Engine::Time::time() - 0.1f);
    // A gauge of 0.6 is enough to fire but not full, which leaves the landing bonus as the only
    // one.
    NitroManager::SetCollectedAmount(0.6f);
    NitroManager::Use();
    EXPECT_FLOAT_EQ(car->CurrentSpeed(), 10.0f);
    EXPECT_EQ(Count(Type::FullNitro), 0);
}

TEST_F(Nitro, ANewUseTopsUpARunningBurn) {
    NitroManager::SetCollectedAmount(0.5f);
    NitroManager::Use();
    // The first use emptied the gauge, so it is filled again for the second; with no step in
    // between, the burn is exactly 0.5 + 0.3.
    NitroManager::SetCollectedAmount(0.3f);
    NitroManager::Use();
    EXPECT_FLOAT_EQ(NitroManager::UsingAmount(), 0.8f);
    EXPECT_EQ(NitroManager::UseCount, 2);
}

// ---- the burn ----

struct BurnCase {
    float gauge;
    float seconds;
};

class Burn : public Nitro, public ::testing::WithParamInterface<BurnCase> {};

TEST_P(Burn, AFullGaugeBurnsTheCarsDurationAndAFifthMoreAPartOneItsShare) {
    StartRace();
    NitroManager::SetCollectedAmount(GetParam().gauge);
    NitroManager::Use();
    int frames = 0;
    // The cap on the frames ends the loop if the burn never does, and the time check below then
    // fails.
    while (NitroManager::InUse() && frames < 1000) {
        world->Step();
        ++frames;
    }
    // The burn can only end on a whole frame, so the time may be off by one and a half frames.
    EXPECT_NEAR(frames / 60.0f, GetParam().seconds, 1.5f / 60.0f);
    EXPECT_EQ(Count(Type::Nitro, State::End), 1);
    // One frame may pass without a progress event, as the burn can end in it.
    EXPECT_GE(Count(Type::Nitro, State::Progress), frames - 1);
    EXPECT_FALSE(NitroManager::FullInUse());
    // The car's own boost outlasts the burn a little: it has started to fall after two frames and
    // must be exactly 0 after twelve.
    world->Step(2);
    EXPECT_LT(car->NitroFactor(), 1.0f) << "the car's nitro boost fades";
    world->Step(10);
    EXPECT_EQ(car->NitroFactor(), 0.0f);
}

// A full gauge burns 2 + 0.2 = 2.2 s, about 132 frames; half a gauge burns half the duration, 1 s,
// with no extra time.
INSTANTIATE_TEST_SUITE_P(, Burn, ::testing::Values(BurnCase{1.0f, kNitroDuration + 0.2f},
                                                   BurnCase{0.5f, 0.5f * kNitroDuration}));

TEST_F(Nitro, TheBurnLeftOverFromTheLastRaceIsClearedAtCountdownStart) {
    // The rest of an old burn is written directly, with no use before it.
    NitroManager::SetUsingAmount(0.6f);
    GameManager::OnCountdownStart.Invoke();
    EXPECT_FLOAT_EQ(NitroManager::UsingAmount(), 0.0f);
    EXPECT_FLOAT_EQ(NitroManager::CollectedAmount(), 0.5f) << "the start amount";
    EXPECT_EQ(NitroManager::UseCount, 0);
    GameManager::ChangeGameState(GameState::Gameplay);
    NitroManager::Use();
    // If the old 0.6 were still there, this use would top it up to 1.1.
    EXPECT_FLOAT_EQ(NitroManager::UsingAmount(), 0.5f) << "the first burn is the gauge alone";
}

TEST_F(Nitro, ACarResetAndGameOverStopTheBurn) {
    NitroManager::SetCollectedAmount(0.5f);
    NitroManager::Use();
    PlayerCar::OnReset.Invoke();
    EXPECT_FALSE(NitroManager::InUse());
    NitroManager::SetCollectedAmount(0.5f);
    NitroManager::Use();
    GameManager::OnGameOver.Invoke();
    EXPECT_FALSE(NitroManager::InUse());
    // The reset and the end of the game each close the burn with an end event of its own.
    EXPECT_EQ(Count(Type::Nitro, State::End), 2);
}

// ---- filling ----

struct FillCase {
    bool drifting;
    bool countering;
    bool speedy;
    float perSecond;
};

class Fill : public Nitro, public ::testing::WithParamInterface<FillCase> {};

TEST_P(Fill, TheGaugeFillsByTheSlipOrAtTheLeastRate) {
    const FillCase& c = GetParam();
    StartRace();
    // The counter boost is started during a slip, and only afterwards is the slip of the case set,
    // because this setup uses the car's slip as well.
    if (c.countering) {
        Access::SetSlipping(*car, true, false);
        car->StartBoosting(true, 1.5f);
    }
    // A slip angle of 45 degrees is set in all cases, also without a drift, where it must not
    // raise the rate.
    Access::SetSlipping(*car, c.drifting, false, 45.0f, c.speedy);
    car->SetSpeed(100.0f);
    NitroManager::SetCollectedAmount(0.0f);
    world->Step(30);
    // Thirty frames are half a second, hence the factor 0.5.
    EXPECT_NEAR(NitroManager::CollectedAmount(), c.perSecond * 0.5f, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(, Fill,
                         ::testing::Values(FillCase{false, false, false, 0.05f},
                                           FillCase{true, false, false, 1.0f * 0.5f * 0.6f},
                                           FillCase{true, false, true, 1.0f * 0.5f * 0.6f * 1.8f},
                                           FillCase{true, true, false, 0.05f}));

TEST_F(Nitro, ACrashingCarFillsNothing) {
    StartRace();
    Access::SetCrashing(*car, true);
    // The gauge starts part full, so both filling and draining would show.
    NitroManager::SetCollectedAmount(0.3f);
    world->Step(30);
    EXPECT_FLOAT_EQ(NitroManager::CollectedAmount(), 0.3f);
}

// A finished jump: the gauge before it, its length in seconds, whether it was speedy, and the
// gauge it should leave.
struct JumpCase {
    float gauge;
    float duration;
    bool speedy;
    float after;
};

class Jump : public Nitro, public ::testing::WithParamInterface<JumpCase> {};

TEST_P(Jump, EveryFinishedJumpLeavesTheNitroReady) {
    const JumpCase& c = GetParam();
    NitroManager::SetCollectedAmount(c.gauge);
    if (c.speedy) {
        Access::SetInAir(*car, true);
        car->StartBoosting(false, 3.0f); // a boost in the air makes the jump speedy
    }
    // The end of the jump is sent by hand as an event, so no car has to fly and the duration is
    // exact.
    auto jump = std::make_shared<RaceEvent>(Type::Jump, State::End);
    jump->duration = c.duration;
    RaceEventManager::OnRaceEvent.Invoke(jump);
    EXPECT_NEAR(NitroManager::CollectedAmount(), c.after, 1e-5f);
}

// A jump adds 0.35 for each second. A jump of 0.1 s adds only 0.035, so the gauge is raised to the
// ready level of 0.2. One second takes 0.3 to 0.65, or to 0.93 with the speedy factor 1.8. Two
// seconds on 0.9 would make 1.6 and stop at 1.
INSTANTIATE_TEST_SUITE_P(, Jump,
                         ::testing::Values(JumpCase{0.0f, 0.1f, false, 0.2f}, JumpCase{0.3f, 1.0f, false, 0.65f},
                                           JumpCase{0.3f, 1.0f, true, 0.3f + 0.35f * 1.8f},
                                           JumpCase{0.9f, 2.0f, false, 1.0f}));

TEST_F(Nitro, AddAndAddByPercentageKeepTheGaugeWithinItsRange) {
    NitroManager::Add(-0.3f);
    EXPECT_FLOAT_EQ(NitroManager::CollectedAmount(), 0.0f);
    NitroManager::Add(0.7f);
    // This goes over the top and has to stop at 1; if the gauge were left any higher, the cut of a
    // quarter would not land on 0.75.
    NitroManager::AddByPercentage(0.5f);
    EXPECT_TRUE(NitroManager::Full());
    NitroManager::AddByPercentage(-0.25f);
    EXPECT_FLOAT_EQ(NitroManager::CollectedAmount(), 0.75f);
}

TEST_F(Nitro, TheSpaceKeyFiresIt) {
    NitroManager::SetCollectedAmount(0.5f);
    auto& input = world->Extension<Engine::InputSystem>();
    // Key down and key up are queued for separate frames, so the press is seen as held for one
    // frame; a use count of 1 shows that the release does not fire again.
    input.Enqueue(Engine::InputEvent::Key(Engine::InputEventType::KeyDown, Engine::KeyCode::Space));
    world->Step();
    input.Enqueue(Engine::InputEvent::Key(Engine::InputEventType::KeyUp, Engine::KeyCode::Space));
    world->Step();
    EXPECT_TRUE(NitroManager::InUse());
    EXPECT_EQ(NitroManager::UseCount, 1);
}

TEST_F(Nitro, WithoutANitroInTheSceneTheButtonDoesNothing) {
    // The object is destroyed at once and not at the end of the frame, so the instance is already
    // null on the next line.
    Engine::Object::DestroyImmediate(nitro->gameObject());
    ASSERT_EQ(NitroManager::Instance(), nullptr);
    // The static gauge can be filled without a component, so a full gauge is there and still
    // nothing may fire.
    NitroManager::SetCollectedAmount(1.0f);
    NitroManager::Use();
    EXPECT_FALSE(NitroManager::InUse());
}

} // namespace
