// The league in the running game: its page shows the locked panel with the opening level, a stored
// ended division turns the league-ends badge on, and its claim pays the player's band once, promotes
// one tier and clears the division, however often it is claimed and across a restart.
#include "app/GameRun.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <stb_image.h>

#include <string>
#include <vector>

namespace {

using AppTesting::Count;
using AppTesting::GameRun;
using nlohmann::json;

// Text joined stepwise: GCC 12 at -O3 misreads a literal added to a temporary string as an overlap.
std::string Joined(std::string head, const std::string& tail) {
    head += tail;
    return head;
}

constexpr const char* Player = R"(Matches/User={"id":"me","distinctId":"d-me","username":"Me"})";

json Member(const std::string& user, const std::string& name, double time) {
    return {{"id", Joined("g-", name)}, {"user", {{"id", user}, {"distinctId", nullptr}, {"username", name}}},
            {"map", 0}, {"track", 0}, {"version", 0}, {"time", time}, {"carType", 0}, {"stars", 1},
            {"potential", 100}, {"data", json::array()}, {"visuals", json::array({0, 0, 0, 0, 0, 0, 0, 0, 0, 0})}};
}

// An ended division in its stored form: the player second of three, with a time (the packaged second
// band: 300 coins, one normal key and a promotion).
std::string EndedDivision() {
    const json division = {{"mode", 4}, {"rule", 0}, {"carType", -1}, {"map", 0}, {"track", 0}, {"version", 0},
                           {"potential", 100}, {"id", "div1"},
                           {"ghosts", json::array({Member("u1", "Ann", 40.0), Member("me", "Me", 45.0),
                                                   Member("u2", "Bo", 50.0)})},
                           {"cycleEnd", "2001-01-01T00:00:00"}, {"cycleEnded", true}};
    return Joined("Matches/LeagueDivision=", division.dump());
}

class LeagueRun : public ::testing::Test {
protected:
    GameRun Game(std::vector<std::string> extra, const std::string& frames = "60") const {
        std::vector<std::string> args{"--headless", "--frames", frames, "--data-root", root.String(), "--set-storage",
                                      R"(Tutorials/FinishedTutorials=["Intro","Handling","FirstRace"])"};
        args.insert(args.end(), extra.begin(), extra.end());
        return AppTesting::RunGame(args);
    }
    json Stored(const std::string& address) const {
        const GameRun run = Game({"--print-storage", address}, "5");
        EXPECT_EQ(run.exitCode, 0) << run.All();
        const std::string line = AppTesting::LineOf(run.output, address + " = ");
        if (line.empty()) return nullptr;
        return json::parse(line.substr(address.size() + 3), nullptr, false);
    }
    static int At(const json& wallet, std::size_t i) {
        return wallet.is_array() && wallet.size() > i ? wallet[i].get<int>() : 0;
    }

    AppTesting::DataRoot root;
};

TEST_F(LeagueRun, ThePageShowsTheLockedPanelWithTheOpeningLevel) {
    const auto shot = root / "league.png";
    const GameRun run = Game({"--show", "League", "--print-ui", "--screenshot", shot.string()}, "150");
    ASSERT_EQ(run.exitCode, 0) << run.All();
    EXPECT_EQ(Count(run.output, "UI: interface=League popup=None"), 1) << run.output;
    int width = 0, height = 0, channels = 0;
    stbi_uc* pixels = stbi_load(shot.string().c_str(), &width, &height, &channels, 4);
    ASSERT_NE(pixels, nullptr) << "no screenshot";
    // The locked panel's gold unlock line sits across the middle of the page.
    int gold = 0;
    for (int y = height * 35 / 100; y < height * 55 / 100; ++y)
        for (int x = width * 30 / 100; x < width * 70 / 100; ++x) {
            const stbi_uc* p = pixels + 4 * (y * width + x);
            if (p[0] > 150 && p[1] > 110 && p[2] < 120 && p[0] > p[2] + 60) ++gold;
        }
    stbi_image_free(pixels);
    EXPECT_GT(gold, 200) << "the unlock text in gold";
}

TEST_F(LeagueRun, AnEndedDivisionTurnsTheLeagueEndsBadgeOn) {
    const GameRun first = Game({"--set-storage", Player, "--set-storage", EndedDivision()}, "150");
    ASSERT_EQ(first.exitCode, 0) << first.All();
    const json badges = Stored("Tutorials/BadgeStatus");
    ASSERT_TRUE(badges.is_object()) << badges;
    EXPECT_EQ(badges.value("LeagueEndsTip", false), true) << badges;
}

TEST_F(LeagueRun, AClaimPaysTheBandOncePromotesAndClears) {
    ASSERT_EQ(Game({"--set-storage", Player}).exitCode, 0);
    const json before = Stored("General/Currencies");
    const GameRun claim = Game({"--set-storage", EndedDivision(), "--league", "claim", "--league", "claim",
                                "--print-ui"},
                               "150");
    ASSERT_EQ(claim.exitCode, 0) << claim.All();
    EXPECT_EQ(Count(claim.output, "popup=LeagueEnds"), 1) << claim.output;
    const json after = Stored("General/Currencies");
    EXPECT_EQ(At(after, 0), At(before, 0) + 300) << "the second band's coins, once";
    EXPECT_EQ(At(after, 2), At(before, 2) + 1) << "and its normal key";
    EXPECT_EQ(At(after, 3), At(before, 3));
    EXPECT_EQ(Stored("Matches/LeagueTier"), json(1));
    EXPECT_TRUE(Stored("Matches/LeagueDivision").is_null());

    // A later start, and a claim in it, pay nothing more.
    ASSERT_EQ(Game({"--league", "claim"}, "120").exitCode, 0);
    EXPECT_EQ(Stored("General/Currencies"), after);
    EXPECT_EQ(Stored("Matches/LeagueTier"), json(1));
}

} // namespace
