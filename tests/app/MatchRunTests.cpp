// racer --race qualifying against the local match service: a first player races the prerecorded
// opponents and posts its run, a second player races that run; a race killed halfway is settled as a
// cancelled match at the next start; a service that refuses the opponents shows its popup.
#include "app/GameRun.h"

#include "tools/servers/MatchService.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <csignal>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using AppTesting::GameRun;
using AppTesting::LineOf;

// Runs whole qualifying matches between the game and a match service living in the test process,
// then checks both ends: the game's output and storage, and the users and ghosts the service
// holds. SetUp starts the service, and Qualifying plays one race against it from a data root named
// for the player, so "A" and "B" are separate players while reusing a name continues that player's
// save. Stored values are read by a later, short start of the game on the same data root and taken
// from its output by Printed. Each test has its own database, so user and ghost counts start from
// zero.
class MatchRun : public ::testing::Test {
protected:
    void SetUp() override {
        // The c.json path given here is the one Qualifying passes as --match-config; the two must
        // stay the same for the game to find this service.
        service = std::make_unique<Servers::MatchService>(Servers::MatchService::Options{
            .database = root.Path() / "service.db", .clientConfig = root.Path() / "c.json"});
        service->Start();
    }

    GameRun Qualifying(const std::string& dataRoot, std::vector<std::string> extra = {},
                       const AppTesting::RunOptions& options = {}) {
        std::vector<std::string> args{"--headless", "--seconds", "600", "--data-root", (root.Path() / dataRoot).string(),
                                      "--match-config", (root.Path() / "c.json").string(), "--seed", "1",
                                      "--race", "qualifying", "--autopilot"};
        args.insert(args.end(), extra.begin(), extra.end());
        return AppTesting::RunGame(args, options);
    }
    // The value --print-storage printed for the key; null when none was printed or nothing is stored.
    static nlohmann::json Printed(const GameRun& run, const std::string& key) {
        const std::string line = LineOf(run.output, key + " = ");
        if (line.empty()) return nullptr;
        // The 3 skips " = ": for Ranks/RankCups, 14 characters long, the value starts at 17. It is
        // cut at a line end, if there is one, before it is compared and parsed.
        const std::string text = line.substr(key.size() + 3);
        const std::string value = text.substr(0, text.find('\n'));
        if (value == "<none>") return nullptr;
        // Malformed text gives a discarded value instead of an exception, so callers check the
        // type or compare with an expected value.
        return nlohmann::json::parse(value, nullptr, false);
    }
    // The opponents line's array.
    static nlohmann::json Opponents(const GameRun& run) {
        const std::string line = LineOf(run.output, "Race opponents: ");
        if (line.empty()) return nullptr;
        const std::string text = line.substr(std::string("Race opponents: ").size());
        return nlohmann::json::parse(text.substr(0, text.find('\n')), nullptr, false);
    }

    AppTesting::DataRoot root;
    // Declared after root so that it is destroyed first: the service is gone before the directory
    // holding its database.
    std::unique_ptr<Servers::MatchService> service;
};

TEST_F(MatchRun, ASecondPlayerRacesTheRunTheFirstPosted) {
    const GameRun a = Qualifying("A");
    ASSERT_EQ(a.exitCode, 0) << a.All();
    const std::string result = LineOf(a.output, "Race result: ");
    ASSERT_FALSE(result.empty()) << a.All();
    // The place is printed out of the whole field, so three opponents and the player make 4.
    EXPECT_NE(result.find("/4 "), std::string::npos) << "three opponents: " << result;
    const nlohmann::json opponentsA = Opponents(a);
    ASSERT_TRUE(opponentsA.is_array()) << a.output;
    EXPECT_EQ(opponentsA.size(), 3u) << "the prerecorded opponents";
    // A missing events line fails here, since npos is the largest value; the opponents line is
    // known to be present from the array check above.
    EXPECT_LT(a.output.find("Race events:"), a.output.find("Race opponents: "));

    // A copy taken before B plays, so the single entry is A's and users[0] can still be used to
    // look for A among B's opponents.
    const auto users = service->Users();
    ASSERT_EQ(users.size(), 1u);
    const auto ghosts = service->Ghosts();
    ASSERT_EQ(ghosts.size(), 1u) << a.All();
    EXPECT_EQ(ghosts[0]["mode"], 5);
    EXPECT_EQ(ghosts[0]["user"], users[0]["_id"]);

    const GameRun b = Qualifying("B");
    ASSERT_EQ(b.exitCode, 0) << b.All();
    const nlohmann::json opponentsB = Opponents(b);
    ASSERT_TRUE(opponentsB.is_array()) << b.output;
    bool racedA = false;
    for (const auto& opponent : opponentsB)
        racedA = racedA || opponent["name"] == users[0]["username"];
    EXPECT_TRUE(racedA) << "A's run among B's opponents: " << opponentsB.dump();
    EXPECT_EQ(service->Users().size(), 2u);

    // Both runs paid and saved what their result lines say: the next start reads it back.
    for (const auto& [run, dataRoot] : {std::pair{&a, "A"}, std::pair{&b, "B"}}) {
        const std::string line = LineOf(run->output, "Race result: ");
        const double coins = AppTesting::FieldOf(line, "coins");
        EXPECT_EQ(AppTesting::FieldOf(line, "exp"), 10.0) << line;
        // No race is asked for here, so the start only reads back what the player's race saved.
        const GameRun stored = AppTesting::RunGame({"--headless", "--frames", "5", "--data-root",
                                                    (root.Path() / dataRoot).string(), "--print-storage",
                                                    "General/Currencies", "--print-storage", "Ranks/RankCups"});
        const nlohmann::json wallet = Printed(stored, "General/Currencies");
        ASSERT_TRUE(wallet.is_array()) << stored.output;
        // At least, not equal: the wallet may hold coins from before the race.
        EXPECT_GE(wallet[0].get<double>(), coins);
        // The first rank pays cups for the first two places and, below the protected tier, takes none.
        const nlohmann::json cups = Printed(stored, "Ranks/RankCups");
        // Second place must have stored cups above 0; third place must have none stored or exactly
        // 0.
        if (AppTesting::FieldOf(line, "position") <= 2.0)
            EXPECT_TRUE(cups.is_number() && cups.get<int>() > 0) << line << stored.output;
        else
            EXPECT_TRUE(cups.is_null() || cups == 0) << line << stored.output;
    }
}

TEST_F(MatchRun, ARaceKilledHalfwayIsACancelledMatchAtTheNextStart) {
    AppTesting::RunOptions kill;
    // The kill waits for the countdown line, when the match has been started but has no result.
    kill.signalWhen = "Race countdown: ";
    kill.signal = SIGKILL;
    const GameRun killed = Qualifying("K", {}, kill);
    // SIGKILL cannot be caught, so the game gets no chance to tidy up on its way out. The expected
    // code is 128 + 9 = 137.
    EXPECT_EQ(killed.exitCode, 128 + SIGKILL) << killed.All();
    const GameRun next = AppTesting::RunGame({"--headless", "--frames", "30", "--data-root", (root.Path() / "K").string(),
                                              "--print-storage", "Matches/StartedMatch", "--print-storage",
                                              "General/Currencies", "--print-storage", "Ranks/RankCups"});
    ASSERT_EQ(next.exitCode, 0) << next.All();
    // A stored 0 is required: Printed gives null for a missing value, which would not match.
    EXPECT_EQ(Printed(next, "Matches/StartedMatch"), 0) << "None: " << next.output;
    EXPECT_EQ(AppTesting::Count(next.All(), "A match race left unfinished is settled as cancelled"), 1) << next.All();
    EXPECT_TRUE(service->Ghosts().empty()) << "no ghost is posted";
    // No coins paid: the wallet of a new player.
    const GameRun fresh = AppTesting::RunGame({"--headless", "--frames", "30", "--data-root", (root.Path() / "F").string(),
                                               "--print-storage", "General/Currencies"});
    EXPECT_EQ(Printed(next, "General/Currencies"), Printed(fresh, "General/Currencies")) << next.output << fresh.output;
    const nlohmann::json cups = Printed(next, "Ranks/RankCups");
    EXPECT_TRUE(cups.is_null() || cups == 0) << "no cups taken: " << next.output;
}

TEST_F(MatchRun, ARefusedRequestShowsItsPopupAndRacesNothing) {
    // The opponents request itself is made to fail, so the run must end with exit code 1 before
    // any race starts loading.
    service->AddFaults("/ghosts/match", {Servers::MatchService::Fault{.status = 429u, .sticky = true}});
    const GameRun busy = Qualifying("C", {"--print-ui"});
    EXPECT_EQ(busy.exitCode, 1) << busy.All();
    EXPECT_NE(busy.output.find("popup=ConnectionError"), std::string::npos) << busy.All();
    EXPECT_EQ(AppTesting::Count(busy.output, "Race loading: "), 0) << busy.output;

    // The 429 is removed first so that the next run meets only the 404, which must lead to a
    // different popup.
    service->ClearFaults();
    service->AddFaults("/ghosts/match", {Servers::MatchService::Fault{.status = 404u, .sticky = true}});
    const GameRun old = Qualifying("D", {"--print-ui"});
    EXPECT_EQ(old.exitCode, 1) << old.All();
    EXPECT_NE(old.output.find("popup=UpgradeRequired"), std::string::npos) << old.All();
    EXPECT_EQ(AppTesting::Count(old.output, "Race loading: "), 0) << old.output;
}

} // namespace
