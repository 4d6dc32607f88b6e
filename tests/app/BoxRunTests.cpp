// A reward box kept for later, as the real game opens it at start-up: paid into the stored wallet,
// cars and parts, and opened once.
#include "app/GameRun.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace {

using AppTesting::GameRun;
using nlohmann::json;

class BoxRun : public ::testing::Test {
protected:
    GameRun Game(std::vector<std::string> extra, const std::string& frames = "5") const {
        std::vector<std::string> args{"--headless", "--frames", frames, "--data-root", root.String()};
        args.insert(args.end(), extra.begin(), extra.end());
        return AppTesting::RunGame(args);
    }
    // What the stored key holds, as a start that only prints it reads it.
    json Stored(const std::string& address) const {
        const GameRun run = Game({"--print-storage", address});
        EXPECT_EQ(run.exitCode, 0) << run.All();
        const std::string line = AppTesting::LineOf(run.output, address + " = ");
        if (line.empty()) return nullptr;
        return json::parse(line.substr(address.size() + 3), nullptr, false);
    }
    static int Blueprints(const json& models) {
        int total = 0;
        for (const json& model : models) total += model.value("bpAmount", 0);
        return total;
    }

    AppTesting::DataRoot root;
};

TEST_F(BoxRun, ASavedSponsoredBoxOpensAtTheNextStartAndOnlyThen) {
    // A first start stores the wallet and the cars before anything is given.
    ASSERT_EQ(Game({}, "60").exitCode, 0);
    const json walletBefore = Stored("General/Currencies");
    const int coinsBefore = walletBefore.is_array() && !walletBefore.empty() ? walletBefore[0].get<int>() : 0;
    const int gemsBefore = walletBefore.is_array() && walletBefore.size() > 1 ? walletBefore[1].get<int>() : 0;
    const int blueprintsBefore = Blueprints(Stored("Cars/CarModels"));

    const GameRun opening = Game({"--set-storage", "General/SavedBoxType=6", "--set-storage",
                                  "General/SavedBoxSource=\"LevelUp\""},
                                 "120");
    ASSERT_EQ(opening.exitCode, 0) << opening.All();

    const json wallet = Stored("General/Currencies");
    ASSERT_TRUE(wallet.is_array()) << wallet;
    EXPECT_EQ(wallet[0].get<int>(), coinsBefore + 500) << "the Sponsored box's coins";
    EXPECT_EQ(wallet[1].get<int>(), gemsBefore + 10) << "and gems";
    EXPECT_EQ(Blueprints(Stored("Cars/CarModels")), blueprintsBefore + 3) << "one blueprint per car card";
    const json parts = Stored("Parts/CarParts");
    ASSERT_TRUE(parts.is_array()) << parts;
    EXPECT_EQ(parts.size(), 2u) << "the first box's Armor and Melee parts, within its two";
    EXPECT_EQ(Stored("General/SavedBoxType"), json(-1));

    ASSERT_EQ(Game({}, "120").exitCode, 0);
    EXPECT_EQ(Stored("General/Currencies"), wallet) << "a further start opens nothing";
    EXPECT_EQ(Stored("Parts/CarParts"), parts);
}

} // namespace
