// The qualifying offer: its refresh period, the draw of a new offer, the first offers, and what a
// finished race pays by its place.
#include "game/progression/Qualifying.h"

#include "engine/core/LogCapture.h"
#include "engine/math/Random.h"
#include "game/core/ActionTime.h"
#include "game/core/DateTimeManager.h"
#include "game/core/storage/StorageTestSupport.h"
#include "game/progression/MatchTestSupport.h"
#include "game/flow/DefaultGameConfiguration.h"
#include "game/garage/CarSystem.h"
#include "game/progression/RankSystem.h"
#include "game/progression/ShopSystem.h"
#include "game/track/MapManager.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Game::GameMode;
using Game::GameResult;
using Game::MatchSystem;
using Game::Qualifying;

// A car type of -1 stands for any class. Version 1 is the version that AddMapWithTwoTracks gives
// its tracks.
Game::Match MatchOn(int map, int track, int carType = -1) {
    Game::Match match;
    match.mode = GameMode::Qualifying;
    match.map = map;
    match.track = track;
    match.carType = carType;
    match.version = 1;
    return match;
}

// Maps 1 and 2 open to qualifying (two tracks each), a road car and a super car of which only the road
// car is unlocked, and a qualifying section with pay for four places.
class QualifyingTest : public StorageTesting::StorageFile {
protected:
    // Builds the whole configuration before Activate publishes it. The hooks are saved first
    // because tests replace AbVersion.
    void SetUp() override {
        StorageFile::SetUp();
        saved = {Qualifying::AbVersion, MatchSystem::HandleQualifyingResult};
        config = std::make_shared<Game::DefaultGameConfiguration>();
        for (int id : {0, 1}) {
            Game::CarConfig record;
            record.id = id;
            record.type = id == 0 ? Game::CarType::Road : Game::CarType::Super;
            record.basicPerf = {0.5f, 100, 20, 30};
            record.topPerf = {0.9f, 200, 40, 60};
            record.bpCosts = {10, 20, 40, 80, 160};
            config->carSystem.cars.push_back(record);
        }
        for (int id : {1, 2}) AddMap(id);
        // Pay by place, starting with the first: the fourth place earns 50, more than the 30 of
        // the third.
        config->qualifying.rewardCoins = {120, 60, 30, 50};
        // One rank, whose matches win or lose these cups by place.
        Game::RankConfig rank;
        rank.tier = 0;
        rank.rewardCups = {30, 20, 10, -5};
        config->rankSystem.ranks = {rank};
        // The first entry is map 1, track 0, and the third is map 2, track 0. The first-offer
        // tests tell the entries apart by these numbers.
        config->qualifying.initialMatches = {MatchOn(1, 0), MatchOn(1, 1), MatchOn(2, 0)};
        Activate();
        MatchSystem::SetStartedMatch(GameMode::None);
    }
    void TearDown() override {
        Qualifying::AbVersion = saved.abVersion;
        MatchSystem::HandleQualifyingResult = saved.result;
        MatchSystem::ResetStaticState();
        Qualifying::ResetStaticState();
        Game::CarSystem::SetCars({}, 0);
        Game::DefaultGameConfiguration::SetActive(nullptr);
        Game::MapManager::Reset();
        StorageFile::TearDown();
    }

    // Changes just the configuration; Activate has to follow for the map to take part in a draw.
    void AddMap(int id) { Game::Testing::AddMapWithTwoTracks(*config, id); }
    // Publishes the configuration and sets up again what depends on it. A test that edits `config`
    // or `superUnlocked` afterwards has to call it again.
    void Activate() {
        Game::DefaultGameConfiguration::SetActive(config);
        Game::MapManager::Reset();
        Game::ShopSystem::Init();
        auto road = std::make_shared<Game::CarModel>();
        road->configId = 0;
        road->unlocked = true;
        auto super = std::make_shared<Game::CarModel>();
        super->configId = 1;
        super->unlocked = superUnlocked;
        Game::CarSystem::SetCars({road, super}, 0);
    }
    // A finished race of the current offer with this result and place, paid by the mode.
    void Finish(GameResult result, int ranking) {
        auto summary = std::make_shared<Game::MatchSummaryData>();
        summary->result = result;
        summary->ranking = ranking;
        // Names the mode whose race has ended, so it must come before HandleMatchResult, which
        // then pays by the qualifying rules.
        MatchSystem::SetStartedMatch(GameMode::Qualifying);
        MatchSystem::HandleMatchResult(summary);
    }

    struct {
        decltype(Qualifying::AbVersion) abVersion;
        decltype(MatchSystem::HandleQualifyingResult) result;
    } saved;
    std::shared_ptr<Game::DefaultGameConfiguration> config;
    // Read by Activate alone, so a new value takes effect at the next call.
    bool superUnlocked = false;
};

TEST_F(QualifyingTest, WithoutARefreshTheOfferHasRunOutAndIsDrawn) {
    // No refresh stored means an infinite time since the last one. The time left stops at 0 and
    // does not go negative, and the offer is due.
    EXPECT_TRUE(std::isinf(Qualifying::TimeSinceLastRefresh()));
    EXPECT_EQ(Qualifying::TimeToNextRefresh(), 0.0f);
    EXPECT_FALSE(Qualifying::CurrentMatch());
    const auto offer = Qualifying::GetMatch(false);
    ASSERT_TRUE(offer);
    EXPECT_EQ(offer->mode, GameMode::Qualifying);
    EXPECT_EQ(offer->version, 1);
    EXPECT_EQ(Qualifying::PlayedMaps(), std::vector<int>{offer->map});
    // The draw starts a new period of 300 seconds.
    EXPECT_EQ(Qualifying::TimeToNextRefresh(), 300.0f);
}

TEST_F(QualifyingTest, TheOfferRefreshedAlmostAPeriodAgoHasOneSecondLeftAndStays) {
    Qualifying::SetCurrentMatch(std::make_shared<Game::Match>(MatchOn(1, 1)));
    // Moves the last refresh 299.2 seconds into the past. Of the 300 seconds 0.8 are left, and the
    // time left is given as a whole second, 1.
    Tamsol::Storage::Storage::GetProperty<std::shared_ptr<Game::ActionTime>>(Qualifying::RefreshTimeKey, nullptr,
                                                                           Qualifying::DataContainerKey)
        ->SetValue(std::make_shared<Game::ActionTime>(Game::DateTimeManager::CurrentTime() -
                                                      std::chrono::milliseconds(299200)));
    EXPECT_EQ(Qualifying::TimeToNextRefresh(), 1.0f);
    // While time is left, a call without force returns the stored offer unchanged.
    const auto offer = Qualifying::GetMatch(false);
    ASSERT_TRUE(offer);
    EXPECT_EQ(offer->map, 1);
    EXPECT_EQ(offer->track, 1);
    EXPECT_NE(Qualifying::GetMatch(true)->map, 1) << "a forced refresh moves to another map";
}

TEST_F(QualifyingTest, ARefreshPrefersMapsNotOfferedYetThenAnyOtherMap) {
    AddMap(3);
    Activate();
    Qualifying::SetCurrentMatch(std::make_shared<Game::Match>(MatchOn(1, 0)));
    auto played = Tamsol::Storage::Storage::GetProperty<std::vector<int>>(Qualifying::PlayedMapsKey, {},
                                                                         Qualifying::DataContainerKey);
    for (int seed = 0; seed < 8; ++seed) {
        // Each refresh adds the map it draws to this list, so it is put back to {1, 2} every round
        // to keep map 3 the one not offered.
        played->SetValue({1, 2});
        Engine::Random::InitState(seed);
        Qualifying::SetCurrentMatch(std::make_shared<Game::Match>(MatchOn(1, 0)));
        Qualifying::RefreshMatch();
        EXPECT_EQ(Qualifying::CurrentMatch()->map, 3) << "the one map not offered yet";
    }
    std::set<int> maps;
    // The list is no longer put back: after the last round above it holds all three maps. The draw
    // then falls back to any map but the current map 1, and sixteen seeds are enough to see both 2
    // and 3.
    for (int seed = 0; seed < 16; ++seed) {
        Engine::Random::InitState(seed);
        Qualifying::SetCurrentMatch(std::make_shared<Game::Match>(MatchOn(1, 0)));
        Qualifying::RefreshMatch();
        maps.insert(Qualifying::CurrentMatch()->map);
    }
    EXPECT_EQ(maps, (std::set<int>{2, 3})) << "all offered: any map but the current one";
}

TEST_F(QualifyingTest, AnAnyClassOfferStaysAnyClassWhenTheDrawnClassHasNoUnlockedCar) {
    // The experience level draws the super class every time.
    config->expLevels = {{0, {0.0f, 0.0f, 1.0f, 0.0f}, {1.0f, 0.0f, 0.0f}}};
    Activate();
    // The strongest potential over all classes. The offer may lie from 20 below it to 19 above,
    // but not under 0.
    const int top = Game::CarSystem::GetTopPotential(Game::CarType::Any);
    for (int seed = 0; seed < 16; ++seed) {
        Engine::Random::InitState(seed);
        Qualifying::SetCurrentMatch(std::make_shared<Game::Match>(MatchOn(1, 0)));
        Qualifying::RefreshMatch();
        const auto offer = Qualifying::CurrentMatch();
        // The super car is still locked, so asking for its class would make an offer that the
        // player cannot race.
        EXPECT_EQ(offer->carType, -1) << seed;
        EXPECT_GE(offer->potential, std::max(0, top - 20));
        EXPECT_LE(offer->potential, std::max(0, top + 19));
    }
    // Same draws as before, but with a super car to drive. The offer now asks for the drawn class,
    // 2, in some rounds and stays at -1 in others.
    superUnlocked = true;
    Activate();
    std::set<int> classes;
    for (int seed = 0; seed < 16; ++seed) {
        Engine::Random::InitState(seed);
        Qualifying::SetCurrentMatch(std::make_shared<Game::Match>(MatchOn(1, 0)));
        Qualifying::RefreshMatch();
        classes.insert(Qualifying::CurrentMatch()->carType);
    }
    EXPECT_EQ(classes, (std::set<int>{-1, 2})) << "the coin flip gives the drawn class once a car of it is there";
}

TEST_F(QualifyingTest, WithASingleMapTheOfferStaysWithOneWarning) {
    // Takes map 2 away, so map 1, which is already on offer, is the only one left.
    config->maps.pop_back();
    Activate();
    Qualifying::SetCurrentMatch(std::make_shared<Game::Match>(MatchOn(1, 1)));
    Engine::Testing::LogCapture log;
    Qualifying::RefreshMatch();
    EXPECT_EQ(log.Warnings().size(), 1u);
    EXPECT_EQ(Qualifying::CurrentMatch()->map, 1);
    EXPECT_EQ(Qualifying::CurrentMatch()->track, 1);
    EXPECT_GT(Qualifying::TimeToNextRefresh(), 0.0f) << "for another period";
}

TEST_F(QualifyingTest, TheFirstOfferFollowsTheFirstRaceTest) {
    Qualifying::AbVersion = [](const std::string& name) {
        EXPECT_EQ(name, "first_race");
        return 1;
    };
    // Index 0 is the one that looks at the test group: group 1 gets entry 0 and group 0 gets entry
    // 2. Other indexes are taken directly.
    EXPECT_EQ(Qualifying::GetInitialMatch(0)->track, 0) << "group 1: the first";
    Qualifying::AbVersion = [](const std::string&) { return 0; };
    EXPECT_EQ(Qualifying::GetInitialMatch(0)->map, 2) << "group 0: the third";
    EXPECT_EQ(Qualifying::GetInitialMatch(1)->track, 1) << "another index as it is";
    // The three calls offered maps 1, 2 and 1. A map that is already on the list is not added a
    // second time.
    EXPECT_EQ(Qualifying::PlayedMaps(), (std::vector<int>{1, 2}));
    EXPECT_EQ(Qualifying::TimeToNextRefresh(), 300.0f);
}

TEST_F(QualifyingTest, AnUnknownTestCountsAsGroupZeroAndAnIndexOutsideTheListAsTheFirst) {
    // The exception does not reach the caller: it counts as group 0 with one warning, which leads
    // to the third entry, map 2.
    Qualifying::AbVersion = [](const std::string& name) -> int { throw std::invalid_argument("unknown " + name); };
    Engine::Testing::LogCapture log;
    const auto first = Qualifying::GetInitialMatch(0);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->map, 2);
    EXPECT_EQ(log.Warnings().size(), 1u);
    // The list has three entries, so 7 is outside and gives the first one, map 1 and track 0.
    const auto outside = Qualifying::GetInitialMatch(7);
    ASSERT_TRUE(outside);
    EXPECT_EQ(outside->map, 1);
    EXPECT_EQ(outside->track, 0);
    EXPECT_EQ(Qualifying::CurrentMatch(), outside);
}

// One way to end a race and what it must pay. The cups are the change, which may be negative, and
// `newOffer` tells whether the offer moves on.
struct PayCase {
    const char* name;
    GameResult result;
    int ranking;
    int coins;
    int cups;
    bool newOffer;
};
class QualifyingPay : public QualifyingTest, public ::testing::WithParamInterface<PayCase> {};

TEST_P(QualifyingPay, PaysCoinsAndCupsByPlace) {
    const PayCase& c = GetParam();
    // Starting with 20 cups leaves room for the loss: -5 has to leave 15.
    Game::RankSystem::AddCups(20);
    const int coins = Game::ShopSystem::Coins();
    const auto offer = std::make_shared<Game::Match>(MatchOn(1, 1));
    Qualifying::SetCurrentMatch(offer);
    Finish(c.result, c.ranking);
    const auto summary = MatchSystem::SummaryData();
    ASSERT_TRUE(summary);
    EXPECT_EQ(summary->rewardCoins, c.coins);
    EXPECT_EQ(summary->rewardCups, c.cups);
    EXPECT_EQ(Game::ShopSystem::Coins() - coins, c.coins);
    EXPECT_EQ(Game::RankSystem::Cups(), 20 + c.cups);
    // The offer was on map 1 and a refresh avoids the current map, so a different map means that a
    // new offer was drawn.
    EXPECT_EQ(Qualifying::CurrentMatch()->map != 1, c.newOffer);
    Restart();
    EXPECT_EQ(Game::RankSystem::Cups(), 20 + c.cups) << "saved";
    EXPECT_EQ(Game::ShopSystem::Coins() - coins, c.coins) << "saved";
}

// The place is brought into 1 to 4 before the lookup: 0 pays like first (120 coins, 30 cups) and 9
// like fourth (50 and -5). A cancelled race pays no coins and costs the cups of the last place,
// even when it was left in first. Winning the first place brings a new offer.
INSTANTIATE_TEST_SUITE_P(, QualifyingPay,
                         ::testing::Values(PayCase{"First", GameResult::Win, 1, 120, 30, true},
                                           PayCase{"PlaceZeroCountsAsFirst", GameResult::Win, 0, 120, 30, true},
                                           PayCase{"Second", GameResult::Win, 2, 60, 20, false},
                                           PayCase{"BeyondTheLastCountsAsLast", GameResult::Lose, 9, 50, -5, false},
                                           PayCase{"QuitNeverPays", GameResult::Cancel, 2147483647, 0, -5, false},
                                           PayCase{"QuitInFirstPlaceNeverPays", GameResult::Cancel, 1, 0, -5, false}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(QualifyingTest, APlaceWithoutAnEntryPaysNothing) {
    // A single entry leaves the second place without pay. It earns 0 and does not fall back to the
    // 120 of the entry before it.
    config->qualifying.rewardCoins = {120};
    Activate();
    Qualifying::SetCurrentMatch(std::make_shared<Game::Match>(MatchOn(1, 1)));
    const int coins = Game::ShopSystem::Coins();
    Finish(GameResult::Win, 2);
    EXPECT_EQ(Game::ShopSystem::Coins(), coins);
    EXPECT_EQ(MatchSystem::SummaryData()->rewardCoins, 0);
}

TEST_F(QualifyingTest, LocalGhostsAreFoundByMapAndTrack) {
    Game::RaceGhost ghost;
    ghost.map = 2;
    ghost.track = 1;
    EXPECT_FALSE(Qualifying::LocalGhostExists(MatchOn(2, 1)));
    Qualifying::AddLocalGhost(ghost);
    EXPECT_TRUE(Qualifying::LocalGhostExists(MatchOn(2, 1)));
    // The map alone is not enough: the same map with another track has no ghost.
    EXPECT_FALSE(Qualifying::LocalGhostExists(MatchOn(2, 0)));
}

TEST_F(QualifyingTest, ResetDataForgetsTheOfferButNotTheMapsOffered) {
    Qualifying::GetMatch(false);
    Qualifying::ResetData();
    EXPECT_FALSE(Qualifying::CurrentMatch());
    EXPECT_EQ(Qualifying::TimeToNextRefresh(), 0.0f);
    // The one map drawn above stays on the list, so the next draw still prefers the others.
    EXPECT_EQ(Qualifying::PlayedMaps().size(), 1u);
}

} // namespace
