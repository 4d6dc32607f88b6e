// The league's divisions and rewards: how a service reply is read into a ranked division, the reward
// bands of the places, the tier's bounds, the opponents of a race and the single payment of a cycle.
#include "game/progression/League.h"

#include "engine/core/LogCapture.h"
#include "framework/kernel/metadata/SystemLocaleProvider.h"
#include "game/core/storage/StorageTestSupport.h"
#include "game/core/UIRequests.h"
#include "game/flow/DefaultGameConfiguration.h"
#include "game/garage/CarSystem.h"
#include "game/online/MatchSystem.h"
#include "game/progression/MatchTestSupport.h"
#include "game/progression/ShopSystem.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using Game::League;
using Game::MatchSystem;
using nlohmann::json;

// Text joined stepwise: GCC 12 at -O3 misreads a literal added to a temporary string as an overlap.
std::string Joined(std::string head, const std::string& tail) {
    // Works on its own copy of the head, so literals and named strings can both be passed.
    head += tail;
    return head;
}

// Both ends lie far from the present, so whether a cycle has ended does not depend on the day the
// test runs.
constexpr const char* Future = "2099-01-01T00:00:00Z";
constexpr const char* Past = "2001-01-01T00:00:00Z";

// An empty user becomes a JSON null, which stands for a run without an owner. An empty id is made
// from the name, so "Slot2" gets "g-Slot2" and can be recognised after sorting.
json Ghost(const std::string& user, const std::string& name, double time, const std::string& id = "") {
    json ghost = {{"_id", id.empty() ? Joined("g-", name) : id}, {"user", user.empty() ? json(nullptr) : json(user)},
                  {"username", name}, {"map", 1}, {"track", 0}, {"version", 1}, {"time", time},
                  {"carType", 0}, {"stars", 1}, {"potential", 120}, {"data", json::array()},
                  {"visuals", json::array({0, 0, 0, 0, 0, 0, 0, 0, 0, 0})}};
    return ghost;
}

// Wraps a run the way the service lists it; a placeholder marks an open slot that the player may
// take.
json Entry(json ghost, bool placeholder = false) {
    return {{"ghost", std::move(ghost)}, {"placeholder", placeholder}};
}

// The map and track are the ones the fixture's ghosts use, and the cycle is still running unless a
// test passes another end.
json DivisionJson(json players, const std::string& cycleEnd = Future) {
    return {{"_id", "div1"}, {"rule", 0}, {"map", 1}, {"track", 0}, {"potential", 120},
            {"cycleEnd", cycleEnd}, {"players", std::move(players)}};
}

// Bands of the given amounts: band b gives 100·(b + 1) coins and the first one promotes.
std::vector<League::Reward> Bands(const std::vector<int>& amounts) {
    // Bands({1, 2, 3}) gives 100 coins and a promotion to the first place, 200 coins to the next
    // two places and 300 coins to the three after them.
    std::vector<League::Reward> bands;
    for (std::size_t b = 0; b < amounts.size(); ++b) {
        League::Reward band;
        band.amount = amounts[b];
        band.coins = 100 * static_cast<int>(b + 1);
        band.promote = b == 0;
        bands.push_back(band);
    }
    return bands;
}

// A stored game with the player "me" (named "Me") on a road car, map 1, and a league of four tiers.
class LeagueTest : public StorageTesting::StorageFile {
protected:
    void SetUp() override {
        StorageFile::SetUp();
        // Saved before the replacements below, so TearDown can give the static hooks back to the
        // tests that follow.
        saved = {League::ShowLeaguePopup, League::ShowTipFormat, League::ShowNameConfirmation};
        config = std::make_shared<Game::DefaultGameConfiguration>();
        Game::CarConfig record;
        // The same id is used as configId by the player's car further down, which ties the owned
        // car to this record.
        record.id = 0;
        record.type = Game::CarType::Road;
        record.basicPerf = {0.5f, 100, 20, 30};
        record.topPerf = {0.9f, 200, 40, 60};
        config->carSystem.cars.push_back(record);
        Game::Testing::AddMapWithTwoTracks(*config, 1);
        // Tiers count from 0, so four of them make 3 the highest.
        config->league.tiersCount = 4;
        config->league.rewards = Bands({1, 2, 3});
        Game::DefaultGameConfiguration::SetActive(config);
        Game::ShopSystem::Init();
        auto car = std::make_shared<Game::CarModel>();
        car->configId = 0;
        car->unlocked = true;
        Game::CarSystem::SetCars({car}, 0);
        MatchSystem::SetUser({std::string("me"), std::string("d-me"), "Me"});
        // The place and the coins are enough to tell which band was paid and how often.
        League::ShowLeaguePopup = [this](int place, const League::Reward& band) { popups.push_back({place, band.coins}); };
        League::ShowTipFormat = [this](const std::string& key, float, const std::vector<std::string>& values) {
            tips.push_back(Joined(Joined(key, ":"), values.empty() ? std::string() : values.front()));
        };
    }
    void TearDown() override {
        // The hooks hold this fixture, so they are restored before it goes away; the static
        // league, match and car state is emptied so that nothing leaks into the next test.
        League::ShowLeaguePopup = saved.popup;
        League::ShowTipFormat = saved.tip;
        League::ShowNameConfirmation = saved.confirmation;
        League::ResetStaticState();
        MatchSystem::ResetStaticState();
        Game::CarSystem::SetCars({}, 0);
        Game::DefaultGameConfiguration::SetActive(nullptr);
        StorageFile::TearDown();
    }

    // Lists the members in the order of the division, so one comparison checks both who is in it
    // and how it is sorted.
    static std::vector<std::string> Names(const League::Division& division) {
        std::vector<std::string> names;
        for (const auto& ghost : division.ghosts) names.push_back(ghost->Username());
        return names;
    }

    // A stored division of members m0, m1, … with these times, the player at `player` with its time.
    static void StoreDivision(const std::vector<double>& times, int player, const char* cycleEnd) {
        // The times {40, 50, 60} with player 1 give the names m0, Me, m2 and the users um0, me,
        // um2. The number in a name is the index in the given times.
        json players = json::array();
        for (std::size_t i = 0; i < times.size(); ++i) {
            const bool own = static_cast<int>(i) == player;
            const std::string n = Joined("m", std::to_string(i));
            players.push_back(Entry(Ghost(own ? std::string("me") : Joined("u", n), own ? "Me" : n, times[i])));
        }
        // Parse sorts by time with untimed runs last, so the times must be given in that order for
        // the index of the player to hold.
        League::SetCurrentDivision(League::Division::Parse(DivisionJson(players, cycleEnd)));
        // A failed assertion here leaves this helper only; the calling test goes on.
        ASSERT_NE(League::CurrentDivision(), nullptr);
    }

    std::shared_ptr<Game::DefaultGameConfiguration> config;
    std::vector<std::pair<int, int>> popups; // place, coins
    std::vector<std::string> tips;
    struct {
        decltype(League::ShowLeaguePopup) popup;
        decltype(League::ShowTipFormat) tip;
        decltype(League::ShowNameConfirmation) confirmation;
    } saved;
};

// ---- reading a division ---------------------------------------------------------------------------

struct ParseCase {
    // Also becomes the name of the generated test, so it has to be unique and made of letters,
    // digits or underscores.
    const char* name;
    // A function and not a finished value, so the reply is built when its test runs.
    std::function<json()> reply;
    std::function<void(const std::shared_ptr<League::Division>&)> check;
    // Null leaves the culture of the device as it is.
    const char* locale = nullptr;
};

class DivisionParse : public LeagueTest, public ::testing::WithParamInterface<ParseCase> {};

TEST_P(DivisionParse, ReadsTheReply) {
    const ParseCase& c = GetParam();
    // The culture is shared state, so it is kept and put back straight after the parse, before the
    // check can report a failure.
    const auto savedCulture = Vantrel::Metadata::SystemLocaleProvider::CultureInfo();
    // The result of FromName is dereferenced at once, so the name has to be one that is known.
    if (c.locale) Vantrel::Metadata::SystemLocaleProvider::SetCultureInfo(*Vantrel::Metadata::CultureInfo::FromName(c.locale));
    const auto division = League::Division::Parse(c.reply());
    Vantrel::Metadata::SystemLocaleProvider::SetCultureInfo(savedCulture);
    c.check(division);
}

// Three cases write this one instant in different ways or read it under different cultures, and
// compare with it.
const Engine::DateTime Year2030 = Engine::MakeDateTime(2030, 1, 1, 0, 0, 0, 0, Engine::DateTimeKind::Utc);

INSTANTIATE_TEST_SUITE_P(
    , DivisionParse,
    ::testing::Values(
        ParseCase{"ASecondEntryOfOneUserRacesAnonymously",
                  [] {
                      // The user u1 appears twice. The player is in the list too, so no slot has
                      // to be filled and the copy is the only thing that changes.
                      return DivisionJson(json::array({Entry(Ghost("me", "Me", 30.0)), Entry(Ghost("u1", "Ann", 40.0)),
                                                       Entry(Ghost("u1", "Ann", 42.0025))}));
                  },
                  [](const auto& d) {
                      ASSERT_TRUE(d);
                      ASSERT_EQ(d->ghosts.size(), 3u);
                      const auto& copy = d->ghosts[2];
                      // The second entry loses both ids, so two members never share one user, but
                      // its run stays in the division.
                      EXPECT_FALSE(copy->UserId().has_value());
                      EXPECT_FALSE(copy->user.distinctId.has_value());
                      // 42.0025 s is 42002.5 thousandths: halves to even give 42002.
                      EXPECT_EQ(copy->Username(), MatchSystem::GetRandomName(42002));
                      EXPECT_EQ(*d->ghosts[1]->UserId(), "u1") << "the first entry keeps its player";
                  }},
        ParseCase{"APlayerMissingTakesTheFirstPlaceholderUntimed",
                  [] {
                      // The player is not among the entries, and there are two open slots that
                      // could be taken. They stand before and between the timed members, which
                      // also tests the sort.
                      return DivisionJson(json::array({Entry(Ghost("", "Slot", 0.0), true), Entry(Ghost("u1", "Ann", 40.0)),
                                                       Entry(Ghost("", "Slot2", 0.0), true), Entry(Ghost("u2", "Bo", 50.0))}));
                  },
                  [](const auto& d) {
                      ASSERT_TRUE(d);
                      ASSERT_EQ(d->ghosts.size(), 4u);
                      // The timed runs come first, 40 and then 50 s, although a placeholder was
                      // listed ahead of them.
                      EXPECT_EQ(*d->ghosts[0]->UserId(), "u1");
                      EXPECT_EQ(*d->ghosts[1]->UserId(), "u2");
                      const int player = d->PlayerIndex();
                      ASSERT_EQ(player, 2) << "the first placeholder's slot, after the timed members";
                      // A time of 0 means that no run has been made yet, so the player joins
                      // without a result.
                      EXPECT_EQ(d->ghosts[2]->time, 0.0f);
                      // The map is set on the player's new entry even though there is no run
                      // behind it.
                      EXPECT_EQ(d->ghosts[2]->map, 1);
                      EXPECT_EQ(d->ghosts[3]->id, "g-Slot2") << "the second open slot stays";
                  }},
        ParseCase{"TimesSortWithTheUntimedLast",
                  [] {
                      // The middle entry has time 0. A plain ascending sort would put it in front
                      // as the fastest run.
                      return DivisionJson(json::array({Entry(Ghost("me", "Me", 50.0)), Entry(Ghost("u1", "Ann", 0.0)),
                                                       Entry(Ghost("u2", "Bo", 40.0))}));
                  },
                  [](const auto& d) {
                      ASSERT_TRUE(d);
                      std::vector<float> times;
                      for (const auto& g : d->ghosts) times.push_back(g->time);
                      // 40 comes before 50, and the 0 goes to the end because it is a missing
                      // time.
                      EXPECT_EQ(times, (std::vector<float>{40.0f, 50.0f, 0.0f}));
                      EXPECT_EQ(d->mode, Game::GameMode::League);
                      // The division itself is not bound to one car type, even though its ghosts
                      // carry type 0.
                      EXPECT_EQ(d->carType, -1);
                      EXPECT_EQ(d->id, "div1");
                      EXPECT_EQ(d->potential, 120);
                      EXPECT_FALSE(d->cycleEnded);
                  }},
        ParseCase{"TheCycleEndIsTheSameUnderAGermanDevice",
                  [] { return DivisionJson(json::array({Entry(Ghost("me", "Me", 50.0))}), "2030-01-01T00:00:00Z"); },
                  [](const auto& d) {
                      ASSERT_TRUE(d);
                      // German dates are written day first with dots; the text of the service must
                      // give the same instant regardless.
                      EXPECT_EQ(d->cycleEnd, Year2030);
                  },
                  "de-DE"},
        ParseCase{"TheCycleEndIsTheSameUnderAJapaneseDevice",
                  [] { return DivisionJson(json::array({Entry(Ghost("me", "Me", 50.0))}), "2030-01-01T00:00:00Z"); },
                  [](const auto& d) {
                      ASSERT_TRUE(d);
                      // The same reply as in the German case, so a difference could come from the
                      // culture alone.
                      EXPECT_EQ(d->cycleEnd, Year2030);
                  },
                  "ja-JP"},
        ParseCase{"AnOffsetIsConvertedToUtc",
                  [] { return DivisionJson(json::array({Entry(Ghost("me", "Me", 50.0))}), "2030-01-01T02:00:00+02:00"); },
                  [](const auto& d) {
                      ASSERT_TRUE(d);
                      // 02:00 at two hours ahead of UTC is 00:00 UTC, the same instant as in the
                      // two cases before.
                      EXPECT_EQ(d->cycleEnd, Year2030);
                  }},
        ParseCase{"AnEndedCycleIsMarked",
                  [] { return DivisionJson(json::array({Entry(Ghost("me", "Me", 50.0))}), Past); },
                  [](const auto& d) {
                      ASSERT_TRUE(d);
                      // The mark is set while reading, by comparing the end with the current time;
                      // a division that has ended is still returned, since its reward is yet to be
                      // claimed.
                      EXPECT_TRUE(d->cycleEnded);
                  }},
        ParseCase{"AnUnreadableCycleEndStoresNothing",
                  [] { return DivisionJson(json::array({Entry(Ghost("me", "Me", 50.0))}), "soon"); },
                  [](const auto& d) { EXPECT_EQ(d, nullptr); }},
        ParseCase{"AMonthFirstCycleEndStoresNothing",
                  [] { return DivisionJson(json::array({Entry(Ghost("me", "Me", 50.0))}), "01/02/2030 00:00:00"); },
                  [](const auto& d) { EXPECT_EQ(d, nullptr); }},
        ParseCase{"NoPlayersListStoresNothing", [] { return json{{"_id", "x"}, {"cycleEnd", Future}}; },
                  [](const auto& d) { EXPECT_EQ(d, nullptr); }},
        ParseCase{"EntriesThatAreNotObjectsAreSkipped",
                  [] { return DivisionJson(json::array({3, "x", Entry(Ghost("u1", "Ann", 40.0)), json::object()})); },
                  [](const auto& d) {
                      ASSERT_TRUE(d);
                      // The number, the text and the empty object add nothing. There is no
                      // placeholder to take either, so the player gets a new entry.
                      ASSERT_EQ(d->ghosts.size(), 2u) << "Ann and the player appended";
                      // Ann has a time and the player has none, so the player comes second.
                      EXPECT_EQ(d->PlayerIndex(), 1);
                  }}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(LeagueTest, TheStoredDivisionReadsBackFromStorage) {
    StoreDivision({40.0, 50.0, 0.0}, 1, Future);
    // Drops the division held in memory. Together with the restart it makes the next read come
    // from storage.
    League::ResetStaticState();
    Restart();
    const auto division = League::CurrentDivision();
    ASSERT_NE(division, nullptr);
    EXPECT_EQ(Names(*division), (std::vector<std::string>{"m0", "Me", "m2"}));
    // The player is found again by user id, so the stored form has to keep the ids and not just
    // the names and times.
    EXPECT_EQ(division->PlayerIndex(), 1);
    EXPECT_EQ(division->cycleEnd, Engine::MakeDateTime(2099, 1, 1, 0, 0, 0, 0, Engine::DateTimeKind::Utc));
}

// ---- bands, tiers and opponents -----------------------------------------------------------------

struct BandCase {
    // Counts from 0, unlike the place that the popup receives.
    int place;
    // The value -1 stands for a place that no band covers.
    int band;
};

class RewardBands : public LeagueTest, public ::testing::WithParamInterface<BandCase> {};

TEST_P(RewardBands, PlacesFallIntoTheirBands) {
    const BandCase& c = GetParam();
    // The amounts 1, 2 and 3 cover place 0, then 1 and 2, then 3 to 5. Place 6 is the first one
    // beyond them.
    EXPECT_EQ(League::RewardIndex(c.place), c.band);
    std::vector<double> times;
    // Eight members with the times 10 to 17 s. Place 6 is thus filled by a timed player, and the
    // missing band is the one reason for its getting nothing.
    for (int i = 0; i < 8; ++i) times.push_back(10.0 + i);
    StoreDivision(times, c.place, Past);
    // The cycle has ended and the player has a time, so the answer depends on the band alone.
    EXPECT_EQ(League::CheckRewardsAvailable(), c.band >= 0);
}

INSTANTIATE_TEST_SUITE_P(, RewardBands,
                         ::testing::Values(BandCase{0, 0}, BandCase{1, 1}, BandCase{2, 1}, BandCase{3, 2},
                                           BandCase{4, 2}, BandCase{5, 2}, BandCase{6, -1}),
                         [](const auto& p) { return Joined("Place", std::to_string(p.param.place)); });

TEST_F(LeagueTest, AnUntimedPlayerGetsNothingAndClaimingStillClears) {
    // The player is third, a place that has a band, but the time of 0 rules the reward out.
    StoreDivision({40.0, 50.0, 0.0}, 2, Past);
    EXPECT_FALSE(League::CheckRewardsAvailable());
    int done = 0;
    League::GiveRewards([&] { ++done; });
    // The callback runs even when nothing is paid, so a caller waiting for it can go on.
    EXPECT_EQ(done, 1);
    // An ended division is removed whether or not it paid, which makes room for the next one.
    EXPECT_EQ(League::CurrentDivision(), nullptr);
    EXPECT_EQ(Game::ShopSystem::Coins(), 0);
    EXPECT_TRUE(popups.empty());
}

TEST_F(LeagueTest, ACycleNotEndedGivesNothingAndKeepsTheDivision) {
    // The player is first and timed, so the running cycle is what holds the reward back.
    StoreDivision({40.0, 50.0}, 0, Future);
    EXPECT_FALSE(League::CheckRewardsAvailable());
    // The callback may be null.
    League::GiveRewards(nullptr);
    EXPECT_NE(League::CurrentDivision(), nullptr);
    EXPECT_EQ(Game::ShopSystem::Coins(), 0);
}

TEST_F(LeagueTest, TheBandIsPaidOnceWithItsPopupAfterTheDivisionIsCleared) {
    StoreDivision({40.0, 50.0, 60.0}, 1, Past);
    std::vector<int> coinsAtPopup;
    // The hook looks at the state in the middle of the payment: the division is already gone and
    // the coins are already there. A claim made from here therefore finds nothing to pay.
    League::ShowLeaguePopup = [&](int place, const League::Reward& band) {
        EXPECT_EQ(League::CurrentDivision(), nullptr) << "cleared before the popup shows";
        coinsAtPopup.push_back(Game::ShopSystem::Coins());
        popups.push_back({place, band.coins});
        // A claim while this one is giving does nothing.
        League::GiveRewards(nullptr);
    };
    League::GiveRewards(nullptr);
    // A second claim after the first has finished; the division was cleared, so it adds neither
    // coins nor a popup.
    League::GiveRewards(nullptr);
    // Index 1 is shown as place 2 and falls into the second band of 200 coins. A single entry
    // proves that neither extra claim was paid.
    EXPECT_EQ(popups, (std::vector<std::pair<int, int>>{{2, 200}}));
    EXPECT_EQ(Game::ShopSystem::Coins(), 200);
    EXPECT_EQ(League::CurrentTier(), 0) << "the second band does not promote";
    // A new division with the player in front: the first band adds 100 to the 200 coins and raises
    // the tier from 0 to 1.
    StoreDivision({40.0, 50.0}, 0, Past);
    League::GiveRewards(nullptr);
    EXPECT_EQ(League::CurrentTier(), 1);
    EXPECT_EQ(Game::ShopSystem::Coins(), 300);
    // One value for each popup. The second is the total after both payments.
    EXPECT_EQ(coinsAtPopup, (std::vector<int>{200, 300})) << "paid before each popup shows";
}

TEST_F(LeagueTest, TheTierStaysWithinItsBounds) {
    // A tier below the range is raised to 0 and not refused.
    League::SetCurrentTier(-2);
    EXPECT_EQ(League::CurrentTier(), 0);
    // With four tiers this asks for 9 and gets 3.
    League::SetCurrentTier(League::Config().tiersCount + 5);
    EXPECT_EQ(League::CurrentTier(), League::Config().tiersCount - 1);
    // The only member is first and would be promoted, but the tier is already the highest.
    StoreDivision({40.0}, 0, Past);
    League::GiveRewards(nullptr);
    EXPECT_EQ(League::CurrentTier(), 3) << "promotion stops at the top tier";
    // Puts the tier back to the lowest and removes the division, if there is one.
    League::ResetData();
    EXPECT_EQ(League::CurrentTier(), 0);
    EXPECT_EQ(League::CurrentDivision(), nullptr);
}

struct OpponentCase {
    int place; // 1-based
    // Also places counted from 1, in the order in which they are picked.
    std::vector<int> opponents;
};

class LeagueOpponents : public LeagueTest, public ::testing::WithParamInterface<OpponentCase> {};

TEST_P(LeagueOpponents, AboveNearestFirstThenBelow) {
    const OpponentCase& c = GetParam();
    // The place counts from 1 and StoreDivision takes an index, hence the subtraction.
    StoreDivision({10, 20, 30, 40, 50, 60}, c.place - 1, Future);
    const auto division = League::CurrentDivision();
    std::vector<int> places;
    // The picked ghosts are the division's own objects, so comparing pointers finds the place of
    // each one. The outer loop keeps the order of the picks.
    for (const auto& ghost : League::PickOpponents(*division, 3))
        for (std::size_t i = 0; i < division->ghosts.size(); ++i)
            if (division->ghosts[i] == ghost) places.push_back(static_cast<int>(i) + 1);
    // From place 3 the two above come first, 2 and then 1, and 4 fills the last seat. Place 1 has
    // nobody above and takes 2, 3, 4. Place 5 finds three above, so 6 is left out.
    EXPECT_EQ(places, c.opponents);
}

INSTANTIATE_TEST_SUITE_P(, LeagueOpponents,
                         ::testing::Values(OpponentCase{3, {2, 1, 4}}, OpponentCase{1, {2, 3, 4}},
                                           OpponentCase{5, {4, 3, 2}}),
                         [](const auto& p) { return Joined("Place", std::to_string(p.param.place)); });

// ---- the overtaking tip and the race result -------------------------------------------------------

TEST_F(LeagueTest, AMemberNewlyAheadIsNamedOnce) {
    StoreDivision({40.0, 50.0, 60.0}, 1, Future); // m0 above the player
    // The newcomer's 45 s lies between m0 and the player, so the number of members above the
    // player grows from one to two.
    json players = json::array({Entry(Ghost("um0", "m0", 40.0)), Entry(Ghost("uN", "<b>Newcomer</b>", 45.0)),
                                Entry(Ghost("me", "Me", 50.0))});
    League::HandleRequestSuccess(DivisionJson(players));
    // The name is handed to the tip as it came, with its tags; m0 was ahead before and is not
    // named.
    EXPECT_EQ(tips, (std::vector<std::string>{"LEAGUE_SURPASS_TIP:<b>Newcomer</b>"}));
    // The same reply again: two members above before and two after.
    League::HandleRequestSuccess(DivisionJson(players));
    EXPECT_EQ(tips.size(), 1u) << "no tip while the number above the player has not grown";
    // X is ahead of the player and unknown to the stored division, so without the check of the id
    // it could be named as newly ahead.
    json other = DivisionJson(json::array({Entry(Ghost("x", "X", 1.0)), Entry(Ghost("me", "Me", 50.0))}));
    other["_id"] = "div2";
    League::HandleRequestSuccess(other);
    EXPECT_EQ(tips.size(), 1u) << "a division of another id is not compared";
    // The new division replaces the old one all the same; the id matters to the tip, not to the
    // storing.
    EXPECT_EQ(League::CurrentDivision()->id, "div2");
}

TEST_F(LeagueTest, AnUnreadableReplyLeavesTheStoredDivision) {
    StoreDivision({40.0, 50.0}, 1, Future);
    int updates = 0;
    // The event is static and the lambda refers to a local, so the handle is kept for removing it
    // again.
    const auto counter = League::OnDivisionUpdate += [&] { ++updates; };
    Engine::Testing::LogCapture log;
    // The unreadable cycle end makes Parse return null, so there is nothing to store.
    League::HandleRequestSuccess(DivisionJson(json::array(), "soon"));
    // Removed before the checks, because a failed ASSERT leaves the test at once and would leave
    // the event pointing to a dead counter.
    League::OnDivisionUpdate -= counter;
    // Listeners are not told of an update when the division has not changed.
    EXPECT_EQ(updates, 0);
    ASSERT_NE(League::CurrentDivision(), nullptr);
    // Both members are still there, so the reply's empty list did not replace them.
    EXPECT_EQ(League::CurrentDivision()->ghosts.size(), 2u);
}

} // namespace
