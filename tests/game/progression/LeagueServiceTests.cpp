// The league against the local match service on loopback: a seeded division fetched and stored, a
// league race against the chosen members' ghosts under their names, the posted run whose reply
// replaces the division and names a member newly ahead, and the name confirmation before the first race.
#include "game/progression/League.h"
#include "game/online/LoopbackServiceTest.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/io/PreferenceStore.h"
#include "engine/net/NetTestSupport.h"
#include "game/core/RaceFlow.h"
#include "game/core/storage/PlayerPrefsStorageProvider.h"
#include "game/core/storage/Storage.h"
#include "game/garage/CarSystem.h"
#include "game/online/MatchClient.h"
#include "game/online/MatchSystem.h"
#include "game/online/RaceGhost.h"
#include "tools/servers/MatchService.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

using Game::League;
using Game::MatchClient;
using Game::MatchSystem;
using Game::RaceGhost;
using Game::RequestError;
using nlohmann::json;

// Text joined stepwise: GCC 12 at -O3 misreads a literal added to a temporary string as an overlap.
std::string Joined(std::string head, const std::string& tail) {
    // The head is a copy, so appending to it leaves the caller's string as it was.
    head += tail;
    return head;
}

// ordered_json and json are different classes, so the value goes through its text. The values stay
// the same, but the plain object sorts its keys.
json Plain(const nlohmann::ordered_json& value) { return json::parse(value.dump()); }

// The fixture records both ends of an exchange: the requests the service received, and what the
// game asked to show or start because of the replies.
class LeagueService : public OnlineTesting::LoopbackServiceTest {
protected:
    void OnServiceStarted() override {
        service->OnRequest([this](const Servers::MatchService::LoggedRequest& request) {
            // BodiesOf reads the same list under this mutex, so a request can be logged while a
            // test is looking at the log.
            std::lock_guard lock(mutex);
            requests.push_back({request.path, request.body});
        });
    }
    void SetUp() override {
        LoopbackServiceTest::SetUp();
        // The hooks are static, so their values are kept before any is replaced. The confirmation
        // and the player's ghost are saved too, although only single tests replace them.
        saved = {League::ShowTipFormat, League::ShowNameConfirmation, League::ShowRaceInfo, MatchSystem::SetGhostCar,
                 Game::RaceFlow::StartRace, MatchSystem::PlayerGhost};
        // A tip is kept as its key and first value, as in "LEAGUE_SURPASS_TIP:Newcomer"; a tip
        // without values ends at the colon.
        League::ShowTipFormat = [this](const std::string& key, float, const std::vector<std::string>& values) {
            tips.push_back(Joined(Joined(key, ":"), values.empty() ? std::string() : values.front()));
        };
        League::ShowRaceInfo = [this](const std::vector<RaceGhost>& ghosts) { shownOpponents = ghosts.size(); };
        // A call without a ghost is ignored, so raced holds real ghosts that can be asked for
        // their names.
        MatchSystem::SetGhostCar = [this](int, std::shared_ptr<RaceGhost> ghost) {
            if (ghost) raced.push_back(ghost);
        };
        // No race is loaded. The start is recorded and reported as successful, which gives the
        // tests a point to wait for.
        Game::RaceFlow::StartRace = [this](Game::GameMode mode, Game::GameRule, int map, int track,
                                           std::vector<std::string>) {
            started.push_back({mode, map, track});
            return true;
        };
    }
    void TearDown() override {
        // The replaced hooks capture this fixture, so they have to be put back before it is
        // destroyed, or a later call would use a dead object.
        League::ShowTipFormat = saved.tip;
        League::ShowNameConfirmation = saved.confirmation;
        League::ShowRaceInfo = saved.raceInfo;
        MatchSystem::SetGhostCar = saved.ghostCar;
        Game::RaceFlow::StartRace = saved.startRace;
        MatchSystem::PlayerGhost = saved.playerGhost;
        League::ResetStaticState();
        MatchSystem::ResetStaticState();
        LoopbackServiceTest::TearDown();
    }

    // Registers a user with the service and makes it the stored player.
    Game::UserData Register(const std::string& name) {
        // Both callbacks set this flag, so a refused request ends the wait as well and shows up as
        // a test failure.
        bool done = false;
        Game::UserData user;
        MatchClient::UpdateUser(
            {std::nullopt, Joined("d-", name), name},
            [&](const json& data) {
                // The user is sent without an id; the id that SeedDivision later dereferences
                // comes from this reply.
                user = Game::UserData::Parse(data);
                done = true;
            },
            [&](const RequestError& error) {
                ADD_FAILURE() << error.message;
                done = true;
            });
        // The callbacks write to locals of this method by reference, so it waits for one of them
        // before it returns.
        PlayUntil([&] { return done; });
        MatchSystem::SetUser(user);
        return user;
    }

    // Builds a run on the map and track of the seeded division. The user is whoever is stored at
    // the moment of the call, so the order of Register, SetUser and Ghost decides whose run it is.
    static std::shared_ptr<RaceGhost> Ghost(float time) {
        auto ghost = std::make_shared<RaceGhost>();
        ghost->map = 3;
        ghost->track = 2;
        ghost->version = 1;
        ghost->time = time;
        ghost->potential = 100;
        ghost->visuals = std::vector<int>{0, 2, 0, 0, 0, 0, 0, 0, 0, 1};
        ghost->carPerf = std::vector<float>{0.5f, 100, 20, 30};
        std::vector<Game::RecordEntry> records;
        // Three records at 0, 1 and 2 give the data a few differing samples; the first flag is set
        // in the second record alone, the second flag in the third.
        for (int i = 0; i < 3; ++i)
            records.emplace_back(static_cast<float>(i), 1.5f * static_cast<float>(i), 0.25f, -3.0f, 10, 180, 359,
                                 i == 1, i == 2);
        ghost->data = RaceGhost::CreateGhostData(records);
        ghost->user = MatchSystem::User();
        return ghost;
    }

    // Registered members "Seed" (40 s) and "Slow" (70 s), the player "Racer" (60 s, registered last and
    // so the stored player) and an open slot, in the service.
    Game::UserData SeedDivision() {
        const Game::UserData seed = Register("Seed");
        const Game::UserData slow = Register("Slow");
        const Game::UserData player = Register("Racer");
        // Ghost() takes its user from the stored player, who is "Racer" by now. Without the two
        // overwritten fields the three runs would all belong to that player.
        auto entry = [](const std::shared_ptr<RaceGhost>& ghost, const Game::UserData& user) {
            json value = Plain(ghost->ToDictionary());
            value["user"] = *user.id;
            value["username"] = user.username;
            return json{{"ghost", value}, {"placeholder", false}};
        };
        // The entries are already in time order, 40, 60 and 70 s, with the open slot last. The far
        // cycle end keeps the division running whenever the test is run.
        json division = {{"_id", "div1"}, {"rule", 0}, {"map", 3}, {"track", 2}, {"potential", 100},
                         {"cycleEnd", "2099-01-01T00:00:00Z"},
                         {"players", json::array({entry(Ghost(40.0f), seed), entry(Ghost(60.0f), player),
                                                  entry(Ghost(70.0f), slow), {{"ghost", nullptr}, {"placeholder", true}}})}};
        service->AddDivision(division);
        return player;
    }

    // Fetches the division through the client and stores it as a division request would.
    void FetchDivision() {
        Game::Match match;
        match.mode = Game::GameMode::League;
        match.map = 3;
        match.track = 2;
        bool done = false;
        MatchClient::GetDivision(
            "div1", match,
            [&](const json& data) {
                // The reply goes through the league's own handler, so reading, storing and
                // comparing with the earlier division happen as they do in the game.
                League::HandleRequestSuccess(data);
                done = true;
            },
            [&](const RequestError& error) {
                ADD_FAILURE() << error.message;
                done = true;
            });
        PlayUntil([&] { return done; });
    }

    // Returns copies in the order of arrival, so the caller can use them after the lock is
    // released. A path that was never asked for gives an empty list.
    std::vector<std::string> BodiesOf(const std::string& path) {
        std::lock_guard lock(mutex);
        std::vector<std::string> bodies;
        for (const auto& [p, body] : requests)
            if (p == path) bodies.push_back(body);
        return bodies;
    }

    static std::vector<std::string> Names(const League::Division& division) {
        std::vector<std::string> names;
        for (const auto& ghost : division.ghosts) names.push_back(ghost->Username());
        return names;
    }

    struct Started {
        Game::GameMode mode;
        int map;
        int track;
    };

    // Guards requests only; the lists below it are filled by the hooks without a lock.
    std::mutex mutex;
    std::vector<std::pair<std::string, std::string>> requests;
    std::vector<std::string> tips;
    std::vector<std::shared_ptr<RaceGhost>> raced;
    std::vector<Started> started;
    std::size_t shownOpponents = 0;
    // SetUp fills this from a braced list, so the order of the fields must match the order of the
    // values there.
    struct {
        decltype(League::ShowTipFormat) tip;
        decltype(League::ShowNameConfirmation) confirmation;
        decltype(League::ShowRaceInfo) raceInfo;
        decltype(MatchSystem::SetGhostCar) ghostCar;
        decltype(Game::RaceFlow::StartRace) startRace;
        decltype(MatchSystem::PlayerGhost) playerGhost;
    } saved;
};

TEST_F(LeagueService, ASeededDivisionIsFetchedAndStored) {
    SeedDivision();
    FetchDivision();
    const auto division = League::CurrentDivision();
    ASSERT_NE(division, nullptr);
    EXPECT_EQ(division->id, "div1");
    EXPECT_EQ(division->map, 3);
    EXPECT_EQ(division->track, 2);
    // Four entries were seeded and three names come back: the open slot has no ghost and adds none
    // while the player already has an entry.
    EXPECT_EQ(Names(*division), (std::vector<std::string>{"Seed", "Racer", "Slow"}));
    // The index counts from 0, so 60 s between 40 and 70 s gives 1.
    EXPECT_EQ(division->PlayerIndex(), 1);
    EXPECT_FALSE(division->cycleEnded);
    EXPECT_EQ(BodiesOf("/divisions").size(), 1u);
}

TEST_F(LeagueService, ARaceAsksForTheChosenGhostsAndRacesThemUnderTheMembersNames) {
    SeedDivision();
    FetchDivision();
    // With the default of -1 the league asks for a name confirmation first, as the last test
    // shows. Storing 0 lets the race start directly.
    Tamsol::Storage::Storage::GetProperty<int>("UsernameUpdateTimes", -1, "Settings")->SetValue(0);
    const auto division = League::CurrentDivision();
    ASSERT_NE(division, nullptr);
    // The service's ghosts carry the user names of their records; the race shows the members' names.
    League::StartMatch();
    // The ghosts are requested from the service before the race starts, so the start is seen only
    // after some frames.
    PlayUntil([&] { return !started.empty(); });
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started[0].mode, Game::GameMode::League);
    EXPECT_EQ(started[0].map, 3);
    // Seed and Slow are shown; the player, though a member, is not an opponent.
    EXPECT_EQ(shownOpponents, 2u);
    const auto lists = BodiesOf("/ghosts/list");
    ASSERT_EQ(lists.size(), 1u);
    const json body = json::parse(lists[0]);
    // The player is at index 1, so the ids are those of index 0, the member above, and then index
    // 2, the one below.
    EXPECT_EQ(body["query"]["ids"], (json::array({division->ghosts[0]->id, division->ghosts[2]->id}))) << body;
    std::vector<std::string> names;
    for (const auto& ghost : raced) names.push_back(ghost->Username());
    // Sorting leaves the order in which the ghosts were set out of the check.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"Seed", "Slow"}));
}

TEST_F(LeagueService, ThePostedRunReplacesTheDivisionAndNamesAMemberNewlyAhead) {
    const Game::UserData player = SeedDivision();
    FetchDivision();
    // Another player takes the open slot with a faster run than the player's.
    Register("Newcomer");
    bool posted = false;
    // Register made Newcomer the stored player, so this ghost is posted in that name. The reply
    // goes to these callbacks and not to the league, which keeps its old division of three.
    MatchClient::PostDivisionGhost("div1", *League::CurrentDivision(), Ghost(35.0f),
                                   [&](const json&) { posted = true; }, [&](const RequestError&) { posted = true; });
    PlayUntil([&] { return posted; });
    // Racer has to be the stored player again before the result is handled, or the run of 50 s
    // would be made for Newcomer.
    MatchSystem::SetUser(player);

    // The player's league race ends in 50 s: better than the stored 60, not enough to pass anyone.
    auto summary = std::make_shared<Game::MatchSummaryData>();
    summary->result = Game::GameResult::Lose;
    summary->playerTime = 50.0f;
    MatchSystem::SetSummaryData(summary);
    MatchSystem::SetCurrentMatch(League::CurrentDivision());
    MatchSystem::PlayerGhost = [] { return Ghost(50.0f); };
    // The newcomer's own post is already in the log, so the check below is on the difference.
    const std::size_t updatesBefore = BodiesOf("/divisions/ghost").size();
    League::HandleMatchResult();
    // Rankings count from 1. They are read before the reply is awaited, so Newcomer is not in
    // them: 60 s and 50 s both lie between Seed's 40 and Slow's 70.
    EXPECT_EQ(League::OldRanking(), 2);
    EXPECT_EQ(League::NewRanking(), 2);
    // Waits for the tip as well as the fourth ghost, so the checks do not run between the two.
    PlayUntil([&] { return League::CurrentDivision()->ghosts.size() == 4 && !tips.empty(); });
    EXPECT_EQ(BodiesOf("/divisions/ghost").size(), updatesBefore + 1);
    const auto division = League::CurrentDivision();
    EXPECT_EQ(Names(*division), (std::vector<std::string>{"Newcomer", "Seed", "Racer", "Slow"}));
    EXPECT_FLOAT_EQ(division->ghosts[2]->time, 50.0f) << "the service kept the better run in the player's slot";
    // One member was above the player before, Seed, and now there are two. Seed was already ahead,
    // so only Newcomer is named.
    EXPECT_EQ(tips, (std::vector<std::string>{"LEAGUE_SURPASS_TIP:Newcomer"}));
}

TEST_F(LeagueService, AnUnconfirmedNameOpensTheConfirmationFirst) {
    SeedDivision();
    FetchDivision();
    std::function<void()> confirmed;
    // The callback is kept instead of a popup being shown, so the test decides when the name
    // counts as confirmed.
    League::ShowNameConfirmation = [&](std::function<void()> callback) { confirmed = std::move(callback); };
    League::StartMatch();
    ASSERT_TRUE(confirmed) << "the confirmation popup was asked for";
    // Twenty frames of 0.02 s play 0.4 s, time in which a request sent too early could reach the
    // log.
    for (int i = 0; i < 20; ++i) world->StepFrame(0.02);
    EXPECT_TRUE(BodiesOf("/ghosts/list").empty()) << "no race before the name is confirmed";
    // The popup's OK confirms the name and runs the race it was opened for.
    Tamsol::Storage::Storage::GetProperty<int>("UsernameUpdateTimes", -1, "Settings")->SetValue(0);
    // The kept callback continues the start that was held back; StartMatch is not called a second
    // time.
    confirmed();
    PlayUntil([&] { return !started.empty(); });
    // One start and one ghost request show that the held race ran once.
    EXPECT_EQ(started.size(), 1u);
    EXPECT_EQ(BodiesOf("/ghosts/list").size(), 1u);
}

} // namespace
