// The match client's endpoints against the local match service on loopback: the bodies sent, the
// guards, ghost matching between two players, what the service refuses and the gift codes.
#include "game/online/MatchClient.h"
#include "game/online/LoopbackServiceTest.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/net/NetTestSupport.h"
#include "game/core/RaceFlow.h"
#include "engine/io/PreferenceStore.h"
#include "game/core/storage/PlayerPrefsStorageProvider.h"
#include "game/core/storage/Storage.h"
#include "game/garage/CarSystem.h"
#include "game/online/MatchSystem.h"
#include "game/online/RaceGhost.h"
#include "tools/servers/MatchService.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <fstream>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

using Game::MatchClient;
using Game::RaceGhost;
using Game::RequestError;
using nlohmann::json;
using nlohmann::ordered_json;

// How one request ended.
struct Reply {
    int successes = 0;
    int errors = 0;
    json data;
    RequestError error;
    // Counters instead of flags let a test see a request that answered twice, or both ways.
    bool Done() const { return successes + errors > 0; }
};

// The race now running, as the game manager sets it.
struct RaceNow : Game::RaceFlow {
    // Writes the static race state directly. It outlives the test, which is why the fixture's
    // TearDown sets the mode back to None.
    static void Set(Game::GameMode mode, int map, int track) {
        s.currentMode = mode;
        s.currentMap = map;
        s.currentTrack = track;
    }
};

// The two JSON types differ in how they keep keys, so the value is converted through its text. The
// result has its keys sorted, so it only suits bodies whose key order is not checked.
json Plain(const ordered_json& value) { return json::parse(value.dump()); }

// A fresh match service for each test, the scene's match client set up from the settings the
// service wrote.
class MatchEndpoints : public OnlineTesting::LoopbackServiceTest {
protected:
    void SetUp() override {
        LoopbackServiceTest::SetUp();
        // Shows that the client took its host from the settings of this very service. A fatal
        // failure here keeps the test body from running.
        ASSERT_EQ(MatchClient::Host(), service->BaseUrl());
    }
    void TearDown() override {
        RaceNow::Set(Game::GameMode::None, 0, 0);
        LoopbackServiceTest::TearDown();
    }

    // Runs one endpoint call to its end.
    Reply Run(const std::function<void(MatchClient::DataSuccess, MatchClient::Failure)>& call) {
        // The callbacks share ownership of the reply, so one that comes after the wait has given
        // up still writes to live memory.
        auto reply = std::make_shared<Reply>();
        call(
            [reply](const json& data) {
                ++reply->successes;
                reply->data = data;
            },
            [reply](const RequestError& error) {
                ++reply->errors;
                reply->error = error;
            });
        // A call that starts no request would use up the whole 20 second limit and then fail
        // below, so calls that the client's guards drop must not go through Run.
        PlayUntil([&] { return reply->Done(); });
        EXPECT_TRUE(reply->Done()) << "the request ended";
        return *reply;
    }

    // Registers a user with the service and makes it the player's stored record.
    Game::UserData Register(const std::string& name) {
        // The device id is derived from the name, so "Falcon" registers as "d-Falcon"; a later
        // call with that id comes from the same device.
        const Reply reply =
            Run([&](auto ok, auto fail) { MatchClient::UpdateUser({std::nullopt, "d-" + name, name}, ok, fail); });
        EXPECT_EQ(reply.successes, 1) << reply.error.message;
        Game::UserData user = Game::UserData::Parse(reply.data);
        // Ghost() attaches the stored user, so registering a second player also changes who owns
        // the ghosts made from then on.
        Game::MatchSystem::SetUser(user);
        return user;
    }

    // Builds a ghost that passes the client's checks by default. Map, track and version equal
    // those of QualifyingMatch(), so the two match unless a test changes one. Its owner is the
    // user stored at the time of the call, so register the player first. With `samples` at 0 it
    // has data made from no records, which is a different case from having no data at all.
    static std::shared_ptr<RaceGhost> Ghost(float time, int samples = 3) {
        auto ghost = std::make_shared<RaceGhost>();
        ghost->map = 3;
        ghost->track = 2;
        ghost->version = 1;
        ghost->time = time;
        ghost->potential = 100;
        ghost->visuals = std::vector<int>{0, 2, 0, 0, 0, 0, 0, 0, 0, 1};
        ghost->carPerf = std::vector<float>{0.5f, 100, 20, 30};
        std::vector<Game::RecordEntry> records;
        // With three samples the first two values run (0, 0), (1, 1.5), (2, 3), and the two flags
        // are set on the second and third sample in turn. The fractions used are exact in binary,
        // so they lose nothing as floats.
        for (int i = 0; i < samples; ++i)
            records.emplace_back(static_cast<float>(i), 1.5f * static_cast<float>(i), 0.25f, -3.0f, 10, 180, 359,
                                 i == 1, i == 2);
        ghost->data = RaceGhost::CreateGhostData(records);
        ghost->user = Game::MatchSystem::User();
        return ghost;
    }

    static Game::Match QualifyingMatch() {
        Game::Match match;
        match.mode = Game::GameMode::Qualifying;
        match.rule = Game::GameRule::Standard;
        match.map = 3;
        match.track = 2;
        match.version = 1;
        return match;
    }

    // Posts a request whose body is this JSON text, enciphered as the client would.
    Reply RawPost(const std::string& uri, const json& body) {
        // Builds a client of its own from the service's settings, which gets round the checks in
        // MatchClient::PostGhost that would drop a bad ghost before it was sent. That way the
        // service's own refusals can be tested.
        const json settings = service->ClientSettings();
        Game::EncryptedClient client({settings["host"], settings["servicePublicKey"], settings["clientPrivateKey"],
                                      settings["caFile"]},
                                     [this](Engine::Routine routine) { return host->StartRoutine(std::move(routine)); });
        return Run([&](auto ok, auto fail) { client.Post(uri, body, nullptr, ok, fail); });
    }

};

// The ordered type keeps keys as they stood in the text, so the list shows the order in which they
// were sent. A value that is no object, such as a body that failed to parse, gives an empty list.
std::vector<std::string> Keys(const ordered_json& object) {
    std::vector<std::string> keys;
    if (object.is_object())
        for (const auto& [key, value] : object.items())
            keys.push_back(key);
    return keys;
}

// One endpoint call and the keys its deciphered body holds, in order: at the top, then in "query"
// and in "data".
struct BodyCase {
    const char* name;
    const char* path;
    std::function<void(MatchClient::DataSuccess, MatchClient::Failure)> call;
    std::vector<std::string> top;
    // An empty list here or in `data` means that part is not looked into; that it is absent from
    // the body is checked by `top`.
    std::vector<std::string> query;
    std::vector<std::string> data;
};

// Both ways of posting a ghost, alone and to a division, must send exactly these keys in this
// order.
const std::vector<std::string> kGhostKeys{"mode", "rule",   "level",    "map",       "track", "time",
                                          "data", "carPerf", "partPerf", "visuals",   "user",  "username",
                                          "distinctId", "type", "stars", "potential", "version"};

TEST_F(MatchEndpoints, EveryEndpointSendsItsKeysInOrder) {
    // Neither the code CODE1 nor the division div1 is added to the service in this test. The
    // replies are ignored: Run only asks that each request ends, and the body the service recorded
    // is what gets compared.
    const Game::Match match = QualifyingMatch();
    const std::vector<BodyCase> cases{
        {"UpdateUser", "/users",
         [](auto ok, auto fail) { MatchClient::UpdateUser({std::nullopt, std::string("d1"), "Nadia"}, ok, fail); },
         {"data"}, {}, {"id", "username", "distinctId"}},
        {"GetCdKey", "/cdKeys", [](auto ok, auto fail) { MatchClient::GetCdKey("CODE1", ok, fail); }, {"query"}, {"key"}, {}},
        {"UseCdKey", "/cdKeys", [](auto ok, auto fail) { MatchClient::UseCdKey("CODE1", ok, fail); }, {"query", "data"},
         {"key"}, {"used"}},
        {"PostGhost", "/ghosts", [](auto ok, auto fail) { MatchClient::PostGhost(Ghost(30.0f), ok, fail); }, {"data"}, {},
         kGhostKeys},
        {"GetGhostsByIds", "/ghosts/list", [](auto ok, auto fail) { MatchClient::GetGhosts({"1", "2"}, ok, fail); },
         {"query"}, {"ids"}, {}},
        {"GetGhostsForMatch", "/ghosts/match", [match](auto ok, auto fail) { MatchClient::GetGhosts(match, 3, ok, fail); },
         {"query"}, {"mode", "type", "rule", "map", "track", "version", "amount", "potential", "time", "user"}, {}},
        {"GetRanking", "/ghosts/ranking",
         [match](auto ok, auto fail) {
             MatchClient::GetRanking(Game::GameMode::Qualifying, Game::GameRule::Standard, match, Game::CarType::Any, ok,
                                     fail);
         },
         {"query"}, {"mode", "rule", "map", "track", "version", "carType"}, {}},
        {"GetDivision", "/divisions", [match](auto ok, auto fail) { MatchClient::GetDivision("div1", match, ok, fail); },
         {"query"}, {"id", "map", "track", "version", "potential", "userId"}, {}},
        {"PostDivisionGhost", "/divisions/ghost",
         [match](auto ok, auto fail) { MatchClient::PostDivisionGhost("div1", match, Ghost(30.0f), ok, fail); },
         {"query", "data"}, {"id", "map", "track", "version", "userId"}, kGhostKeys},
    };
    for (const BodyCase& c : cases) {
        // Cases can share a path: GetCdKey takes "/cdKeys" from 0 to 1 requests and UseCdKey from
        // 1 to 2. Comparing with the count before the call proves that the last entry belongs to
        // this case.
        const std::size_t before = service->Requests(c.path).size();
        Run(c.call);
        const auto requests = service->Requests(c.path);
        ASSERT_EQ(requests.size(), before + 1) << c.name;
        EXPECT_EQ(requests.back().method, "POST") << c.name;
        // Parsing without exceptions turns an unreadable body into a failed key comparison that
        // names the case.
        const ordered_json body = ordered_json::parse(requests.back().body, nullptr, false);
        EXPECT_EQ(Keys(body), c.top) << c.name;
        if (!c.query.empty()) {
            EXPECT_EQ(Keys(body["query"]), c.query) << c.name;
        }
        if (!c.data.empty()) {
            EXPECT_EQ(Keys(body["data"]), c.data) << c.name;
        }
    }
    // A rename before the service gave an id.
    const auto rename = ordered_json::parse(service->Requests("/users").front().body);
    // The missing id is sent as an explicit null, not left out, which is why "id" is still among
    // the expected keys.
    EXPECT_TRUE(rename["data"]["id"].is_null());
    EXPECT_EQ(rename["data"]["username"], "Nadia");
    EXPECT_EQ(rename["data"]["distinctId"], "d1");
    const auto query = ordered_json::parse(service->Requests("/ghosts/match").back().body)["query"];
    // Enumerations travel as numbers, not names.
    EXPECT_EQ(query["mode"], 5);
    EXPECT_EQ(query["type"], -1);
    EXPECT_EQ(query["amount"], 3);
    EXPECT_EQ(query["time"], -1.0) << "no estimated time yet";
    EXPECT_TRUE(query["user"].is_null()) << "not registered";
}

TEST_F(MatchEndpoints, TheRoomListIsAPostWithoutABody) {
    const Reply reply = Run([](auto ok, auto fail) { MatchClient::GetRealtimeRooms(ok, fail); });
    EXPECT_EQ(reply.successes, 1) << reply.error.message;
    EXPECT_EQ(reply.data, json::array());
    const auto requests = service->Requests("/realtime/rooms");
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "POST");
    // The body must be truly empty; even an empty JSON object would take up bytes.
    EXPECT_EQ(requests[0].bodyBytes, 0u);
}

TEST_F(MatchEndpoints, AGhostWithoutAPositiveFiniteTimeOrFramesIsNeverSent) {
    int callbacks = 0;
    const auto count = [&](const json&) { ++callbacks; };
    const auto fail = [&](const RequestError&) { ++callbacks; };
    // NaN needs a case of its own because each ordered comparison with it is false, so a test for
    // `time <= 0` alone would let it pass.
    for (const float time : {0.0f, -1.0f, std::numeric_limits<float>::infinity(), std::nanf("")})
        MatchClient::PostGhost(Ghost(time), count, fail);
    // Data without frames and data that is absent, just below, are separate cases that must both
    // be dropped.
    MatchClient::PostGhost(Ghost(30.0f, 0), count, fail);
    auto noFrames = Ghost(30.0f);
    noFrames->data.reset();
    MatchClient::PostGhost(noFrames, count, fail);
    MatchClient::PostGhost(nullptr, count, fail);
    // The ghost is valid here; the empty division id alone has to stop the request.
    MatchClient::PostDivisionGhost("", QualifyingMatch(), Ghost(30.0f), count, fail);
    EXPECT_EQ(callbacks, 0) << "nothing was started, so nothing answers";
    // A request after them reaches the service alone.
    Run([](auto ok, auto failed) { MatchClient::GetCdKey("NONE", ok, failed); });
    // Looked at only after Run has stepped the world, so a request wrongly started above has had
    // frames in which to go out.
    EXPECT_TRUE(service->Requests("/ghosts").empty());
    EXPECT_TRUE(service->Requests("/divisions/ghost").empty());
}

TEST_F(MatchEndpoints, AGhostOfOnePlayerIsMatchedForAnotherWithItsFramesAndAlias) {
    const Game::UserData a = Register("Alice");
    // Ghost() sets no mode, so the running race is put in the mode, map and track that
    // QualifyingMatch() asks for before the ghost is posted.
    RaceNow::Set(Game::GameMode::Qualifying, 3, 2);
    const std::shared_ptr<RaceGhost> posted = Ghost(31.5f);
    const Reply post = Run([&](auto ok, auto fail) { MatchClient::PostGhost(posted, ok, fail); });
    ASSERT_EQ(post.successes, 1) << post.error.message;
    const std::string ghostId = post.data["_id"];

    // Alice is still the stored player, so her own ghost must be left out although everything else
    // about it matches.
    const Reply own = Run([](auto ok, auto fail) { MatchClient::GetGhosts(QualifyingMatch(), 5, ok, fail); });
    ASSERT_EQ(own.successes, 1) << own.error.message;
    EXPECT_TRUE(RaceGhost::ParseList(own.data).empty()) << "never the caller's own: " << own.data;

    // Makes Bob the stored player; the same query now comes from someone else and must find
    // Alice's ghost.
    Register("Bob");
    const Reply matched = Run([](auto ok, auto fail) { MatchClient::GetGhosts(QualifyingMatch(), 5, ok, fail); });
    ASSERT_EQ(matched.successes, 1) << matched.error.message;
    const auto ghosts = RaceGhost::ParseList(matched.data);
    ASSERT_EQ(ghosts.size(), 1u) << matched.data;
    EXPECT_EQ(ghosts[0]->id, ghostId);
    EXPECT_EQ(ghosts[0]->data, posted->data) << "the frames intact";
    // 31.5 is exact in binary, so it can be compared for equality after its trip through JSON.
    EXPECT_EQ(ghosts[0]->time, 31.5f);
    EXPECT_EQ(ghosts[0]->Username(), "Alice");
    EXPECT_NE(ghosts[0]->UserId(), a.id) << "another player's id never leaves the service";
    EXPECT_EQ(ghosts[0]->UserId(), "alice") << "the alias stands for it";
    // Searches the whole reply text, so the id would be found in any field, not just in the
    // ghost's user.
    EXPECT_EQ(matched.data.dump().find(*a.id), std::string::npos);

    Game::Match otherTrack = QualifyingMatch();
    otherTrack.track = 1;
    const Reply none = Run([&](auto ok, auto fail) { MatchClient::GetGhosts(otherTrack, 5, ok, fail); });
    EXPECT_TRUE(RaceGhost::ParseList(none.data).empty());

    // An id that does not exist is left out of the list and does not fail the request: two ids
    // asked for, one ghost returned.
    const Reply listed = Run([&](auto ok, auto fail) { MatchClient::GetGhosts({ghostId, "999"}, ok, fail); });
    const auto byId = RaceGhost::ParseList(listed.data);
    ASSERT_EQ(byId.size(), 1u) << listed.data;
    EXPECT_EQ(byId[0]->data, posted->data);
}

TEST_F(MatchEndpoints, TheServiceRefusesWhatItCannotStore) {
    const Game::UserData a = Register("Alice");
    // Each case starts from a copy of this good ghost and replaces one key, so a refusal can only
    // be due to that key.
    const json ghost = Plain(Ghost(30.0f)->ToDictionary());
    struct Case {
        const char* name;
        const char* key;
        json value;
    };
    const std::vector<Case> cases{{"CutFrame", "data", json::array({1, 2, 3, 4, 5, 6})},
                                  {"NineLooks", "visuals", json::array({0, 1, 2, 3, 4, 5, 6, 7, 8})},
                                  {"ZeroTime", "time", 0},
                                  {"NegativeTime", "time", -3.5},
                                  {"TextTime", "time", "fast"},
                                  {"NoFrames", "data", nullptr}};
    for (const Case& c : cases) {
        json bad = ghost;
        bad[c.key] = c.value;
        const Reply reply = RawPost("/ghosts", {{"data", bad}});
        EXPECT_EQ(reply.error.code, 422) << c.name;
    }
    EXPECT_TRUE(service->Ghosts().empty()) << "the refused posts stored nothing";

    // In turn: empty, one character over the limit of 24, markup, a tab, and the delete character,
    // which lies above the printable ASCII range and so escapes a check for codes below the space.
    for (const std::string& name : {std::string(), std::string(25, 'x'), std::string("<b>"), std::string("a\tb"),
                                   std::string("ab\x7f")}) {
        // Uses Alice's real id and device, so it is the name that gets refused and not the user.
        const Reply reply = Run([&](auto ok, auto fail) { MatchClient::UpdateUser({a.id, a.distinctId, name}, ok, fail); });
        EXPECT_EQ(reply.error.code, 422) << "'" << name << "'";
    }
    const Reply longest = Run([&](auto ok, auto fail) {
        // The first letter takes two bytes in UTF-8, so this name has 24 characters in 25 bytes.
        // It is accepted where 25 plain letters were refused, which shows that the limit counts
        // characters.
        MatchClient::UpdateUser({a.id, a.distinctId, "\xC3\xA9" + std::string(23, 'e')}, ok, fail);
    });
    EXPECT_EQ(longest.successes, 1) << "24 characters: " << longest.error.message;

    const Reply unknown = Run([](auto ok, auto fail) {
        MatchClient::UpdateUser({std::string("made-up"), std::string("d9"), "Zed"}, ok, fail);
    });
    ASSERT_EQ(unknown.successes, 1) << unknown.error.message;
    EXPECT_NE(unknown.data["_id"], "made-up") << "an unknown id gets a new user with a new id";
    // Alice and Zed: the accepted long name renamed Alice and added nobody.
    EXPECT_EQ(service->Users().size(), 2u);
}

// A new player registers under the default name the game drew, which another player may hold: the
// service gives the first free numbered form of it (cut short to stay within 24 characters) rather than
// a refusal that every retry would meet, and a device that registered already gets its own user back; a
// rename to a held name is still refused.
TEST_F(MatchEndpoints, ANewPlayerWhoseNameIsHeldIsRegisteredUnderANumberedForm) {
    const std::string longName = "\xC3\xA9" + std::string(23, 'e'); // 24 characters, 25 bytes
    Register("Falcon");
    Register(longName);
    struct Case {
        std::string name;
        std::string device;
        std::string registered;
    };
    // Names are compared without regard to case but keep the case they were sent in: "falcon"
    // meets both "Falcon" and "Falcon 2" and becomes "falcon 3". The long name gives up its last
    // two letters, leaving 22 characters, so that with " 2" it is 24 again. The order matters,
    // since each case relies on the names taken by those before it.
    const std::vector<Case> cases{{"Falcon", "d-second", "Falcon 2"},
                                  {"falcon", "d-third", "falcon 3"},
                                  {longName, "d-fourth", "\xC3\xA9" + std::string(21, 'e') + " 2"},
                                  // A device again, which lost the answer that registered it: its own user.
                                  {"Falcon", "d-Falcon", "Falcon"},
                                  {"Falcon", "d-second", "Falcon 2"}};
    for (const Case& c : cases) {
        const Reply reply =
            Run([&](auto ok, auto fail) { MatchClient::UpdateUser({std::nullopt, c.device, c.name}, ok, fail); });
        ASSERT_EQ(reply.successes, 1) << c.device << ": " << reply.error.message;
        EXPECT_EQ(reply.data["username"], c.registered) << c.device;
    }
    // Two players from Register and three new devices; the two devices that came back added none.
    EXPECT_EQ(service->Users().size(), 5u);

    // The game keeps the name it was registered under.
    bool done = false;
    // Goes through MatchSystem, which also stores the answer as the player's record. Numbers 2 and
    // 3 are taken by now, the latter by "falcon 3", so this device gets 4. A failure sets `done`
    // as well, so the wait does not run to its limit.
    Game::MatchSystem::UpdateUser({std::nullopt, std::string("d-fifth"), "Falcon"}, [&] { done = true; },
                                  [&](const Game::RequestError& error) {
                                      ADD_FAILURE() << error.message;
                                      done = true;
                                  });
    PlayUntil([&] { return done; });
    EXPECT_EQ(Game::MatchSystem::User().username, "Falcon 4");
    EXPECT_TRUE(Game::MatchSystem::User().id.has_value());

    const Game::UserData second = Game::UserData::Parse(
        Run([](auto ok, auto fail) { MatchClient::UpdateUser({std::nullopt, std::string("d-x"), "Xavier"}, ok, fail); })
            .data);
    // The request carries an id this time, which makes it a rename and not a registration, so no
    // numbered form is offered.
    const Reply rename =
        Run([&](auto ok, auto fail) { MatchClient::UpdateUser({second.id, second.distinctId, "Falcon"}, ok, fail); });
    EXPECT_EQ(rename.error.code, 422) << "a registered player choosing a held name";
}

TEST_F(MatchEndpoints, AGiftCodeIsRedeemedOnceAndLookupsAreLimited) {
    service->AddCdKey(*Servers::MatchService::ParseCdKey("GIFT7,group=2,coins=500,gems=20,box=1,car=4"));
    const Reply lookup = Run([](auto ok, auto fail) { MatchClient::GetCdKey("GIFT7", ok, fail); });
    ASSERT_EQ(lookup.successes, 1) << lookup.error.message;
    EXPECT_EQ(lookup.data["used"], false);
    EXPECT_EQ(lookup.data["group"], 2);
    EXPECT_EQ(lookup.data["coins"], 500);
    EXPECT_EQ(lookup.data["gems"], 20);
    EXPECT_EQ(lookup.data["box"], 1);
    EXPECT_EQ(lookup.data["car"], 4);

    // Two redeems started in the same frame.
    auto first = std::make_shared<Reply>(), second = std::make_shared<Reply>();
    // Started without Run, which would wait for the first answer before the second request began.
    // No frame is stepped between the two, so they compete for the same code.
    for (const auto& reply : {first, second})
        MatchClient::UseCdKey(
            "GIFT7", [reply](const json&) { ++reply->successes; },
            [reply](const RequestError& error) {
                ++reply->errors;
                reply->error = error;
            });
    PlayUntil([&] { return first->Done() && second->Done(); });
    // Which of the two wins is left open, so only the sums are checked: one success and one
    // conflict.
    EXPECT_EQ(first->successes + second->successes, 1);
    EXPECT_EQ(first->errors + second->errors, 1);
    EXPECT_EQ(first->errors ? first->error.code : second->error.code, 409);

    const Reply unknown = Run([](auto ok, auto fail) { MatchClient::GetCdKey("NOPE", ok, fail); });
    // The lookup and both redeems came before this one, so redeems count towards the limit too.
    EXPECT_EQ(unknown.error.code, 404) << "the fourth request of the minute";
    // The fifth request. The refused lookup above used up a place as well, so the next one is the
    // sixth and meets the limit.
    Run([](auto ok, auto fail) { MatchClient::GetCdKey("GIFT7", ok, fail); });
    const Reply limited = Run([](auto ok, auto fail) { MatchClient::GetCdKey("GIFT7", ok, fail); });
    EXPECT_EQ(limited.error.code, 429) << "the sixth within a minute";
}

TEST_F(MatchEndpoints, ADivisionGhostTakesAPlaceholderAndOthersSeeAliases) {
    const Game::UserData a = Register("Alice");
    // A division with two seats: the first held by a ghost with a time of 40 seconds, the second
    // an empty placeholder.
    json division = {{"_id", "div1"}, {"rule", 0}, {"map", 3}, {"track", 2}, {"potential", 90},
                     {"cycleEnd", "2030-01-01T00:00:00Z"},
                     {"players", json::array({{{"ghost", Plain(Ghost(40.0f)->ToDictionary())}, {"placeholder", false}},
                                              {{"ghost", nullptr}, {"placeholder", true}}})}};
    // Ghost() attached Alice, the stored player, so the user is cleared and the name replaced;
    // otherwise the first seat would appear to be hers already.
    division["players"][0]["ghost"]["user"] = nullptr;
    division["players"][0]["ghost"]["username"] = "Seed";
    service->AddDivision(division);

    const Reply posted =
        Run([&](auto ok, auto fail) { MatchClient::PostDivisionGhost("div1", QualifyingMatch(), Ghost(35.0f), ok, fail); });
    ASSERT_EQ(posted.successes, 1) << posted.error.message;
    // Still two seats: the posted ghost took over the placeholder and was not appended. The check
    // is fatal because the lines below index into both seats.
    ASSERT_EQ(posted.data["players"].size(), 2u) << posted.data;
    EXPECT_EQ(posted.data["players"][1]["placeholder"], false);
    EXPECT_EQ(posted.data["players"][1]["ghost"]["user"], *a.id) << "the caller's own entry carries its id";
    EXPECT_EQ(posted.data["players"][0]["ghost"]["username"], "Seed");

    Register("Bob");
    const Reply seen = Run([](auto ok, auto fail) { MatchClient::GetDivision("div1", QualifyingMatch(), ok, fail); });
    ASSERT_EQ(seen.successes, 1) << seen.error.message;
    // The same seat that showed Alice her real id shows Bob only the alias, her name in lower
    // case.
    EXPECT_EQ(seen.data["players"][1]["ghost"]["user"], "alice");
    EXPECT_EQ(seen.data.dump().find(*a.id), std::string::npos);
    const Reply missing = Run([](auto ok, auto fail) { MatchClient::GetDivision("nope", QualifyingMatch(), ok, fail); });
    // A division the service does not know is an error, not an empty result.
    EXPECT_EQ(missing.error.code, 404);
}

} // namespace
