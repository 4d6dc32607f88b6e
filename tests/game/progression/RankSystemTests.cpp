// The rank ladder over a real preference file: cups and ranks, loss protection, season resets on the
// trusted clock in an injected zone, and claims.
#include "game/core/storage/StorageTestSupport.h"

#include "engine/core/GameObject.h"
#include "engine/core/TimeZone.h"
#include "engine/core/EngineTestWorld.h"
#include "game/core/DateTimeManager.h"
#include "game/flow/DefaultGameConfiguration.h"
#include "game/progression/BoxSystem.h"
#include "game/progression/RankSystem.h"
#include "game/progression/ShopSystem.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace {

using Engine::DateTime;
using Engine::DateTimeKind;
using Engine::MakeDateTime;
using Game::RankConfig;
using Game::RankSystem;

// With a tier of -1 a rank is unnamed, and with a reset factor of 0 it keeps its cups at a season
// reset. Box, coins and gems are left at their defaults, so a rank built here has no reward to
// claim.
RankConfig Rank(int id, int minCups, int tier = -1, float resetFactor = 0.0f) {
    RankConfig rank;
    rank.id = id;
    rank.minCups = minCups;
    rank.tier = tier;
    rank.resetFactor = resetFactor;
    return rank;
}

// The rank state, the server time and the active configuration are shared by the whole process, so
// they are put into a known condition before a test and cleared after it. Rank events are written
// into one list by name, which lets a test check both which came and in what order.
class RankLadder : public StorageTesting::StorageFile {
protected:
    void SetUp() override {
        StorageFile::SetUp();
        Game::DateTimeManager::ResetServerTime();
        RankSystem::ResetStaticState();
        config = std::make_shared<Game::DefaultGameConfiguration>();
        config->rankSystem.ranks = {Rank(0, 0, 0), Rank(1, 100), Rank(2, 200), Rank(3, 300, 1)};
        Game::DefaultGameConfiguration::SetActive(config);
        cupsHandler = [this] { events.push_back("cups"); };
        levelHandler = [this] { events.push_back("level"); };
        seasonHandler = [this] { events.push_back("season"); };
        // The handlers capture this fixture, so TearDown has to remove each of them, or a later
        // test would call into a destroyed object. They are members because Remove is given the
        // same handler that was added.
        RankSystem::OnCupsChange.Add(cupsHandler);
        RankSystem::OnLevelChange.Add(levelHandler);
        RankSystem::OnSeasonChange.Add(seasonHandler);
    }
    void TearDown() override {
        RankSystem::OnCupsChange.Remove(cupsHandler);
        RankSystem::OnLevelChange.Remove(levelHandler);
        RankSystem::OnSeasonChange.Remove(seasonHandler);
        Game::DefaultGameConfiguration::SetActive(nullptr);
        Game::DateTimeManager::ResetServerTime();
        RankSystem::ResetStaticState();
        StorageFile::TearDown();
    }
    // The active configuration is changed in place, so the new ladder takes effect without another
    // SetActive. Without a second argument the protected tier goes back to 0.
    void SetLadder(std::vector<RankConfig> ranks, int protectedTier = 0) {
        config->rankSystem.ranks = std::move(ranks);
        config->rankSystem.protectedTier = protectedTier;
    }
    // Writes under the rank system's own key instead of going through AddCups, so a test can start
    // at any count without first relying on the code that applies changes.
    static void StoreCups(int cups) {
        auto property = Tamsol::Storage::Storage::GetProperty<int>(RankSystem::RankCupsKey, 0, RankSystem::DataContainerKey);
        property->SetValue(cups);
        property->Save();
    }

    std::shared_ptr<Game::DefaultGameConfiguration> config;
    std::vector<std::string> events;
    Engine::Event<>::Handler cupsHandler, levelHandler, seasonHandler;
};

TEST_F(RankLadder, CupsNeverGoBelowZero) {
    RankSystem::AddCups(20);
    RankSystem::AddCups(-30);
    EXPECT_EQ(RankSystem::Cups(), 0);
    Restart();
    EXPECT_EQ(RankSystem::Cups(), 0);
    EXPECT_EQ(RankSystem::MaxCups(), 20) << "the highest count is kept";
}

struct PlaceCase {
    int cups;
    int current;
    int next; // -1 at the top
    // The whole part is the position of the current rank and the fraction is the way to the next:
    // 250 lies halfway between 200 and 300, so rank 2 gives 2.5. At the top there is no next rank
    // to measure against, and both 300 and 5000 cups give 3.999.
    float progress;
};
class CupsOnTheLadder : public RankLadder, public ::testing::WithParamInterface<PlaceCase> {};

TEST_P(CupsOnTheLadder, GiveTheLastRankReachedAndTheWayToTheNext) {
    StoreCups(GetParam().cups);
    ASSERT_NE(RankSystem::CurrentRank(), nullptr);
    EXPECT_EQ(RankSystem::CurrentId(), GetParam().current);
    const RankConfig* next = RankSystem::NextRank();
    EXPECT_EQ(next ? next->id : -1, GetParam().next);
    EXPECT_FLOAT_EQ(RankSystem::Progress(), GetParam().progress);
}

INSTANTIATE_TEST_SUITE_P(, CupsOnTheLadder,
                         ::testing::Values(PlaceCase{0, 0, 1, 0.0f}, PlaceCase{250, 2, 3, 2.5f},
                                           PlaceCase{300, 3, -1, 3.999f}, PlaceCase{5000, 3, -1, 3.999f}));

TEST_F(RankLadder, TheTierIsThatOfTheLastNamedRankReached) {
    // 250 cups hold rank 2, which has no tier of its own, so the answer falls back past rank 1 to
    // the tier 0 of rank 0. At 300 cups rank 3 is reached and its own tier 1 counts.
    StoreCups(250);
    EXPECT_EQ(RankSystem::CurrentTier(), 0);
    StoreCups(300);
    EXPECT_EQ(RankSystem::CurrentTier(), 1);
}

TEST_F(RankLadder, ACupChangeRaisesCupsThenLevelAcrossARankAndNoneForZero) {
    RankSystem::AddCups(0);
    EXPECT_TRUE(events.empty());
    RankSystem::AddCups(50);
    EXPECT_EQ(events, (std::vector<std::string>{"cups"}));
    events.clear();
    // 50 + 170 = 220 passes the thresholds at 100 and 200 in one step. The level event still comes
    // once, after the cups event, as it reports a changed rank and not the number of ranks
    // crossed.
    RankSystem::AddCups(170);
    EXPECT_EQ(events, (std::vector<std::string>{"cups", "level"}));
    EXPECT_EQ(RankSystem::CurrentId(), 2);
    RankSystem::AddCups(-200);
    EXPECT_EQ(RankSystem::MaxCups(), 220);
    EXPECT_EQ(RankSystem::Cups(), 20);
    Restart();
    EXPECT_EQ(RankSystem::Cups(), 20);
    EXPECT_EQ(RankSystem::MaxCups(), 220);
}

// The protected tier's first rank at index 3 (400 cups).
struct ProtectionCase {
    int cups;
    int change;
    int result;
};
class LossProtection : public RankLadder, public ::testing::WithParamInterface<ProtectionCase> {};

TEST_P(LossProtection, ForgivesLossesBelowTheProtectedRankAndStopsAtItsFloor) {
    // The last argument protects tier 1, whose first rank is rank 3. 150 cups lie below it, so
    // their loss is cancelled. From 410 a loss of 25 would end at 385, under the floor of 400, so
    // only 10 are taken; a loss of 5 ends at 405 and counts in full.
    SetLadder({Rank(0, 0, 0), Rank(1, 100), Rank(2, 200), Rank(3, 400, 1), Rank(4, 500), Rank(5, 600, 2)}, 1);
    StoreCups(GetParam().cups);
    EXPECT_EQ(RankSystem::GetRewardCups(GetParam().change), GetParam().result);
}

INSTANTIATE_TEST_SUITE_P(, LossProtection,
                         ::testing::Values(ProtectionCase{150, -20, 0},    // rank 1: forgiven
                                           ProtectionCase{410, -25, -10},  // rank 3: down to its floor
                                           ProtectionCase{410, -5, -5},    // rank 3: above the floor
                                           ProtectionCase{650, -25, -25},  // rank 5: in full
                                           ProtectionCase{150, 30, 30},    // gains pass
                                           ProtectionCase{650, 15, 15}));

struct ResetCase {
    int cups;
    int result;
};
class SeasonReset : public RankLadder, public ::testing::WithParamInterface<ResetCase> {};

TEST_P(SeasonReset, PullsTheCupsTowardsTheFirstResetRankHalvesToEven) {
    // Cups above the first rank with a reset factor are scaled by the factor: 1000 gives 400 + 600
    // * 0.5 = 700. Halves go to the even neighbour, so 700.5 from 1001 becomes 700 and 701.5 from
    // 1003 becomes 702. 400 has nothing above that base and 350 has not reached it, so both stay.
    SetLadder({Rank(0, 0, 0), Rank(1, 100), Rank(2, 200, 1), Rank(3, 400, 2, 0.5f), Rank(4, 800, -1, 0.5f)});
    StoreCups(GetParam().cups);
    EXPECT_EQ(RankSystem::GetResetCups(), GetParam().result);
}

INSTANTIATE_TEST_SUITE_P(, SeasonReset,
                         ::testing::Values(ResetCase{1000, 700}, ResetCase{1001, 700}, ResetCase{1003, 702},
                                           ResetCase{400, 400}, ResetCase{350, 350}));

TEST_F(RankLadder, AResetBelowEveryResetRankKeepsTheCups) {
    // Rank 0 has a factor of 0.5, but 150 cups hold rank 1, whose factor is 0. Applying the factor
    // of rank 0 would give 75 instead.
    SetLadder({Rank(0, 0, 0, 0.5f), Rank(1, 100)});
    StoreCups(150);
    EXPECT_EQ(RankSystem::GetResetCups(), 150) << "the current rank keeps every cup";
}

TEST_F(RankLadder, AnEmptyLadderAnswersNoneZeroOrMinusOne) {
    SetLadder({});
    RankSystem::AddCups(-10);
    RankSystem::AddCups(40);
    EXPECT_EQ(RankSystem::CurrentRank(), nullptr);
    EXPECT_EQ(RankSystem::NextRank(), nullptr);
    EXPECT_EQ(RankSystem::CurrentId(), -1);
    EXPECT_EQ(RankSystem::CurrentTier(), -1);
    EXPECT_EQ(RankSystem::Progress(), 0.0f);
    EXPECT_EQ(RankSystem::GetFirstAvailableId(), -1);
    EXPECT_EQ(RankSystem::GetRewardCups(-10), -10);
    EXPECT_EQ(RankSystem::GetResetCups(), 40);
    RankSystem::ResetSeason();
    EXPECT_EQ(RankSystem::GrantedRewardId(), -1);
}

// ---- seasons on the trusted clock ----

// The world's clock is the device's; the time service answers with `serverNow` once a clock object
// starts.
class RankSeason : public RankLadder {
protected:
    // The base runs first because it resets the clock and the rank state. The fixed zone of UTC+2
    // keeps the month boundary independent of the machine's own zone.
    void SetUp() override {
        RankLadder::SetUp();
        Engine::TimeZone::SetLocal(Engine::TimeZone::Fixed(std::chrono::minutes(120)));
        savedRequest = Game::DateTimeManager::RequestServerTime;
        // The answer comes at once, inside the request, and `serverNow` is read at that moment, so
        // a test may change it up to its call of AnswerServer.
        Game::DateTimeManager::RequestServerTime = [this](std::function<void(const std::string&)> done,
                                                          std::function<void()>) {
            done(Engine::ToRoundTripString(serverNow));
        };
    }
    void TearDown() override {
        // The replaced request captures this fixture, so it has to be put back before the fixture
        // is destroyed.
        Game::DateTimeManager::RequestServerTime = savedRequest;
        Engine::TimeZone::SetLocal(Engine::TimeZone::System());
        RankLadder::TearDown();
    }
    // The server answers now.
    void AnswerServer() {
        // One step of the world lets the component start and send its request. A failed ASSERT
        // leaves only this helper, not the test that called it.
        Engine::GameObject::Create("Clock")->AddComponent<Game::DateTimeManager>();
        world.Step();
        ASSERT_TRUE(Game::DateTimeManager::ServerResponded());
    }
    static void StoreRefreshTime(DateTime end) {
        auto property = Tamsol::Storage::Storage::GetProperty<DateTime>(RankSystem::RefreshTimeKey, end,
                                                                        RankSystem::DataContainerKey);
        property->SetValue(end);
        property->Save();
    }
    int Resets() const { return static_cast<int>(std::count(events.begin(), events.end(), "season")); }

    Engine::Testing::TestWorld world;
    // Local time is UTC+2: April starts at 22:00 UTC on March 31.
    DateTime aprilStart = MakeDateTime(2024, 3, 31, 22, 0, 0, 0, DateTimeKind::Utc);
    DateTime mayStart = MakeDateTime(2024, 4, 30, 22, 0, 0, 0, DateTimeKind::Utc);
    // Initialised from `aprilStart`, so it has to be declared after it. Three seconds before the
    // boundary is near enough to cross it by stepping the world.
    DateTime serverNow = aprilStart - std::chrono::seconds(3);
    decltype(Game::DateTimeManager::RequestServerTime) savedRequest;
};

TEST_F(RankSeason, AResetClaimsTheRewardsOfTheNewRankAndEndsNextMonth) {
    SetLadder({Rank(0, 0, 0), Rank(1, 100), Rank(2, 200, 1), Rank(3, 400, 2, 0.5f), Rank(4, 600, -1, 0.5f),
               Rank(5, 800, 3, 0.5f)});
    // Rank 5 is held before the reset; 400 + 500 * 0.5 = 650 cups then fall into rank 4.
    StoreCups(900);
    AnswerServer();
    RankSystem::ResetSeason();
    EXPECT_EQ(RankSystem::Cups(), 650);
    EXPECT_EQ(RankSystem::CurrentId(), 4);
    EXPECT_EQ(RankSystem::GrantedRewardId(), 4);
    // The granted id is a high-water mark: with 4 stored, ranks 0 to 4 count as claimed and rank 5
    // does not.
    for (int id = 0; id <= 5; ++id)
        EXPECT_EQ(RankSystem::CheckRewardGranted(config->rankSystem.ranks[static_cast<std::size_t>(id)]), id <= 4) << id;
    EXPECT_EQ(RankSystem::RefreshTime(), aprilStart);
    EXPECT_TRUE(RankSystem::RefreshTimeTrustable());
    EXPECT_EQ(Resets(), 1);
    Restart();
    EXPECT_EQ(RankSystem::Cups(), 650);
    EXPECT_EQ(RankSystem::GrantedRewardId(), 4);
    EXPECT_EQ(RankSystem::RefreshTime(), aprilStart);
}

TEST_F(RankSeason, InTheMenuAcrossTheBoundaryItResetsOnceAtTheFirstFrameAfterIt) {
    SetLadder({Rank(0, 0, 0), Rank(1, 100, 1, 0.5f)});
    StoreCups(300);
    AnswerServer();
    int resetFrame = -1;
    for (int frame = 0; frame < 10; ++frame) {
        const bool before = Game::DateTimeManager::CurrentTime() < aprilStart;
        RankSystem::CheckSeasonTime();
        if (Resets() == 1 && resetFrame < 0) {
            resetFrame = frame;
            EXPECT_FALSE(before) << "a reset before the boundary";
            EXPECT_LT(Game::DateTimeManager::CurrentTime() - aprilStart, std::chrono::seconds(1));
        }
        // Ten frames of half a second cover about five seconds, enough to pass the boundary three
        // seconds ahead, and keep the first check after it less than a second late.
        world.Step(1, 0.5);
    }
    EXPECT_GT(resetFrame, 0);
    EXPECT_EQ(Resets(), 1);
    // 100 + 200 * 0.5 = 200; a second reset would have brought the count down to 150.
    EXPECT_EQ(RankSystem::Cups(), 200);
    EXPECT_EQ(RankSystem::RefreshTime(), mayStart);
}

TEST_F(RankSeason, ClosedAcrossTheBoundaryItResetsOnceAtTheFirstCheckWithServerTime) {
    SetLadder({Rank(0, 0, 0), Rank(1, 100, 1, 0.5f)});
    StoreCups(300);
    StoreRefreshTime(aprilStart);
    Restart();
    serverNow = aprilStart + std::chrono::hours(30);
    RankSystem::CheckSeasonTime();
    EXPECT_EQ(Resets(), 0) << "nothing before the server answers";
    EXPECT_EQ(RankSystem::Cups(), 300);
    EXPECT_EQ(RankSystem::RefreshTime(), aprilStart);

    AnswerServer();
    RankSystem::CheckSeasonTime();
    EXPECT_EQ(Resets(), 1);
    EXPECT_EQ(RankSystem::Cups(), 200);
    EXPECT_EQ(RankSystem::GrantedRewardId(), 1);
    EXPECT_EQ(RankSystem::RefreshTime(), mayStart);
    for (int frame = 0; frame < 5; ++frame) RankSystem::CheckSeasonTime();
    EXPECT_EQ(Resets(), 1);
}

TEST_F(RankSeason, AStoredEndStillAheadIsDerivedAfreshWithoutAReset) {
    StoreCups(150);
    StoreRefreshTime(mayStart + std::chrono::hours(24 * 40)); // an end from a device clock set ahead
    serverNow = aprilStart - std::chrono::hours(1);
    AnswerServer();
    // An end that far ahead cannot follow from a server time still in March, so it is replaced by
    // the start of the next local month, one hour away, and the season is not treated as over.
    RankSystem::CheckSeasonTime();
    EXPECT_EQ(Resets(), 0);
    EXPECT_EQ(RankSystem::RefreshTime(), aprilStart);
    EXPECT_TRUE(RankSystem::RefreshTimeTrustable());
    EXPECT_NEAR(RankSystem::TimeToNextRefresh(), 3600.0f, 1.0f);
}

TEST_F(RankSeason, NothingHappensBeforeTheServerAnswers) {
    StoreCups(300);
    SetLadder({Rank(0, 0, 0), Rank(1, 100, 1, 0.5f)});
    // By the device's clock this season ended an hour ago, so a check that relied on that clock
    // would reset at once.
    StoreRefreshTime(Engine::Testing::TestWorld::StartUtc() - std::chrono::hours(1));
    for (int frame = 0; frame < 5; ++frame) {
        RankSystem::CheckSeasonTime();
        world.Step();
    }
    EXPECT_EQ(Resets(), 0);
    EXPECT_EQ(RankSystem::Cups(), 300);
    EXPECT_FALSE(RankSystem::RefreshTimeTrustable());
}

// ---- claims ----

class RankClaims : public RankLadder {
protected:
    // The configuration gets one normal box for a rank to hand out. Openings are recorded as the
    // number of the type and the source, so a normal box from a rank reads "0 Ranks".
    void SetUp() override {
        RankLadder::SetUp();
        Game::BoxConfig normal;
        normal.type = Game::BoxType::Normal;
        config->boxes = {normal};
        boxHandler = [this](Game::BoxType type, const std::string& source) {
            opened.push_back(std::to_string(static_cast<int>(type)) + " " + source);
        };
        Game::BoxSystem::OnBoxOpen.Add(boxHandler);
        grantedHandler = [this] { ++granted; };
        RankSystem::OnRewardGranted.Add(grantedHandler);
    }
    void TearDown() override {
        Game::BoxSystem::OnBoxOpen.Remove(boxHandler);
        RankSystem::OnRewardGranted.Remove(grantedHandler);
        RankLadder::TearDown();
    }
    std::vector<std::string> opened;
    int granted = 0;
    Engine::Event<Game::BoxType, const std::string&>::Handler boxHandler;
    Engine::Event<>::Handler grantedHandler;
};

TEST_F(RankClaims, ARankWithABoxAndCoinsGivesOnlyTheBox) {
    config->rankSystem.ranks[1].box = Game::BoxType::Normal;
    // Both rewards sit on one rank to show that they are not added together: the box is given and
    // the 500 coins stay unpaid.
    config->rankSystem.ranks[1].coins = 500;
    StoreCups(150);
    const int coins = Game::ShopSystem::GetCurrency(Game::CurrencyType::Coin);
    RankSystem::GiveReward(config->rankSystem.ranks[1], nullptr);
    EXPECT_EQ(opened, (std::vector<std::string>{"0 Ranks"}));
    EXPECT_EQ(Game::ShopSystem::GetCurrency(Game::CurrencyType::Coin), coins);
    EXPECT_EQ(RankSystem::GrantedRewardId(), 1);
    EXPECT_EQ(granted, 1);
    RankSystem::GiveReward(config->rankSystem.ranks[1], nullptr);
    EXPECT_EQ(granted, 1) << "a claimed rank pays nothing more";
}

TEST_F(RankClaims, CoinsAndGemsArePaidToTheWallet) {
    config->rankSystem.ranks[1].coins = 500;
    config->rankSystem.ranks[2].gems = 15;
    StoreCups(250);
    const int coins = Game::ShopSystem::GetCurrency(Game::CurrencyType::Coin);
    const int gems = Game::ShopSystem::GetCurrency(Game::CurrencyType::Gem);
    // Each claim raises the granted id, and ranks up to that id no longer qualify. After rank 2
    // the answer is -1, as rank 3 needs 300 cups.
    EXPECT_EQ(RankSystem::GetFirstAvailableId(), 1);
    RankSystem::GiveReward(config->rankSystem.ranks[1], nullptr);
    EXPECT_EQ(RankSystem::GetFirstAvailableId(), 2);
    RankSystem::GiveReward(config->rankSystem.ranks[2], nullptr);
    EXPECT_EQ(Game::ShopSystem::GetCurrency(Game::CurrencyType::Coin), coins + 500);
    EXPECT_EQ(Game::ShopSystem::GetCurrency(Game::CurrencyType::Gem), gems + 15);
    EXPECT_EQ(RankSystem::GetFirstAvailableId(), -1);
    EXPECT_TRUE(opened.empty());
}

TEST_F(RankClaims, ACarDrawThatFindsNothingPaysNothingLogsTheRankAndCountsAsClaimed) {
    config->rankSystem.ranks[1].car = Game::CarRarity::Limited; // no car in this catalogue
    config->rankSystem.ranks[2].coins = 100;
    StoreCups(250);
    StorageTesting::Warnings warnings;
    RankSystem::GiveReward(config->rankSystem.ranks[1], nullptr);
    const auto logged = std::find_if(warnings.lines.begin(), warnings.lines.end(),
                                     [](const std::string& line) { return line.starts_with("Rank 1: no "); });
    EXPECT_NE(logged, warnings.lines.end()) << "the rank is logged";
    // Counting an empty draw as claimed keeps the rank from being offered again and blocking the
    // ones above it.
    EXPECT_EQ(RankSystem::GrantedRewardId(), 1);
    EXPECT_EQ(RankSystem::GetFirstAvailableId(), 2) << "the next rank can be claimed";
}

TEST_F(RankClaims, TheFirstAvailableIsTheFirstRankHeldWithAnUnclaimedReward) {
    config->rankSystem.ranks[2].gems = 5;
    config->rankSystem.ranks[3].gems = 5;
    StoreCups(250);
    EXPECT_EQ(RankSystem::GetFirstAvailableId(), 2) << "ranks 0 and 1 have no reward; rank 3 is not held";
    RankSystem::SetGrantedRewardId(2);
    EXPECT_EQ(RankSystem::GetFirstAvailableId(), -1);
}

TEST_F(RankClaims, ResetDataStartsOver) {
    config->rankSystem.ranks[1].gems = 5;
    // AddCups is used instead of StoreCups because it raises the maximum too, which gives
    // ResetData something to clear.
    RankSystem::AddCups(250);
    RankSystem::GiveReward(config->rankSystem.ranks[1], nullptr);
    RankSystem::ResetData();
    EXPECT_EQ(RankSystem::Cups(), 0);
    EXPECT_EQ(RankSystem::MaxCups(), 0);
    EXPECT_EQ(RankSystem::GrantedRewardId(), -1);
    Restart();
    EXPECT_EQ(RankSystem::MaxCups(), 0);
}

} // namespace
