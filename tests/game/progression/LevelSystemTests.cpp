// Licence levels through the real race flow: goals judged from race events, checkpoints and the race's
// start and end; relayed goals; what a level race pays and saves; the licence chapters and grants.
#include "game/core/RaceFlowTestSupport.h"

#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "game/core/RaceEvent.h"
#include "game/core/RaceEventManager.h"
#include "game/core/ReplayState.h"
#include "game/progression/BoxSystem.h"
#include "game/progression/ExpSystem.h"
#include "game/progression/LevelSystem.h"
#include "game/progression/LicenseSystem.h"
#include "game/progression/ShopSystem.h"
#include "game/racing/Checkpoint.h"
#include "game/racing/RaceTimeManager.h"
#include "game/vehicles/PlayerCar.h"
#include "engine/core/LogCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using Game::GameState;
using Game::GoalState;
using Game::GoalType;
using Game::LevelSystem;
using Game::LicenseSystem;
using Game::ShopSystem;
using Event = Game::RaceEvent;

// Coins default to 0, so a goal built without them pays nothing when it is reached.
LevelSystem::Goal G(GoalType type, float target, int coins = 0) {
    LevelSystem::Goal goal;
    goal.type = type;
    goal.target = target;
    goal.coins = coins;
    return goal;
}

// The number of goals is not checked here. Licence levels need three, and
// LevelsThatCannotBeRacedAreLeftOutAndNamed uses this helper to build one with two.
LevelSystem::Level MakeLevel(int id, int chapter, std::vector<LevelSystem::Goal> goals) {
    LevelSystem::Level level;
    level.id = id;
    level.chapter = chapter;
    level.goals = std::move(goals);
    return level;
}

// Races levels on the test world with a small licence configuration, and counts what the static
// level and goal events raise. Those events and the active configuration outlive a test, so
// TearDown has to undo what SetUp installs.
class LevelRaces : public RaceFlowTesting::RaceFlow {
protected:
    void SetUp() override {
        RaceFlow::SetUp();
        CreateGame();
        // Level 0 is the one with coins: 50, 30 and 70 for its goals in order. Levels 0 and 1
        // share chapter 0 and level 2 sits in chapter 2, which leaves chapter 1 as the gap that
        // the chapter tests look at.
        Configure({MakeLevel(0, 0, {G(GoalType::FinishRace, 1, 50), G(GoalType::NoReset, 1, 30),
                                    G(GoalType::JumpsCount, 2, 70)}),
                   MakeLevel(1, 0, {G(GoalType::FinishRace, 1), G(GoalType::NoReset, 1), G(GoalType::BeatGhost, 1)}),
                   MakeLevel(2, 2, {G(GoalType::FinishRace, 1), G(GoalType::NoReset, 1), G(GoalType::BeatGhost, 1)})});
        // The handlers are kept as members because TearDown has to hand the same objects to
        // Remove.
        endHandler = [this] { ++levelEnds; };
        LevelSystem::OnLevelEnd.Add(endHandler);
        // Copies the index and type out of the event, so nothing in `updates` points into a level
        // that may be gone when a test reads it.
        updateHandler = [this](int index, const LevelSystem::Goal& goal) { updates.emplace_back(index, goal.type); };
        Game::LevelGoals::OnGoalUpdate.Add(updateHandler);
    }
    void TearDown() override {
        // Both lambdas capture this fixture. Left in the static events they would be called on a
        // destroyed object in the next test.
        Game::LevelGoals::OnGoalUpdate.Remove(updateHandler);
        LevelSystem::OnLevelEnd.Remove(endHandler);
        LevelSystem::DetachEvents();
        LevelSystem::SetCurrentLevel(nullptr);
        LevelSystem::SetSummaryData(nullptr);
        Game::ReplayState::SetPlayback(false);
        // A fresh configuration goes in before the two Init calls, so that they set up again from
        // it and not from the levels of this test.
        Game::DefaultGameConfiguration::SetActive(std::make_shared<Game::DefaultGameConfiguration>());
        LicenseSystem::Init();
        ShopSystem::Init();
        RaceFlow::TearDown();
    }

    static void Configure(std::vector<LevelSystem::Level> levels) {
        // Works on a copy of the active configuration: the sections not assigned below keep their
        // values, and the active object itself stays untouched.
        auto config = std::make_shared<Game::DefaultGameConfiguration>(Game::DefaultGameConfiguration::Active());
        config->expLevels = {{0, {}, {}}, {1000, {}, {}}};
        config->levelSystem.rewardExps = 10;
        config->licenseSystem.levels = std::move(levels);
        Game::DefaultGameConfiguration::SetActive(config);
        // Both systems read the active configuration in Init, so SetActive has to come first.
        // Leaving out faulty levels and logging them happens here too.
        ShopSystem::Init();
        LicenseSystem::Init();
    }
    // A level of its own on the test map, raced to gameplay.
    void Race(std::vector<LevelSystem::Goal> goals, bool relay) {
        // Id 9 is none of the licence levels that SetUp configures (0 to 2). The level is new on
        // each call, so goal states do not carry over when a test races in a loop.
        auto level = std::make_shared<LevelSystem::Level>(MakeLevel(9, 0, std::move(goals)));
        RaceLevel(level, relay);
    }
    // Starts the level in licence mode and steps the world until it reaches `until`. A test whose
    // level fails before gameplay has to pass RaceEnd. A failed ASSERT_TRUE in here returns from
    // this helper alone; the calling test goes on.
    void RaceLevel(std::shared_ptr<LevelSystem::Level> level, bool relay, GameState until = GameState::Gameplay) {
        // The scene's event manager zeroes the statistics at each countdown; the test world has none.
        Game::RaceEventManager::ResetStatus();
        ASSERT_TRUE(LevelSystem::StartLevel(Game::GameMode::License, std::move(level), nullptr, relay));
        ASSERT_TRUE(StepUntil(until));
        // Drops what was raised while loading and starting, so a test sees just the updates of its
        // own events.
        updates.clear();
    }
    // Counts 60 steps to the second and adds one, so that a cut-off fraction cannot leave the time
    // short: 0.4 seconds are 24 + 1 = 25 steps.
    void StepSeconds(double seconds) { world->Step(static_cast<int>(seconds * 60.0) + 1); }
    // Wins the race and steps to the menu, but leaves the result open. Goals and summary can be
    // read until Confirm is called.
    void Finish() {
        manager->WinRace();
        ASSERT_TRUE(StepUntil(GameState::Menu));
    }
    // Leaves the result screen, which clears the current level. GoalAt must not be called after
    // this, and a test that races again calls it first.
    void Confirm() { manager->PostGameOver(); }
    // A drift that lasts `seconds`.
    void Drift(double seconds) {
        Game::RaceEventManager::Trigger(Event::Type::Drift, Event::State::Start);
        // The length of a drift is the world time between its two events. The drift goals of these
        // tests count one of 0.6 seconds and ignore one of 0.3.
        StepSeconds(seconds);
        Game::RaceEventManager::Trigger(Event::Type::Drift, Event::State::End);
    }
    // The start event is enough to count a jump; no end event has to follow.
    static void Jump() { Game::RaceEventManager::Trigger(Event::Type::Jump, Event::State::Start); }
    // Needs a current level, so it works from RaceLevel up to Confirm. The index is not checked.
    static const LevelSystem::Goal& GoalAt(int index) {
        return LevelSystem::CurrentLevel()->goals[static_cast<std::size_t>(index)];
    }

    int levelEnds = 0;
    // Goal index and type for each update, in the order they were raised since the race began.
    std::vector<std::pair<int, GoalType>> updates;
    Engine::Event<>::Handler endHandler;
    Engine::Event<int, const LevelSystem::Goal&>::Handler updateHandler;
};

// ---- judging -------------------------------------------------------------------------------------------

TEST_F(LevelRaces, ACarTypeGoalForAnotherClassFailsAtTheStartAndEndsTheRaceHalfASecondLater) {
    // The goal asks for class 2 and the test car is of class 0, so goal 0 fails before gameplay is
    // reached. That is why the race is stepped to RaceEnd and not to the default state.
    auto level = std::make_shared<LevelSystem::Level>(
        MakeLevel(9, 0, {G(GoalType::CarType, 2), G(GoalType::FinishRace, 1), G(GoalType::NoReset, 1)}));
    RaceLevel(level, true, GameState::RaceEnd);
    EXPECT_EQ(GoalAt(0).State, GoalState::Failed);
    EXPECT_EQ(GoalAt(0).Value, 0.0f) << "the car of the test is of class 0";
    // 25 steps are about 0.42 seconds, just short of the half second. The 13 steps of the next
    // wait bring it to 38, about 0.63 seconds, and past it.
    StepSeconds(0.4);
    EXPECT_EQ(manager->CurrentState(), GameState::RaceEnd);
    StepSeconds(0.2);
    EXPECT_EQ(manager->CurrentState(), GameState::Menu);
    ASSERT_TRUE(LevelSystem::SummaryData());
    EXPECT_EQ(LevelSystem::SummaryData()->result, Game::GameResult::Lose);
}

TEST_F(LevelRaces, ARaceTimeGoalSetsTheLimitAndIsJudgedAtTheEnd) {
    // A time equal to the target is already too late: with a target of 60, 59.2 succeeds and 60.0
    // fails. The value is the race time in both cases.
    struct Case {
        float at;
        GoalState state;
        float value;
    } cases[] = {{59.2f, GoalState::Succeeded, 59.2f}, {60.0f, GoalState::Failed, 60.0f}};
    for (const Case& c : cases) {
        Race({G(GoalType::RaceTime, 60), G(GoalType::NoReset, 1), G(GoalType::CrashesCount, 3)}, false);
        EXPECT_EQ(Game::RaceTimeManager::TimeLimit(), 60.0f);
        // Sets the clock by hand so that the end falls exactly on the boundary, without stepping
        // through a minute of race.
        Game::RaceTimeManager::SetCurrentTime(c.at);
        // The goal is judged inside this call, so its state can be checked before the world steps
        // on to the menu.
        manager->EndRace(false, 0.0f, Game::CameraType::Static);
        EXPECT_EQ(GoalAt(0).State, c.state) << c.at;
        EXPECT_FLOAT_EQ(GoalAt(0).Value, c.value) << c.at;
        ASSERT_TRUE(StepUntil(GameState::Menu));
        Confirm();
    }
}

TEST_F(LevelRaces, ACrashLimitFailsAtTheThirdCrashAndIsMetAtTheEndWithTwo) {
    // The target of 3 is the count that fails the goal, not the last one allowed: three crashes
    // fail it and two still meet it.
    for (int crashes : {3, 2}) {
        Race({G(GoalType::FinishRace, 1), G(GoalType::CrashesCount, 3), G(GoalType::NoReset, 1)}, false);
        for (int i = 0; i < crashes; ++i) Game::RaceEventManager::Trigger(Event::Type::Crash, Event::State::Start);
        // The third crash settles the goal at once. After two it stays idle, because another crash
        // may still come before the race ends.
        EXPECT_EQ(GoalAt(1).State, crashes == 3 ? GoalState::Failed : GoalState::Idle) << crashes;
        EXPECT_EQ(manager->CurrentState(), GameState::Gameplay) << "only goal 0 ends the race";
        Finish();
        EXPECT_EQ(GoalAt(1).State, crashes == 3 ? GoalState::Failed : GoalState::Succeeded) << crashes;
        Confirm();
    }
}

TEST_F(LevelRaces, AMissedCheckpointOfACheckpointLevelEndsTheRaceLostOneAndAHalfSecondsLater) {
    // The checkpoint goal has to be goal 0 here; the next test puts it second and a miss then has
    // no effect.
    Race({G(GoalType::PassCheckpoints, 3), G(GoalType::FinishRace, 1), G(GoalType::NoReset, 1)}, true);
    // The events carry a null checkpoint: the goal counts passes and does not need to know which
    // checkpoint it was.
    Game::Checkpoint::OnPass.Invoke(nullptr);
    EXPECT_EQ(GoalAt(0).Value, 1.0f);
    Game::Checkpoint::OnMiss.Invoke(nullptr);
    EXPECT_EQ(manager->CurrentState(), GameState::RaceEnd);
    // 79 steps have passed after this, while one and a half seconds are 90, so the race end must
    // still be waiting. The menu is due about eleven steps later.
    StepSeconds(1.3);
    EXPECT_EQ(manager->CurrentState(), GameState::RaceEnd);
    ASSERT_TRUE(StepUntil(GameState::Menu, 30));
    EXPECT_EQ(LevelSystem::SummaryData()->result, Game::GameResult::Lose);
}

TEST_F(LevelRaces, AMissedCheckpointMattersOnlyWhenGoalZeroCountsCheckpoints) {
    Race({G(GoalType::FinishRace, 1), G(GoalType::PassCheckpoints, 3), G(GoalType::NoReset, 1)}, true);
    Game::Checkpoint::OnMiss.Invoke(nullptr);
    // Two seconds are longer than the one and a half after which a miss would have ended the race,
    // so a delayed end would show as well.
    StepSeconds(2.0);
    EXPECT_EQ(manager->CurrentState(), GameState::Gameplay);
}

TEST_F(LevelRaces, TheRaceEndJudgesFinishBeatGhostAndNoResetInThatOrder) {
    Race({G(GoalType::NoReset, 1), G(GoalType::BeatGhost, 1), G(GoalType::FinishRace, 1)}, false);
    Finish();
    // The list was emptied when gameplay began, so these three come from the race end. BeatGhost
    // is among them although it fails: a failed goal raises an update too.
    ASSERT_EQ(updates.size(), 3u);
    EXPECT_EQ(updates[0].second, GoalType::FinishRace);
    EXPECT_EQ(updates[1].second, GoalType::BeatGhost);
    EXPECT_EQ(updates[2].second, GoalType::NoReset);
    EXPECT_EQ(GoalAt(1).State, GoalState::Failed) << "no player car: not first";
}

// ---- relayed goals -----------------------------------------------------------------------------------

TEST_F(LevelRaces, RelayedGoalsCountOnlyWhatHappensAfterTheGoalBeforeSucceeded) {
    // Under relay a goal is measured from the success of the one before it, so the jump goal stays
    // closed until three drifts have counted.
    Race({G(GoalType::DriftsCount, 3), G(GoalType::JumpsCount, 2), G(GoalType::FinishRace, 1)}, true);
    Jump();
    Drift(0.6);
    Jump();
    Drift(0.3); // too short to count
    Drift(0.6);
    EXPECT_EQ(GoalAt(1).Value, 0.0f) << "jumps before the drift goal's success do not count";
    // The third drift that counts, after two of 0.6 seconds with a short one of 0.3 between them.
    // It completes goal 0 and opens the jump goal, which ignores the two jumps already made.
    Drift(0.6);
    EXPECT_EQ(GoalAt(0).State, GoalState::Succeeded);
    Jump();
    EXPECT_EQ(GoalAt(1).Value, 1.0f) << "the jump count starts at 0 on the drift goal's success";
    EXPECT_EQ(GoalAt(1).State, GoalState::Idle);
    Jump();
    EXPECT_EQ(GoalAt(1).State, GoalState::Succeeded);
    Finish();
    EXPECT_EQ(GoalAt(2).State, GoalState::Succeeded);
    // Two jumps before the drift goal's success and two after it make four, though the goal itself
    // needed and counted just the last two.
    EXPECT_EQ(Game::RaceEventManager::GetStatus(Event::Type::Jump).times, 4)
        << "the race's statistics still hold every jump for the quests and chapter goals";
    // The statistics include the drift of 0.3 seconds that the goal left out: four drifts against
    // the three it counted.
    EXPECT_EQ(Game::RaceEventManager::GetStatus(Event::Type::Drift).times, 4);
}

TEST_F(LevelRaces, WithoutRelayEveryOpenGoalOfTheTypeIsMeasured) {
    // Two goals of one type with different targets: a single jump meets the first and brings the
    // second to 1 of 2. Without relay the second does not wait for the first.
    Race({G(GoalType::JumpsCount, 1), G(GoalType::JumpsCount, 2), G(GoalType::FinishRace, 1)}, false);
    Jump();
    EXPECT_EQ(GoalAt(0).State, GoalState::Succeeded);
    EXPECT_EQ(GoalAt(1).Value, 1.0f);
    ASSERT_EQ(updates.size(), 2u);
    EXPECT_EQ(updates[0].first, 1) << "from the last goal to the first";
}

TEST_F(LevelRaces, ADriftAngleIsTheLargestTurnWithinTheDriftAndTheTotalAddsOnlyWhatGrewIt) {
    // The drift angle goals read the heading of the player car, so this test needs a real one with
    // a body.
    Engine::GameObject* go = Engine::GameObject::Create("PlayerCar");
    go->AddComponent<Engine::Rigidbody>();
    go->AddComponent<Game::PlayerCar>();
    world->Step();
    Race({G(GoalType::DriftAngle, 90), G(GoalType::TotalDriftAngle, 100), G(GoalType::FinishRace, 1)}, false);
    // Turns the car before raising the event, since the goals take the yaw the car has at that
    // moment.
    const auto turnTo = [&](float yaw, Event::State state) {
        go->transform()->SetEulerAngles(Engine::Vector3{0.0f, yaw, 0.0f});
        Game::RaceEventManager::Trigger(Event::Type::Drift, state);
    };
    // The yaw goes 0, 30, 20. The turn from the start peaks at 30 and then shrinks to 20, so the
    // goal keeps 30. The total grows by 30 on the way out and by nothing on the way back; summing
    // every change would give 40.
    turnTo(0.0f, Event::State::Start);
    turnTo(30.0f, Event::State::Progress);
    turnTo(20.0f, Event::State::End);
    EXPECT_NEAR(GoalAt(0).Value, 30.0f, 0.01f);
    EXPECT_NEAR(GoalAt(1).Value, 30.0f, 0.01f);
}

TEST(LevelYaw, AChangeIsWrappedIntoAHalfTurnEitherWay) {
    // Crossing north must not look like almost a full circle: 10 - 350 = -340 becomes 20 after
    // adding 360, and 340 becomes -20. A change within half a turn, such as -30, stays as it is.
    EXPECT_FLOAT_EQ(LevelSystem::WrapYawChange(10.0f - 350.0f), 20.0f);
    EXPECT_FLOAT_EQ(LevelSystem::WrapYawChange(350.0f - 10.0f), -20.0f);
    EXPECT_FLOAT_EQ(LevelSystem::WrapYawChange(-30.0f), -30.0f);
}

// ---- results -------------------------------------------------------------------------------------------

TEST_F(LevelRaces, APassPaysExperienceOnceAndCoinsOnlyForGoalsNeverReachedBefore) {
    // The same level object is raced in all three runs, so the goal states stored by one run
    // decide what the next one pays.
    const auto level = LicenseSystem::GetLevel(0); // FinishRace 50, NoReset 30, JumpsCount 2 for 70
    // One race and what it must yield. The experience and coins are what this run adds, while
    // `stored` is the best set of goals kept after it.
    struct Run {
        int jumps;
        bool reset;
        int exps;
        int coins;
        int stars;
        std::vector<bool> stored;
    } runs[] = {
        {0, false, 10, 80, 2, {true, true, false}}, // first pass with two goals
        {2, false, 0, 70, 3, {true, true, true}},   // later pass with three: only the third's coins
        {0, true, 0, 0, 1, {true, true, true}},     // a reset fails NoReset: one star keeps the stored three
    };
    for (const Run& run : runs) {
        // Balances carry over between the runs, so the checks below compare differences with these
        // two readings.
        const int coins = ShopSystem::Coins();
        const int exp = Game::ExpSystem::Exp();
        RaceLevel(level, false);
        for (int i = 0; i < run.jumps; ++i) Jump();
        // Just the completed reset is raised. That is enough to fail NoReset when the race end
        // judges it.
        if (run.reset) Game::RaceEventManager::Trigger(Event::Type::Reset, Event::State::Complete);
        Finish();
        const auto summary = LevelSystem::SummaryData();
        ASSERT_TRUE(summary);
        EXPECT_EQ(summary->rewardExps, run.exps);
        EXPECT_EQ(summary->rewardCoins, run.coins);
        EXPECT_EQ(summary->stars, run.stars);
        EXPECT_EQ(ShopSystem::Coins() - coins, run.coins);
        EXPECT_EQ(Game::ExpSystem::Exp() - exp, run.exps);
        EXPECT_EQ(level->GoalStates(), run.stored);
        Confirm();
    }
    EXPECT_EQ(level->Attempts(), 3);
    // The third run earned a single star but was still a win, so it is no failure. One level end
    // is raised for each of the three runs.
    EXPECT_EQ(level->Failures(), 0);
    EXPECT_EQ(levelEnds, 3);
}

TEST_F(LevelRaces, AFewerStarPassPaysTheGoalsTheStoredStatesLack) {
    const auto level = LicenseSystem::GetLevel(0);
    // Pretends an earlier pass that reached FinishRace and JumpsCount but not NoReset. This run
    // reaches FinishRace and NoReset, so 30 coins are due, and the 50 for finishing are not paid
    // again.
    level->State().goalStates = {true, false, true};
    RaceLevel(level, false);
    Finish(); // FinishRace and NoReset: two stars, fewer than... the stored two; NoReset is new
    const auto summary = LevelSystem::SummaryData();
    EXPECT_EQ(summary->stars, 2);
    EXPECT_EQ(summary->rewardCoins, 30);
    EXPECT_EQ(summary->rewardExps, 0) << "passed before";
    Confirm();

    // With all three goals stored nothing is left to pay, whatever the run reaches.
    level->State().goalStates = {true, true, true};
    RaceLevel(level, false);
    Finish();
    EXPECT_EQ(LevelSystem::SummaryData()->rewardCoins, 0);
    EXPECT_EQ(level->GoalStates(), (std::vector<bool>{true, true, true})) << "two stars do not replace three";
}

TEST_F(LevelRaces, ALostRunCountsAFailureOnlyWhileTheLevelWasNeverPassed) {
    const auto level = LicenseSystem::GetLevel(0);
    for (int run = 0; run < 2; ++run) {
        RaceLevel(level, false);
        // With true as its first argument EndRace gives the result Cancel; the race time test
        // passes false for an ordinary end.
        manager->EndRace(true, 0.0f, Game::CameraType::Static);
        ASSERT_TRUE(StepUntil(GameState::Menu));
        EXPECT_EQ(LevelSystem::SummaryData()->result, Game::GameResult::Cancel);
        EXPECT_EQ(LevelSystem::SummaryData()->stars, 0);
        Confirm();
        // Marks the level as passed between the runs, with one goal reached. The second cancelled
        // race then adds an attempt but no failure, which gives the 2 and 1 checked below.
        if (run == 0) level->State().goalStates = {true, false, false};
    }
    EXPECT_EQ(level->Attempts(), 2);
    EXPECT_EQ(level->Failures(), 1);
}

TEST_F(LevelRaces, AReplayChangesNothingAndEndsNoLevel) {
    const auto level = LicenseSystem::GetLevel(0);
    RaceLevel(level, false);
    // What a replay's race end and game over would raise.
    Game::ReplayState::SetPlayback(true);
    // The jump would count for goal 2 of this level in a live race; during playback its value has
    // to stay 0.
    Jump();
    // Both handlers are called directly, since a real race end would also change the state of the
    // race that is still running here.
    LevelSystem::OnRaceEnd();
    LevelSystem::OnGameOver();
    Game::ReplayState::SetPlayback(false);
    EXPECT_EQ(GoalAt(2).Value, 0.0f);
    EXPECT_EQ(GoalAt(0).State, GoalState::Idle);
    EXPECT_EQ(level->Attempts(), 0);
    EXPECT_EQ(levelEnds, 0);
    EXPECT_FALSE(LevelSystem::SummaryData());
}

TEST_F(LevelRaces, ALicenceResultIsSavedAndReadBackByANewProcess) {
    RaceLevel(LicenseSystem::GetLevel(0), false);
    Finish();
    Confirm();
    EXPECT_FALSE(LevelSystem::CurrentLevel()) << "cleared after the result screen";
    // Drops what is held in memory, so the values checked below can come from nothing but storage.
    // Init then joins the saved states to the configured levels.
    Restart();
    LicenseSystem::Init();
    EXPECT_EQ(LicenseSystem::GetLevel(0)->Attempts(), 1);
    // The race had no jumps, so the third goal is missing. Two goals are a pass all the same,
    // which moves the latest level on to 1.
    EXPECT_EQ(LicenseSystem::GetLevel(0)->GoalStates(), (std::vector<bool>{true, true, false}));
    EXPECT_EQ(LicenseSystem::LatestLevel()->id, 1);
}

// ---- licence chapters ----------------------------------------------------------------------------------

TEST_F(LevelRaces, ChapterIndexesLeaveGapsAsEmptyChaptersThatCountAsFinishedAndCompleted) {
    // The list is indexed by chapter number: the highest chapter in use is 2, so it has three
    // entries although only two chapters hold levels.
    const auto& chapters = LicenseSystem::Chapters();
    ASSERT_EQ(chapters.size(), 3u);
    EXPECT_EQ(chapters[0]->levels.size(), 2u);
    EXPECT_TRUE(chapters[1]->levels.empty());
    // An empty chapter has no level left open, so both questions are answered with yes.
    EXPECT_TRUE(chapters[1]->Finished());
    EXPECT_TRUE(chapters[1]->Completed());
    EXPECT_FALSE(chapters[2]->Finished());
    EXPECT_EQ(chapters[2]->id, 2);
}

TEST_F(LevelRaces, TheLatestLevelMovesOnlyAfterAPassedRaceOfItself) {
    EXPECT_EQ(LicenseSystem::LatestLevel()->id, 0);
    // Level 1 is passed while 0 is the latest. The pass is stored, but the latest level stays
    // where it is.
    RaceLevel(LicenseSystem::GetLevel(1), false); // passing another level
    Finish();
    Confirm();
    EXPECT_EQ(LicenseSystem::LatestLevel()->id, 0);
    RaceLevel(LicenseSystem::GetLevel(0), false); // a cancelled race of the latest
    manager->EndRace(true, 0.0f, Game::CameraType::Static);
    ASSERT_TRUE(StepUntil(GameState::Menu));
    Confirm();
    EXPECT_EQ(LicenseSystem::LatestLevel()->id, 0);
    // The one attempt is the cancelled race; the race before it was on level 1 and counts there.
    EXPECT_EQ(LicenseSystem::GetLevel(0)->Attempts(), 1) << "its attempt is saved";
    ASSERT_TRUE(LicenseSystem::StartLevel(nullptr, true)) << "null: the latest";
    ASSERT_TRUE(StepUntil(GameState::Gameplay));
    EXPECT_EQ(LevelSystem::CurrentLevel()->id, 0);
    Finish();
    Confirm();
    // Passing level 0 moves on to the next level not yet passed. Level 1 was passed at the start
    // of this test and chapter 1 is empty, so that is level 2.
    EXPECT_EQ(LicenseSystem::LatestLevel()->id, 2) << "level 1 was passed already";
}

TEST_F(LevelRaces, ALicenceAndItsBoxAreGrantedOnce) {
    EXPECT_FALSE(LicenseSystem::CheckLicenseLevelGranted(0));
    // The return value tells whether this call made the grant: true the first time, false on a
    // repeat.
    EXPECT_TRUE(LicenseSystem::GiveLicenseLevel(0));
    EXPECT_FALSE(LicenseSystem::GiveLicenseLevel(0));
    EXPECT_TRUE(LicenseSystem::CheckLicenseLevelGranted(0));
    // The licence and its box are recorded separately: granting the licence does not grant the
    // box.
    EXPECT_FALSE(LicenseSystem::CheckLicenseBoxGranted(0));
    EXPECT_TRUE(LicenseSystem::GiveLicenseBox(0));
    EXPECT_FALSE(LicenseSystem::GiveLicenseBox(0));
    EXPECT_EQ(Game::BoxSystem::WaitingBox(), (Game::SavedBox{Game::BoxType::Advanced, "License"}));
    EXPECT_TRUE(Game::BoxSystem::QueuedBoxes().empty()) << "one box for one grant";
    Restart();
    LicenseSystem::Init();
    EXPECT_TRUE(LicenseSystem::CheckLicenseLevelGranted(0));
    EXPECT_TRUE(LicenseSystem::CheckLicenseBoxGranted(0));
    // Grants are kept per licence, so the ones for 0 leave 1 open after the restart.
    EXPECT_FALSE(LicenseSystem::CheckLicenseLevelGranted(1));
}

TEST_F(LevelRaces, LevelsThatCannotBeRacedAreLeftOutAndNamed) {
    // Has to exist before Configure, because the messages are written while the levels are read in
    // there.
    Engine::Testing::LogCapture logs;
    // In order: too few goals, a NoReset target of 2 that brings just a warning, an id used twice,
    // and chapters below and above the range. A single level with id 1 is left of the five.
    Configure({MakeLevel(0, 0, {G(GoalType::FinishRace, 1), G(GoalType::NoReset, 1)}),
               MakeLevel(1, 0, {G(GoalType::FinishRace, 1), G(GoalType::NoReset, 2), G(GoalType::JumpsCount, 1)}),
               MakeLevel(1, 0, {G(GoalType::FinishRace, 1), G(GoalType::NoReset, 1), G(GoalType::JumpsCount, 1)}),
               MakeLevel(3, -1, {G(GoalType::FinishRace, 1), G(GoalType::NoReset, 1), G(GoalType::JumpsCount, 1)}),
               MakeLevel(4, 9, {G(GoalType::FinishRace, 1), G(GoalType::NoReset, 1), G(GoalType::JumpsCount, 1)})});
    // Compares whole lines, so changing the wording of a message breaks this test.
    const auto has = [](const std::vector<std::string>& lines, const std::string& line) {
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    };
    const std::vector<std::string> errors = logs.Errors();
    ASSERT_EQ(LicenseSystem::Levels().size(), 1u);
    EXPECT_EQ(LicenseSystem::Levels()[0]->id, 1);
    EXPECT_TRUE(has(errors, "Licence level 0 is left out: it has 2 goals, not 3"));
    EXPECT_TRUE(has(errors, "Licence level 1 is left out: another level has its id"));
    EXPECT_TRUE(has(errors, "Licence level 3 is left out: its chapter -1 is outside 0..5"));
    EXPECT_TRUE(has(errors, "Licence level 4 is left out: its chapter 9 is outside 0..5"));
    EXPECT_TRUE(has(logs.Warnings(), "Licence level 1: goal NoReset is judged by equality with 1, its target is not 1"));
}

TEST_F(LevelRaces, AStoredStateWithAnotherNumberOfGoalStatesIsReadAsThree) {
    // Writes to the very property that LicenseSystem reads, under its own keys, to plant states
    // that a normal race would not store.
    auto states = Tamsol::Storage::Storage::GetProperty<std::vector<std::shared_ptr<LevelSystem::LevelState>>>(
        LicenseSystem::LicenseStatesKey, {}, LicenseSystem::DataContainerKey);
    auto shortState = std::make_shared<LevelSystem::LevelState>();
    // The id of the configured level ties a stored state to it.
    shortState->configId = 0;
    shortState->goalStates = {true};
    auto longState = std::make_shared<LevelSystem::LevelState>();
    longState->configId = 1;
    longState->goalStates = {true, true, false, true};
    states->SetValue({shortState, longState});
    // Without the save the states would be lost in the restart, and Init would find none to
    // correct.
    states->Save();
    Restart();
    LicenseSystem::Init();
    // The missing entries are filled with false. In the longer state the fourth entry is cut off,
    // so its true adds no star and level 1 has two, not three.
    EXPECT_EQ(LicenseSystem::GetLevel(0)->GoalStates(), (std::vector<bool>{true, false, false}));
    EXPECT_EQ(LicenseSystem::GetLevel(1)->GoalStates(), (std::vector<bool>{true, true, false}));
    EXPECT_EQ(LicenseSystem::GetLevel(1)->Stars(), 2);
}

} // namespace
