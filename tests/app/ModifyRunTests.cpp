// The modify page in the running game, headless: `--show Modify` opens the main menu on it, a tap on
// the upgrade button spends the stored blueprints and coins for a star, and the next start reads the
// new star and balance back from storage.
#include "app/GameRun.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <fstream>
#include <string>
#include <vector>

namespace {

using AppTesting::Count;
using AppTesting::DataRoot;
using AppTesting::GameRun;
using nlohmann::json;

// The upgrade button's centre on the 1280x720 screen, y from the bottom.
constexpr int kUpgradeX = 960, kUpgradeY = 175;

std::string TapInput(const DataRoot& root, int frame) {
    const auto mouse = [](const char* type, int x, int y) {
        return std::string(R"({"type": ")") + type + R"(", "pointer": 0, "x": )" + std::to_string(x) +
               R"(, "y": )" + std::to_string(y) + "}";
    };
    const auto file = root / "modify-input.json";
    std::ofstream(file) << R"({"frames": [{"frame": )" << frame << R"(, "events": [)"
                        << mouse("MouseDown", kUpgradeX, kUpgradeY) << R"(]}, {"frame": )" << frame + 2
                        << R"(, "events": [)" << mouse("MouseUp", kUpgradeX, kUpgradeY) << "]}]}";
    return file.string();
}

json Printed(const GameRun& run, const std::string& address) {
    const std::string line = AppTesting::LineOf(run.output, address + " = ");
    if (line.empty()) return nullptr;
    return json::parse(line.substr(address.size() + 3), nullptr, false);
}

TEST(ModifyRun, ATapOnUpgradeBuysTheNextStarAndTheNextStartKeepsIt) {
    DataRoot root;
    const std::vector<std::string> common = {"--headless", "--data-root", root.String(), "--set-storage",
                                             R"(Tutorials/FinishedTutorials=["Intro","Handling","FirstRace"])"};
    std::vector<std::string> first = common;
    first.insert(first.end(),
                 {"--frames", "240", "--show", "Modify", "--print-ui", "--menu-input", TapInput(root, 60),
                  "--set-storage",
                  R"(Cars/CarModels=[{"configId":0,"stars":0,"bpAmount":7,"unlocked":true,"newAvailable":false}])",
                  "--set-storage", "Cars/CurrentCarId=0", "--set-storage", "General/Currencies=[800,0,0,0]"});
    const GameRun run = AppTesting::RunGame(first);
    ASSERT_EQ(run.exitCode, 0) << run.All();
    EXPECT_GE(Count(run.output, "UI: interface=Modify"), 1) << run.output;

    std::vector<std::string> second = common;
    second.insert(second.end(), {"--frames", "5", "--print-storage", "Cars/CarModels", "--print-storage",
                                 "General/Currencies"});
    const GameRun next = AppTesting::RunGame(second);
    ASSERT_EQ(next.exitCode, 0) << next.All();
    const json models = Printed(next, "Cars/CarModels");
    ASSERT_TRUE(models.is_array()) << next.output;
    ASSERT_FALSE(models.empty());
    EXPECT_EQ(models[0]["stars"], 1) << "five of the seven blueprints bought the first star";
    EXPECT_EQ(models[0]["bpAmount"], 2);
    const json wallet = Printed(next, "General/Currencies");
    ASSERT_TRUE(wallet.is_array()) << next.output;
    EXPECT_EQ(wallet[0], 300) << "the first star costs 500 coins";
}

} // namespace
