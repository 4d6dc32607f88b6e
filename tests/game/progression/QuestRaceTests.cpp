// Race quests through the real race flow: what a finished race adds from its driving statistics, and
// what a cancelled race, a replay and a licence race with relayed goals do.
#include "game/core/RaceFlowTestSupport.h"

#include "game/core/RaceEvent.h"
#include "game/core/RaceEventManager.h"
#include "game/core/ReplayState.h"
#include "game/online/MatchSystem.h"
#include "game/progression/LevelSystem.h"
#include "game/progression/LicenseSystem.h"
#include "game/progression/QuestSystem.h"
#include "game/progression/ShopSystem.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using Game::GameState;
using Game::QuestSystem;
using Event = Game::RaceEvent;
using Type = QuestSystem::Type;

// A test stores a quest set, runs races through the helpers below and reads the quests back with
// ValueOf. No car has to move: the driven distance comes from `driven`, which DriveScript raises
// by hand, while durations come from stepping the world.
class QuestRaces : public RaceFlowTesting::RaceFlow {
protected:
    void SetUp() override {
        RaceFlow::SetUp();
        CreateGame();
        // The copy keeps the rest of the active configuration and swaps only the quest list. The
        // targets are chosen so that one scripted race passes some (300 m of drift) and stays
        // below others (10 destroyed enemies).
        auto config = std::make_shared<Game::DefaultGameConfiguration>(Game::DefaultGameConfiguration::Active());
        config->questSystem.quests = {{Type::RaceTimes, 3, 10},       {Type::FirstPlaceTimes, 1, 20},
                                      {Type::PerfectStartTimes, 2, 15}, {Type::DriftMeters, 300, 15},
                                      {Type::NitroDuration, 20, 10},   {Type::FullNitroTimes, 3, 15},
                                      {Type::JumpDuration, 10, 15},    {Type::DestroyEnemyTimes, 10, 20},
                                      {Type::BoxOpenTimes, 1, 10}};
        Game::DefaultGameConfiguration::SetActive(config);
        Game::ShopSystem::Init();
        Game::LicenseSystem::Init();
        QuestSystem::Init();
        savedDistance = Game::RaceEventManager::PlayerDrivenDistance;
        // The lambda captures this fixture, so the hook has to be put back in TearDown; left in
        // place, it would read a destroyed object in the next test.
        Game::RaceEventManager::PlayerDrivenDistance = [this] { return driven; };
    }
    void TearDown() override {
        Game::RaceEventManager::PlayerDrivenDistance = savedDistance;
        Game::LevelSystem::DetachEvents();
        // The level, both summaries, the playback flag and the configuration are static state that
        // outlives the fixture, so each is put back here. A leftover match summary ranked first,
        // for one, would give the next test a first place it does not expect.
        Game::LevelSystem::SetCurrentLevel(nullptr);
        Game::LevelSystem::SetSummaryData(nullptr);
        Game::MatchSystem::SetSummaryData(nullptr);
        Game::ReplayState::SetPlayback(false);
        Game::DefaultGameConfiguration::SetActive(std::make_shared<Game::DefaultGameConfiguration>());
        Game::LicenseSystem::Init();
        Game::ShopSystem::Init();
        RaceFlow::TearDown();
    }

    // Every kind but the box, from 0.
    static void StoreRaceKinds() {
        // Nine quests, BoxOpenTimes among them, so that a test can also show a race leaving that
        // one at 0.
        std::vector<std::shared_ptr<QuestSystem::Quest>> quests;
        for (Type type : {Type::RaceTimes, Type::FirstPlaceTimes, Type::PerfectStartTimes, Type::DriftMeters,
                          Type::NitroDuration, Type::FullNitroTimes, Type::JumpDuration, Type::DestroyEnemyTimes,
                          Type::BoxOpenTimes}) {
            auto quest = std::make_shared<QuestSystem::Quest>();
            quest->type = type;
            quests.push_back(quest);
        }
        QuestSystem::CurrentQuests() = std::move(quests);
    }
    static float ValueOf(Type type) {
        for (const auto& quest : QuestSystem::CurrentQuests())
            if (quest->type == type) return quest->value;
        // No quest value in these tests is negative, so a missing quest fails the comparison
        // instead of passing for one still at 0.
        return -1.0f;
    }
    void Start() {
        // The scene's event manager zeroes the statistics at each countdown; the test world has none.
        Game::RaceEventManager::ResetStatus();
        StartToGameplay();
    }
    // Sixty steps make a second, so 0.5 is 30 steps; the cast cuts off any part of a step.
    void StepSeconds(double seconds) { world->Step(static_cast<int>(seconds * 60.0)); }
    // A drift over `metres`, a nitro of `seconds`, and the instant events.
    void DriveScript(float metres, double nitroSeconds) {
        Game::RaceEventManager::Trigger(Event::Type::PerfectStart, Event::State::Complete);
        Game::RaceEventManager::Trigger(Event::Type::Drift, Event::State::Start);
        // The distance has to grow between the drift's Start and End, since the drift is the
        // difference between the two. The half second of stepping lets the drift last for a while.
        driven += metres;
        StepSeconds(0.5);
        Game::RaceEventManager::Trigger(Event::Type::Drift, Event::State::End);
        Game::RaceEventManager::Trigger(Event::Type::Nitro, Event::State::Start);
        StepSeconds(nitroSeconds);
        Game::RaceEventManager::Trigger(Event::Type::Nitro, Event::State::End);
        Game::RaceEventManager::Trigger(Event::Type::FullNitro, Event::State::Complete);
        Game::RaceEventManager::Trigger(Event::Type::DestroyEnemy, Event::State::Complete);
        Game::RaceEventManager::Trigger(Event::Type::DestroyEnemy, Event::State::Complete);
    }
    void Win() {
        // The order matters: the race is won, the flow steps back to the menu, and then the game
        // over is posted. A failed ASSERT_TRUE leaves this helper but not the calling test, which
        // goes on without PostGameOver.
        manager->WinRace();
        ASSERT_TRUE(StepUntil(GameState::Menu));
        manager->PostGameOver();
    }
    void Cancel() {
        // Apart from EndRace in place of WinRace, this is the same path as Win, so a difference in
        // the quests comes from how the race ended.
        manager->EndRace(true, 0.0f, Game::CameraType::Static);
        ASSERT_TRUE(StepUntil(GameState::Menu));
        manager->PostGameOver();
    }
    std::string StoredText() const { return OnDisk("Storage$$Quests"); }

    // Runs on across the races of one test, like an odometer: after 340.7 the second race's drift
    // of 120 ends at 460.7 and still counts as 120.
    float driven = 0.0f;
    Game::Hook<float()> savedDistance;
};

TEST_F(QuestRaces, AFinishedRaceAddsItsFiguresAndCompletedQuestsStayAsTheyAre) {
    StoreRaceKinds();
    Start();
    DriveScript(340.7f, 2.0);
    Win();
    EXPECT_EQ(ValueOf(Type::RaceTimes), 1.0f);
    EXPECT_EQ(ValueOf(Type::FirstPlaceTimes), 0.0f) << "no match result: no first place";
    EXPECT_EQ(ValueOf(Type::PerfectStartTimes), 1.0f);
    EXPECT_EQ(ValueOf(Type::DriftMeters), 300.0f) << "340.7 m of drift, cut at the target";
    // The time is summed over steps, so it is compared with a margin; 0.05 s is three steps.
    EXPECT_NEAR(ValueOf(Type::NitroDuration), 2.0f, 0.05f);
    EXPECT_EQ(ValueOf(Type::FullNitroTimes), 1.0f);
    EXPECT_EQ(ValueOf(Type::JumpDuration), 0.0f);
    EXPECT_EQ(ValueOf(Type::DestroyEnemyTimes), 2.0f);
    EXPECT_EQ(ValueOf(Type::BoxOpenTimes), 0.0f) << "not a race kind";
    EXPECT_NE(StoredText().find("300"), std::string::npos) << "saved at game over";

    Start();
    DriveScript(120.0f, 1.0);
    Win();
    EXPECT_EQ(ValueOf(Type::DriftMeters), 300.0f) << "a completed quest takes no more";
    EXPECT_EQ(ValueOf(Type::RaceTimes), 2.0f);
    EXPECT_EQ(ValueOf(Type::DestroyEnemyTimes), 4.0f);
}

TEST_F(QuestRaces, AFirstPlaceCountsOnlyWithAMatchResultRankedFirst) {
    StoreRaceKinds();
    // A win alone gives no first place; the ranking in the match summary decides. It is set before
    // each race, and both races work on the same quest, which stays at 0 after rank 2 and goes to
    // 1 after rank 1.
    auto second = std::make_shared<Game::MatchSummaryData>();
    second->ranking = 2;
    Game::MatchSystem::SetSummaryData(second);
    Start();
    Win();
    EXPECT_EQ(ValueOf(Type::FirstPlaceTimes), 0.0f);
    auto first = std::make_shared<Game::MatchSummaryData>();
    first->ranking = 1;
    Game::MatchSystem::SetSummaryData(first);
    Start();
    Win();
    EXPECT_EQ(ValueOf(Type::FirstPlaceTimes), 1.0f);
}

TEST_F(QuestRaces, ACancelledRaceAndAReplayChangeNothing) {
    StoreRaceKinds();
    const std::string before = StoredText();
    Start();
    DriveScript(50.0f, 1.0);
    Cancel();
    EXPECT_EQ(ValueOf(Type::RaceTimes), 0.0f);
    EXPECT_EQ(ValueOf(Type::DriftMeters), 0.0f);

    Start();
    // Playback stays on until Win has returned, so the events, the finish and the game over all
    // run as a replay.
    Game::ReplayState::SetPlayback(true);
    DriveScript(50.0f, 1.0);
    Win();
    Game::ReplayState::SetPlayback(false);
    EXPECT_EQ(ValueOf(Type::RaceTimes), 0.0f);
    EXPECT_EQ(ValueOf(Type::DriftMeters), 0.0f);
    EXPECT_EQ(StoredText(), before) << "nothing was saved";
}

TEST_F(QuestRaces, ALicenceRaceWithRelayedGoalsAddsAllItsJumps) {
    StoreRaceKinds();
    using Game::LevelSystem;
    LevelSystem::Level level;
    level.id = 9;
    LevelSystem::Goal jumps;
    jumps.type = Game::GoalType::JumpsCount;
    jumps.target = 1;
    LevelSystem::Goal finish;
    finish.type = Game::GoalType::FinishRace;
    finish.target = 1;
    // Goals are met one after another: the first jump meets the first goal, the second jump the
    // second, and the third falls under the finish goal. Three jumps of 1 s must still give 3 s,
    // below the target of 10, so no cut at the target can hide a loss.
    level.goals = {jumps, jumps, finish};
    Game::RaceEventManager::ResetStatus();
    // The race starts through the level system instead of Start(), which is why the statistics are
    // reset by hand above.
    ASSERT_TRUE(LevelSystem::StartLevel(Game::GameMode::License, std::make_shared<LevelSystem::Level>(level), nullptr, true));
    ASSERT_TRUE(StepUntil(GameState::Gameplay));
    for (int i = 0; i < 3; ++i) {
        Game::RaceEventManager::Trigger(Event::Type::Jump, Event::State::Start);
        StepSeconds(1.0);
        Game::RaceEventManager::Trigger(Event::Type::Jump, Event::State::End);
    }
    manager->WinRace();
    // PostGameOver is not needed for these checks: they read the quests in memory, and the race's
    // figures have been added by the time the menu is reached.
    ASSERT_TRUE(StepUntil(GameState::Menu));
    EXPECT_NEAR(ValueOf(Type::JumpDuration), 3.0f, 0.05f) << "the jumps before each goal's success count too";
    EXPECT_EQ(ValueOf(Type::RaceTimes), 1.0f);
}

} // namespace
