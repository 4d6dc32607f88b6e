// The tournament board: its first build, its growth with the player's level and its rebuild on the
// trusted clock; what a race pays and the stars it gives a tour; the star ladder and its grants.
#include "game/progression/Tournament.h"

#include "engine/core/LogCapture.h"
#include "engine/core/WallClock.h"
#include "engine/math/Random.h"
#include "game/core/DateTimeManager.h"
#include "game/core/storage/StorageTestSupport.h"
#include "game/progression/MatchTestSupport.h"
#include "game/flow/DefaultGameConfiguration.h"
#include "game/garage/CarSystem.h"
#include "game/progression/BoxSystem.h"
#include "game/progression/ExpSystem.h"
#include "game/progression/ShopSystem.h"
#include "game/track/MapManager.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace {

using Game::GameMode;
using Game::GameResult;
using Game::MatchSystem;
using Game::Tournament;

// The default car type of -1 stands for any class; a tour that is meant for one class has to name
// it.
Game::Match MatchOn(int map, int track, int carType = -1) {
    Game::Match match;
    match.mode = GameMode::Tournament;
    match.map = map;
    match.track = track;
    match.carType = carType;
    match.version = 1;
    return match;
}

// A ladder step that pays only coins, the other kinds staying at their defaults.
Tournament::Reward Coins(int coins, int minStars) {
    Tournament::Reward reward;
    reward.coins = coins;
    reward.minStars = minStars;
    return reward;
}

// Maps 1 to 3 open to the tournament (two tracks each), a road, a sports and a super car, three
// experience levels whose class chances are one class each (road, super, sports), four slots of which
// the first level opens two, one default tour, and a ladder at 5, 10 and 15 stars.
class TournamentTest : public StorageTesting::StorageFile {
protected:
    void SetUp() override {
        StorageFile::SetUp();
        // Taken before a test can replace the hooks. The order must match the members of the saved
        // struct: result, ghost, animation.
        saved = {MatchSystem::HandleTournamentResult, MatchSystem::PlayerGhost, Tournament::PlayBoxAnimation};
        Game::DateTimeManager::ResetServerTime();
        config = std::make_shared<Game::DefaultGameConfiguration>();
        // The position in this list is the car's id as well, so car 0 is the road car, 1 the
        // sports car and 2 the super car.
        const Game::CarType types[] = {Game::CarType::Road, Game::CarType::Sports, Game::CarType::Super};
        for (int id = 0; id < 3; ++id) {
            Game::CarConfig record;
            record.id = id;
            record.type = types[id];
            // The formulas spread the cars apart: the second value runs 100, 150, 200 for the
            // basic performance and 200, 300, 400 for the top one, so each class has its own
            // potential.
            record.basicPerf = {0.5f, 100 + 50 * id, 20, 30};
            record.topPerf = {0.9f, 200 + 100 * id, 40, 60};
            record.bpCosts = {10, 20, 40, 80, 160};
            config->carSystem.cars.push_back(record);
        }
        for (int id : {1, 2, 3}) AddMap(id);
        // The second group holds the class chances, indexed by class: road, sports, super. Level 0
        // always gives road, level 1 super and level 2 sports, so the class of a drawn tour tells
        // which level's chances were used.
        config->expLevels = {{0, {1.0f, 0.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}},
                             {100, {0.0f, 0.0f, 1.0f, 0.0f}, {1.0f, 0.0f, 0.0f}},
                             {250, {0.0f, 1.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}}};
        Tournament& tournament = config->tournament;
        tournament.toursAmount = 4;
        // One entry for each slot, the level id that opens it: two slots are open at level 0 and
        // all four from level 1.
        tournament.tourExpLevels = {0, 0, 1, 1};
        // One tour fewer than the two slots open at the start, which lets the tests tell the first
        // build (one default tour) from a rebuild (two drawn tours).
        tournament.defaultTours = {MatchOn(2, 1, 0)};
        // Coins by finishing place, first to fourth.
        tournament.rewardCoins = {200, 120, 60, 20};
        tournament.starRewards = {Coins(300, 5), Coins(400, 10), Coins(500, 15)};
        Activate();
        MatchSystem::SetStartedMatch(GameMode::None);
    }
    // Hooks, match and tournament state, cars, configuration and maps are all static, so each is
    // put back or emptied here before the storage is taken down.
    void TearDown() override {
        MatchSystem::HandleTournamentResult = saved.result;
        MatchSystem::PlayerGhost = saved.playerGhost;
        Tournament::PlayBoxAnimation = saved.boxAnimation;
        MatchSystem::ResetStaticState();
        Tournament::ResetStaticState();
        Game::CarSystem::SetCars({}, 0);
        Game::DefaultGameConfiguration::SetActive(nullptr);
        Game::MapManager::Reset();
        StorageFile::TearDown();
    }

    void AddMap(int id) { Game::Testing::AddMapWithTwoTracks(*config, id); }
    // SetUp calls this once; a test that edits config afterwards calls it again so that the maps,
    // the shop and the garage are set up anew from the changed values. SetActive comes first
    // because the later steps depend on the active configuration.
    void Activate() {
        Game::DefaultGameConfiguration::SetActive(config);
        Game::MapManager::Reset();
        Game::ShopSystem::Init();
        std::vector<std::shared_ptr<Game::CarModel>> cars;
        for (int id = 0; id < 3; ++id) {
            auto car = std::make_shared<Game::CarModel>();
            car->configId = id;
            // Only the road car is owned.
            car->unlocked = id == 0;
            cars.push_back(car);
        }
        Game::CarSystem::SetCars(cars, 0);
    }
    // A board of tours with these stars.
    static void Board(const std::vector<int>& stars) {
        std::vector<Tournament::Tour> tours;
        for (std::size_t i = 0; i < stars.size(); ++i) {
            // Tours alternate between the two tracks of map 1, so neighbours on the board differ
            // in their match and not just in their stars.
            Tournament::Tour tour(MatchOn(1, static_cast<int>(i % 2)));
            tour.stars = stars[i];
            tours.push_back(tour);
        }
        Tournament::SetCurrentTours(tours);
    }
    // A finished race of the tour at `index` with this result and place, handled by the match system.
    static void Finish(int index, GameResult result, int ranking) {
        // The result is credited to the tour at this index, so it is set before the result is
        // handled. An index of -1 stands for a race that belongs to no tour.
        Tournament::SetLastTourIndex(index);
        auto summary = std::make_shared<Game::MatchSummaryData>();
        summary->result = result;
        summary->ranking = ranking;
        // The started mode is what sends the result to the tournament's handling, so it too has to
        // be set before HandleMatchResult.
        MatchSystem::SetStartedMatch(GameMode::Tournament);
        MatchSystem::HandleMatchResult(summary);
    }

    struct {
        decltype(MatchSystem::HandleTournamentResult) result;
        decltype(MatchSystem::PlayerGhost) playerGhost;
        decltype(Tournament::PlayBoxAnimation) boxAnimation;
    } saved;
    std::shared_ptr<Game::DefaultGameConfiguration> config;
    // Declared before useClock, which refers to it: members are built in order and destroyed in
    // reverse, so the override is gone before the clock is. Time moves only when a test advances
    // it.
    Engine::ManualWallClock clock{Engine::MakeDateTime(2026, 3, 1, 12, 0, 0, 0, Engine::DateTimeKind::Utc)};
    Engine::WallClockOverride useClock{clock};
};

TEST_F(TournamentTest, TheBoardIsBuiltGrowsWithTheLevelAndIsRebuiltStrictlyAfterItsPeriod) {
    // The first board: the default tours in order, with no stars, though the level opens two slots.
    EXPECT_EQ(Tournament::UnlockedToursAmount(), 2);
    // With no board built yet there is nothing to wait for. The GetTours call below builds the
    // board and starts the period of 10800 seconds, three hours.
    EXPECT_EQ(Tournament::TimeToNextRefresh(), 0.0f);
    const std::vector<Tournament::Tour> first = Tournament::GetTours();
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(first[0].mode, GameMode::Tournament);
    EXPECT_EQ(first[0].map, 2);
    EXPECT_EQ(first[0].track, 1);
    EXPECT_EQ(first[0].carType, 0);
    EXPECT_EQ(first[0].stars, 0);
    EXPECT_EQ(Tournament::PlayedMaps(), std::vector<int>{2});
    EXPECT_EQ(Tournament::TimeToNextRefresh(), 10800.0f);

    // A level up opens all four slots: FillTours adds random tours up to them, each naming the class of
    // the level after the player's (level 2: sports), never the any-class of its match.
    Game::ExpSystem::SetCurrentId(1);
    EXPECT_EQ(Tournament::UnlockedToursAmount(), 4);
    // A fixed seed makes the random tours the same in each run.
    Engine::Random::InitState(3);
    Tournament::FillTours();
    const int top = Game::CarSystem::GetTopPotential(Game::CarType::Sports);
    // Reads everything back from storage, so the checks that follow see what FillTours saved and
    // not what it left in memory.
    Restart();
    const std::vector<Tournament::Tour> filled = Tournament::CurrentTours();
    ASSERT_EQ(filled.size(), 4u) << "saved";
    EXPECT_EQ(filled[0].map, 2) << "the default tour stays first";
    for (std::size_t i = 1; i < filled.size(); ++i) {
        EXPECT_EQ(filled[i].mode, GameMode::Tournament);
        EXPECT_EQ(filled[i].carType, 1) << "drawn from the next level's chances";
        // The drawn potential lies from 20 below to 19 above the class's top potential and is
        // never negative. A top of 100 would allow 80 to 119, a top of 10 only 0 to 29.
        EXPECT_GE(filled[i].potential, std::max(0, top - 20));
        EXPECT_LE(filled[i].potential, std::max(0, top + 19));
    }
    // Map 2 was noted by the default tour, and the three added tours take the unplayed maps 1 and
    // 3 first. The third one has to reuse a map, and the list still holds three entries.
    EXPECT_EQ(Tournament::PlayedMaps().size(), 3u) << "maps not played yet first: all three";

    // Exactly a period after the build the board stays; strictly later it is rebuilt, and the ladder
    // and the raced tour start over.
    Tournament::CurrentTours()[1].stars = 2;
    Tournament::SaveCurrentTours();
    Tournament::SetGrantedReward(0);
    Tournament::SetLastTourIndex(1);
    // Exactly on the limit the remaining time is already 0, yet GetTours still returns the marked
    // board. One millisecond more tips it over.
    clock.Advance(std::chrono::seconds(10800));
    EXPECT_EQ(Tournament::TimeToNextRefresh(), 0.0f);
    EXPECT_EQ(Tournament::GetTours()[1].stars, 2) << "not yet rebuilt";
    EXPECT_EQ(Tournament::GrantedReward(), 0);
    EXPECT_EQ(Tournament::LastTourIndex(), 1);
    clock.Advance(std::chrono::milliseconds(1));
    const std::vector<Tournament::Tour> rebuilt = Tournament::GetTours();
    ASSERT_EQ(rebuilt.size(), 4u);
    // All four tours are now drawn, none taken from the defaults: the default tour had car type 0,
    // so a 1 in the first place too proves it is gone.
    for (const Tournament::Tour& tour : rebuilt) {
        EXPECT_EQ(tour.stars, 0);
        EXPECT_EQ(tour.carType, 1);
    }
    // -1 means that no step of the ladder has been granted and no tour has been raced.
    EXPECT_EQ(Tournament::GrantedReward(), -1);
    EXPECT_EQ(Tournament::LastTourIndex(), -1);
    EXPECT_EQ(Tournament::TimeToNextRefresh(), 10800.0f);
    Restart();
    EXPECT_EQ(Tournament::GrantedReward(), -1) << "saved";
    EXPECT_EQ(Tournament::CurrentTours().size(), 4u) << "saved";
}

TEST_F(TournamentTest, AnEmptyBoardIsRebuiltAtOnce) {
    // Uses up the first build, which would hand out the default tour. The empty board set next is
    // then filled as a rebuild, with two drawn tours for level 0 and without waiting for the
    // period.
    Tournament::GetTours();
    Tournament::SetCurrentTours({});
    EXPECT_EQ(Tournament::GetTours().size(), 2u) << "the open slots";
}

TEST_F(TournamentTest, AModeWithoutMatchesLeavesTheBoardShorterWithOneWarning) {
    // The configuration changes after SetUp has activated it, hence the second Activate.
    config->maps.clear();
    Activate();
    // The first build works without any maps because it copies the default tour. It also runs
    // before the log capture starts, so only what FillTours writes is counted.
    Tournament::GetTours();
    Engine::Testing::LogCapture log;
    Tournament::FillTours();
    EXPECT_EQ(Tournament::CurrentTours().size(), 1u) << "only the default tour";
    EXPECT_EQ(log.Warnings().size(), 1u);
    // A second capture counts the rebuild separately. Both open slots stay empty this time, but
    // there is still just one warning, not one for each slot.
    Engine::Testing::LogCapture rebuild;
    Tournament::RefreshTours();
    EXPECT_TRUE(Tournament::CurrentTours().empty());
    EXPECT_EQ(rebuild.Warnings().size(), 1u);
}

TEST_F(TournamentTest, ShortSlotLevelsOpenNoMoreThanTheyList) {
    // One level listed against four slots: even at level id 2 only the listed slot opens, and the
    // missing entries do not count as open.
    config->tournament.tourExpLevels = {0};
    Activate();
    Game::ExpSystem::SetCurrentId(2);
    EXPECT_EQ(Tournament::UnlockedToursAmount(), 1);
}

// One race of the tour at index 1: its stars before, the result and place, then the coins paid,
// the stars after and whether the run is posted.
struct ResultCase {
    const char* name;
    int starsBefore;
    GameResult result;
    int ranking;
    int coins;
    int starsAfter;
    bool posted;
};
class TournamentResult : public TournamentTest, public ::testing::WithParamInterface<ResultCase> {};

TEST_P(TournamentResult, PaysByPlaceAndGivesTheTourItsBestStars) {
    const ResultCase& c = GetParam();
    int asked = 0;
    // Being asked for the player's ghost is taken as the sign that the run is being posted; the
    // count shows that this happens once, or not at all for a quit.
    MatchSystem::PlayerGhost = [&asked]() -> std::shared_ptr<Game::RaceGhost> {
        ++asked;
        return std::make_shared<Game::RaceGhost>(); // no frames: the client sends nothing
    };
    // The race belongs to the second tour. The first stays at zero stars and shows that the result
    // is not credited to the wrong one.
    Board({0, c.starsBefore});
    // Only the difference is checked, so the balance the player starts with does not matter.
    const int coins = Game::ShopSystem::Coins();
    Finish(1, c.result, c.ranking);
    EXPECT_EQ(MatchSystem::SummaryData()->rewardCoins, c.coins);
    EXPECT_EQ(Game::ShopSystem::Coins() - coins, c.coins);
    EXPECT_EQ(asked, c.posted ? 1 : 0) << "the run is posted";
    EXPECT_EQ(Tournament::LastTourIndex(), 1) << "kept for the screen";
    Restart();
    EXPECT_EQ(Tournament::CurrentTours()[1].stars, c.starsAfter);
    EXPECT_EQ(Tournament::CurrentTours()[0].stars, 0);
    EXPECT_EQ(Game::ShopSystem::Coins() - coins, c.coins) << "saved";
}

// First place is worth three stars and third place one, and a tour keeps the better of its old and
// new stars: second place after 3 leaves 3, first after 2 gives 3. A place past the end of the
// coin list pays the last entry, so ninth gets 20. A quit pays nothing even when its ranking says
// first.
INSTANTIATE_TEST_SUITE_P(, TournamentResult,
                         ::testing::Values(ResultCase{"SecondPlaceKeepsThreeStars", 3, GameResult::Win, 2, 120, 3, true},
                                           ResultCase{"FirstAfterSecondRaisesTwoToThree", 2, GameResult::Win, 1, 200, 3, true},
                                           ResultCase{"ThirdPlaceGivesOne", 0, GameResult::Win, 3, 60, 1, true},
                                           ResultCase{"ALossPaysItsPlaceAndNoStars", 1, GameResult::Lose, 4, 20, 1, true},
                                           ResultCase{"BeyondTheLastCountsAsLast", 0, GameResult::Lose, 9, 20, 0, true},
                                           ResultCase{"AQuitPaysNothingAndPostsNothing", 0, GameResult::Cancel, 1, 0, 0, false}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(TournamentTest, AQuitCostsNoMoreThanTheLastPlacesLoss) {
    // With a negative last entry a quit is charged that amount: -30 here, whereas the table above
    // has 20 in last place and a quit gives 0. A quit thus gets the last place's coins only when
    // they are a loss.
    config->tournament.rewardCoins = {200, 120, 60, -30};
    Activate();
    // Gives the player enough to cover the charge, and comes before the balance is noted so that
    // it stays out of the difference.
    Game::ShopSystem::GiveCurrency(Game::CurrencyType::Coin, 100, GameMode::None);
    Board({0});
    const int coins = Game::ShopSystem::Coins();
    Finish(0, GameResult::Cancel, MatchSystem::CancelledRanking);
    EXPECT_EQ(Game::ShopSystem::Coins() - coins, -30);
}

TEST_F(TournamentTest, ARaceOfNoTourOnTheBoardPaysCoinsAndGivesNoStars) {
    Board({1, 1});
    const int coins = Game::ShopSystem::Coins();
    // First place still pays its 200 coins, but with no tour to credit the total stays at the 1 +
    // 1 stars of the board.
    Finish(-1, GameResult::Win, 1);
    EXPECT_EQ(Game::ShopSystem::Coins() - coins, 200);
    EXPECT_EQ(Tournament::TotalStars(), 2);
}

TEST_F(TournamentTest, TheLadderIsGrantedInOrder) {
    // Twelve stars reach the steps at 5 and 10 but not the one at 15, so 300 + 400 = 700 coins can
    // be granted.
    Board({3, 3, 3, 3}); // 12 stars
    const auto& ladder = Tournament::Config().starRewards;
    EXPECT_EQ(Tournament::GetAvailableRewardId(), 0);
    const int coins = Game::ShopSystem::Coins();
    int granted = 0;
    // The callback refers to a local counter, so the event has to be cleared before the test ends.
    Tournament::OnRewardGranted.Add([&granted] { ++granted; });
    Tournament::GiveReward(ladder[0], nullptr);
    EXPECT_EQ(Tournament::GetAvailableRewardId(), 1);
    Tournament::GiveReward(ladder[1], nullptr);
    EXPECT_EQ(Tournament::GetAvailableRewardId(), -1);
    // GetAvailableRewardId already says -1, and GiveReward checks for itself as well: the call
    // pays nothing, leaves GrantedReward at 1 and raises no event.
    Tournament::GiveReward(ladder[2], nullptr);
    EXPECT_EQ(Game::ShopSystem::Coins() - coins, 700) << "the third is out of reach";
    EXPECT_EQ(Tournament::GrantedReward(), 1);
    EXPECT_EQ(granted, 2);
    Tournament::GiveReward(ladder[1], nullptr);
    EXPECT_EQ(Game::ShopSystem::Coins() - coins, 700) << "a granted reward is not given again";
    Tournament::OnRewardGranted.Clear();
}

// What the reward holds, followed by what the player must receive; saved is the box left waiting,
// or None.
struct GrantCase {
    const char* name;
    int coins;
    int gems;
    Game::BoxType box;
    int coinsGiven;
    int gemsGiven;
    Game::BoxType saved;
};
class TournamentGrant : public TournamentTest, public ::testing::WithParamInterface<GrantCase> {};

TEST_P(TournamentGrant, GivesTheFirstKindTheRewardHolds) {
    const GrantCase& c = GetParam();
    Tournament::Reward reward;
    reward.coins = c.coins;
    reward.gems = c.gems;
    reward.box = c.box;
    // One star needed and one star on the board below, so the reward can be granted at once.
    reward.minStars = 1;
    config->tournament.starRewards = {reward};
    Activate();
    std::vector<Game::BoxType> flown;
    // Records the box animations asked for, so the test can tell that one is played for a box and
    // none for coins or gems.
    Tournament::PlayBoxAnimation = [&flown](Game::BoxType type, Engine::Transform*) { flown.push_back(type); };
    Board({1});
    const int coins = Game::ShopSystem::Coins();
    const int gems = Game::ShopSystem::Gems();
    Tournament::GiveReward(Tournament::Config().starRewards[0], nullptr);
    EXPECT_EQ(Game::ShopSystem::Coins() - coins, c.coinsGiven);
    EXPECT_EQ(Game::ShopSystem::Gems() - gems, c.gemsGiven);
    EXPECT_EQ(Game::BoxSystem::WaitingBox().type, c.saved);
    if (c.saved != Game::BoxType::None) {
        EXPECT_EQ(Game::BoxSystem::WaitingBox().source, "Tournament");
        EXPECT_EQ(flown, std::vector<Game::BoxType>{c.saved});
    } else {
        EXPECT_TRUE(flown.empty());
    }
    // The step counts as granted whichever kind was given.
    EXPECT_EQ(Tournament::GrantedReward(), 0);
}

// Coins are tried first, then gems, then the box, and only the first kind found is given: 50 coins
// with 5 gems pay just the coins, and 5 gems with a rare box save no box. A normal box has the
// enum value 0 and must still count as a box, distinct from None.
INSTANTIATE_TEST_SUITE_P(, TournamentGrant,
                         ::testing::Values(GrantCase{"CoinsAndGemsGiveOnlyTheCoins", 50, 5, Game::BoxType::None, 50, 0,
                                                     Game::BoxType::None},
                                           GrantCase{"Gems", 0, 5, Game::BoxType::Rare, 0, 5, Game::BoxType::None},
                                           GrantCase{"BoxZeroSavesANormalBox", 0, 0, Game::BoxType::Normal, 0, 0,
                                                     Game::BoxType::Normal},
                                           GrantCase{"AnotherBox", 0, 0, Game::BoxType::Epic, 0, 0, Game::BoxType::Epic}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(TournamentTest, ResetDataEmptiesTheBoardButKeepsTheMapsAndTheLadder) {
    // Builds the board first, which notes map 2 as played and starts the period, so there is
    // something for the reset to clear and something for it to keep.
    Tournament::GetTours();
    Tournament::SetGrantedReward(1);
    Tournament::ResetData();
    EXPECT_TRUE(Tournament::CurrentTours().empty());
    // The period is dropped together with the tours, as before the first build, while the played
    // maps and the granted step survive.
    EXPECT_EQ(Tournament::TimeToNextRefresh(), 0.0f);
    EXPECT_EQ(Tournament::PlayedMaps(), std::vector<int>{2});
    EXPECT_EQ(Tournament::GrantedReward(), 1);
}

} // namespace
