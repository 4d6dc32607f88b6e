// The battle pass over a real storage file, a stepped world and an injected wall clock and zone: levels
// and progress from flags, claims in order on both tracks, and seasons that end at the start of a local
// month only once the time server has answered.
#include "engine/core/EngineTestWorld.h"
#include "engine/core/GameObject.h"
#include "engine/core/TimeZone.h"
#include "engine/core/WallClock.h"
#include "game/core/DateTimeManager.h"
#include "game/core/storage/StorageTestSupport.h"
#include "game/flow/DefaultGameConfiguration.h"
#include "game/progression/BattlePass.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace {

using Engine::DateTime;
using Engine::DateTimeKind;
using Engine::MakeDateTime;
using Engine::TimeZone;
using Game::BattlePass;
using Game::DateTimeManager;
using Reward = BattlePass::Reward;

// Seconds and smaller units are 0 and the kind is Utc, so the expected season ends can be compared
// for equality.
DateTime Utc(int year, int month, int day, int hour = 0, int minute = 0) {
    return MakeDateTime(year, static_cast<unsigned>(month), static_cast<unsigned>(day), hour, minute, 0, 0,
                        DateTimeKind::Utc);
}

// Each amount pair holds the free track at index 0 and the premium track at index 1. Coins are put
// on the free track and gems on the premium one, so an amount of 0 leaves that track empty at this
// level.
Reward Level(int id, int minFlags, int freeCoins, int premiumGems) {
    Reward reward;
    reward.id = id;
    reward.minFlags = minFlags;
    reward.coins = {freeCoins, 0};
    reward.gems = {0, premiumGems};
    return reward;
}

// BattlePass and DateTimeManager keep their state in statics, so each test starts and ends by
// resetting them. The device clock, the zone and the server's answer are all set by hand: a test
// picks a moment, lets the server answer, then calls CheckSeasonTime and reads the counters.
class BattlePassState : public StorageTesting::StorageFile {
protected:
    void SetUp() override {
        StorageFile::SetUp();
        DateTimeManager::ResetServerTime();
        BattlePass::ResetRunState();
        config = std::make_shared<Game::DefaultGameConfiguration>();
        // Three levels at 0, 10 and 25 flags; level 1 has nothing on the free track.
        config->battlePass.rewards = {Level(0, 0, 100, 10), Level(1, 10, 0, 20), Level(2, 25, 300, 30)};
        // The test keeps its own pointer to the active configuration, so it can still change a
        // reward after this call.
        Game::DefaultGameConfiguration::SetActive(config);
        // The handlers are kept as members because Remove needs the same ones that were added.
        levelHandler = [this] { ++levelChanges; };
        seasonHandler = [this] { ++seasonChanges; };
        grantHandler = [this] { ++grants; };
        BattlePass::OnLevelChange.Add(levelHandler);
        BattlePass::OnSeasonChange.Add(seasonHandler);
        BattlePass::OnRewardGranted.Add(grantHandler);
    }
    // The events outlive the fixture and the handlers capture it, so a handler left behind would
    // count into a destroyed object.
    void TearDown() override {
        BattlePass::OnLevelChange.Remove(levelHandler);
        BattlePass::OnSeasonChange.Remove(seasonHandler);
        BattlePass::OnRewardGranted.Remove(grantHandler);
        Game::DefaultGameConfiguration::SetActive(nullptr);
        DateTimeManager::ResetServerTime();
        BattlePass::ResetRunState();
        // The local zone is global, and several tests replace it with a fixed offset.
        TimeZone::SetLocal(TimeZone::System());
        StorageFile::TearDown();
    }

    // A new run on the same file: nothing in memory, the server's time not known yet.
    void NewRun() {
        // Handlers, counters, device clock and zone stay as they are, so seasonChanges counts
        // across runs.
        Restart();
        DateTimeManager::ResetServerTime();
        BattlePass::ResetRunState();
    }

    // The time server answers the device's time moved by `ahead`, through a clock object of the world.
    void ServerAnswers(Engine::TimeSpan ahead = Engine::TimeSpan::zero()) {
        const auto saved = DateTimeManager::RequestServerTime;
        // The answer is fixed here as text, so it does not follow later changes of the device
        // clock.
        const std::string answer = Engine::ToRoundTripString(device.UtcNow() + ahead);
        DateTimeManager::RequestServerTime = [answer](std::function<void(const std::string&)> onAnswer,
                                                      std::function<void()>) { onAnswer(answer); };
        Engine::GameObject::Create("Clock")->AddComponent<DateTimeManager>();
        // The new component asks for the time during this step, so the replaced request function
        // must stay in place until the step is over.
        world.Step();
        DateTimeManager::RequestServerTime = saved;
        // A failed ASSERT leaves only this helper; the calling test goes on.
        ASSERT_TRUE(DateTimeManager::ServerResponded());
    }

    Engine::Testing::TestWorld world;
    // The override refers to the device clock, so the clock is declared first and destroyed last.
    Engine::ManualWallClock device{Utc(2023, 3, 15, 12)};
    Engine::WallClockOverride useDevice{device};
    std::shared_ptr<Game::DefaultGameConfiguration> config;
    int levelChanges = 0;
    int seasonChanges = 0;
    int grants = 0;
    Engine::Event<>::Handler levelHandler, seasonHandler, grantHandler;
};

// ---- levels -------------------------------------------------------------------------------------------

struct LevelCase {
    int flags;
    int level;
    float progress;
    int next; // -1: none
};

class LevelsByFlags : public BattlePassState, public ::testing::WithParamInterface<LevelCase> {};

TEST_P(LevelsByFlags, GiveTheLevelItsProgressAndTheNextLevel) {
    BattlePass::SetFlags(GetParam().flags);
    EXPECT_EQ(BattlePass::CurrentId(), GetParam().level);
    // Progress is the level's id plus the share of the way to the next level.
    EXPECT_NEAR(BattlePass::Progress(), GetParam().progress, 0.0005f);
    const Reward* next = BattlePass::NextReward();
    EXPECT_EQ(next ? next->id : -1, GetParam().next);
}

// 12 flags are 2 past level 1's 10, and level 2 is 15 further, so progress is 1 + 2/15 = 1.1333.
// At the last level there is nothing to head for: 25 and 30 flags both give 2.999 and no next
// reward.
INSTANTIATE_TEST_SUITE_P(, LevelsByFlags,
                         ::testing::Values(LevelCase{0, 0, 0.0f, 1}, LevelCase{12, 1, 1.1333f, 2},
                                           LevelCase{25, 2, 2.999f, -1}, LevelCase{30, 2, 2.999f, -1}));

TEST_F(BattlePassState, AddingFlagsRaisesOneLevelChangeOnlyWhenTheLevelChanges) {
    BattlePass::AddFlags(4);
    EXPECT_EQ(levelChanges, 0) << "still level 0";
    // 4 + 26 = 30 flags go past both 10 and 25, from level 0 straight to level 2.
    BattlePass::AddFlags(26);
    EXPECT_EQ(levelChanges, 1) << "two levels at once are one change";
    EXPECT_EQ(BattlePass::Flags(), 30);
    NewRun();
    EXPECT_EQ(BattlePass::Flags(), 30) << "flags are stored";
}

// ---- claims -------------------------------------------------------------------------------------------

TEST_F(BattlePassState, FreeClaimsGoInOrderAndSkipEmptyLevels) {
    // 30 flags reach all three levels, so what holds back a claim below is the order and not the
    // flags.
    BattlePass::SetFlags(30);
    EXPECT_EQ(BattlePass::GetFirstAvailableId(false), 0);
    const auto& levels = BattlePass::Rewards();
    BattlePass::GiveReward(levels[2], false, nullptr);
    EXPECT_EQ(BattlePass::GrantedFreeRewardId(), -1) << "level 2 before level 0 does nothing";
    EXPECT_EQ(grants, 0);
    BattlePass::GiveReward(levels[0], false, nullptr);
    EXPECT_EQ(BattlePass::GrantedFreeRewardId(), 0);
    // A level without a free reward does not block the track: level 2 may follow level 0 directly.
    EXPECT_EQ(BattlePass::GetFirstAvailableId(false), 2) << "level 1's free track is empty";
    BattlePass::GiveReward(levels[0], false, nullptr);
    EXPECT_EQ(grants, 1) << "a level claimed twice pays once";
}

TEST_F(BattlePassState, ThePremiumTrackAnswersNoneUntilActivatedThenItsLowestUnclaimedLevel) {
    // With level 0 empty and 12 flags, level 1 is the one premium reward that can be claimed.
    config->battlePass.rewards[0].gems = {0, 0}; // nothing on level 0's premium track
    BattlePass::SetFlags(12);
    EXPECT_EQ(BattlePass::GetFirstAvailableId(true), -1);
    EXPECT_EQ(BattlePass::GetFirstAvailableId(), 0) << "the free track's";
    BattlePass::GiveReward(BattlePass::Rewards()[1], true, nullptr);
    EXPECT_EQ(BattlePass::GrantedPremiumRewardId(), -1) << "the track is off";

    BattlePass::ActivatePremiumPass();
    EXPECT_EQ(BattlePass::GetFirstAvailableId(true), 1);
    BattlePass::GiveReward(BattlePass::Rewards()[1], true, nullptr);
    EXPECT_EQ(BattlePass::GrantedPremiumRewardId(), 1);
    // The track stores a single id, the highest one claimed. Level 0 counts as granted because 0
    // is not above 1, though it was never claimed itself.
    EXPECT_TRUE(BattlePass::CheckRewardGranted(BattlePass::Rewards()[0], true)) << "every level up to the claim";
    EXPECT_EQ(BattlePass::GetFirstAvailableId(true), -1) << "level 2 is not reached";
    // The premium claim leaves the free track's own mark at -1, so level 0 is still open there.
    EXPECT_EQ(BattlePass::GetFirstAvailableId(), 0);
}

// ---- seasons ------------------------------------------------------------------------------------------

struct ZoneCase {
    int offsetMinutes;
    DateTime refresh;
    int season;
};

class SeasonByZone : public BattlePassState, public ::testing::WithParamInterface<ZoneCase> {};

TEST_P(SeasonByZone, EndsAtTheStartOfTheNextLocalMonth) {
    TimeZone::SetLocal(TimeZone::Fixed(std::chrono::minutes(GetParam().offsetMinutes)));
    ServerAnswers();
    BattlePass::CheckSeasonTime();
    EXPECT_EQ(BattlePass::RefreshTime(), GetParam().refresh);
    EXPECT_EQ(BattlePass::CurrentSeason(), GetParam().season);
    // Working out the first end of a season is not a season change.
    EXPECT_EQ(seasonChanges, 0);
}

// At UTC+2, 1 April 00:00 local is 31 March 22:00 UTC; at UTC-5 it is 1 April 05:00 UTC. The two
// ends fall in different UTC months, and the season numbers differ by one with them.
INSTANTIATE_TEST_SUITE_P(, SeasonByZone,
                         ::testing::Values(ZoneCase{120, Utc(2023, 3, 31, 22), 15},
                                           ZoneCase{-300, Utc(2023, 4, 1, 5), 16}));

TEST_F(BattlePassState, NothingResetsBeforeTheServerAnswers) {
    // This end is two weeks before the device's 15 March, so only the missing server answer keeps
    // the flags from being reset.
    BattlePass::SetRefreshTime(Utc(2023, 3, 1));
    BattlePass::SetFlags(12);
    BattlePass::CheckSeasonTime();
    BattlePass::AddFlags(1);
    EXPECT_EQ(BattlePass::Flags(), 13);
    EXPECT_EQ(seasonChanges, 0);
    EXPECT_EQ(BattlePass::TimeToNextRefresh(), 0.0f) << "never below 0";
}

TEST_F(BattlePassState, AGameLeftInTheMenuAcrossTheEndResetsOnceAtTheFirstCheckAfterIt) {
    TimeZone::SetLocal(TimeZone::Fixed(std::chrono::hours(2)));
    // 21:09 UTC is 23:09 local, 51 minutes before the season ends.
    device.Set(Utc(2023, 3, 31, 21, 9));
    ServerAnswers();
    BattlePass::CheckSeasonTime();
    ASSERT_EQ(BattlePass::RefreshTime(), Utc(2023, 3, 31, 22));
    BattlePass::SetFlags(30);
    BattlePass::ActivatePremiumPass();
    BattlePass::GiveReward(BattlePass::Rewards()[0], false, nullptr);
    BattlePass::GiveReward(BattlePass::Rewards()[0], true, nullptr);

    // The device clock is not set again, so the time that passes is that of the stepped world:
    // 21:09 plus 50 minutes is 21:59, one minute short of the end.
    world.Step(50, 60.0); // 50 minutes of menu frames a minute long
    EXPECT_GT(BattlePass::TimeToNextRefresh(), 0.0f);
    BattlePass::CheckSeasonTime();
    EXPECT_EQ(seasonChanges, 0);
    // Now it is 22:10, ten minutes past the end. The second check below finds the new end already
    // set and must not reset again.
    world.Step(11, 60.0);
    BattlePass::CheckSeasonTime();
    BattlePass::CheckSeasonTime();
    EXPECT_EQ(seasonChanges, 1);
    EXPECT_EQ(BattlePass::Flags(), 0);
    EXPECT_EQ(BattlePass::GrantedFreeRewardId(), -1);
    EXPECT_EQ(BattlePass::GrantedPremiumRewardId(), -1);
    EXPECT_FALSE(BattlePass::PremiumActivated());
    // 1 May 00:00 at UTC+2.
    EXPECT_EQ(BattlePass::RefreshTime(), Utc(2023, 4, 30, 22));
    NewRun();
    EXPECT_EQ(BattlePass::Flags(), 0) << "the reset is stored";
    EXPECT_FALSE(BattlePass::PremiumActivated());
}

TEST_F(BattlePassState, ASeasonThatEndedWhileClosedResetsOnceAtTheFirstCheckWithServerTime) {
    TimeZone::SetLocal(TimeZone::Fixed(std::chrono::hours(2)));
    device.Set(Utc(2023, 3, 31, 10));
    ServerAnswers();
    // This stores the end, 31 March 22:00 UTC, which the next run then finds passed.
    BattlePass::CheckSeasonTime();
    BattlePass::SetFlags(30);

    NewRun();
    device.Set(Utc(2023, 4, 2, 10)); // two days later, a month boundary between
    BattlePass::CheckSeasonTime();
    EXPECT_EQ(BattlePass::Flags(), 30) << "no reset before the server answers";
    ServerAnswers();
    BattlePass::CheckSeasonTime();
    BattlePass::CheckSeasonTime();
    EXPECT_EQ(seasonChanges, 1);
    EXPECT_EQ(BattlePass::Flags(), 0);
    EXPECT_EQ(BattlePass::RefreshTime(), Utc(2023, 4, 30, 22)) << "1 May 00:00 local";
}

TEST_F(BattlePassState, AStoredEndStillAheadIsDerivedAgainFromTheServerTimeWithoutReset) {
    // The last run's device clock was a month fast; the server's time is 15 March.
    TimeZone::SetLocal(TimeZone::Fixed(std::chrono::hours(0)));
    // From 15 March the right end is 1 April. The stored 1 May has not passed, so it causes no
    // reset, but it is not kept either.
    BattlePass::SetRefreshTime(Utc(2023, 5, 1));
    BattlePass::SetFlags(12);
    NewRun();
    ServerAnswers();
    BattlePass::CheckSeasonTime();
    EXPECT_EQ(seasonChanges, 0);
    EXPECT_EQ(BattlePass::Flags(), 12);
    EXPECT_EQ(BattlePass::RefreshTime(), Utc(2023, 4, 1));
}

} // namespace
