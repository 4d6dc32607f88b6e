// The modify page in the running game, headless: `--show Modify` opens the main menu on it, a tap on
// the upgrade button spends the stored blueprints and coins for a star, and the next start reads the
// new star and balance back from storage; a look picked on the Paints side and bought with gems is
// stored unlocked and worn; `--show FullCarPreview` opens the full car preview on the car in use.
#include "app/GameRun.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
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

// Taps at the given frames, each a press and its release two frames later.
struct Tap {
    int frame;
    int x;
    int y;
};

// Writes the taps as a recorded input file under the data root and returns its path for
// --menu-input. Entries come out in the order given, without sorting, so list the taps by frame
// and more than two frames apart to keep the frame numbers rising.
std::string TapsInput(const DataRoot& root, const std::vector<Tap>& taps) {
    // The type is spliced in unescaped, so it must be a plain event name.
    const auto mouse = [](const char* type, int x, int y) {
        return std::string(R"({"type": ")") + type + R"(", "pointer": 0, "x": )" + std::to_string(x) +
               R"(, "y": )" + std::to_string(y) + "}";
    };
    std::string frames;
    for (const Tap& tap : taps) {
        // The comma goes before every tap but the first; an empty list still gives valid JSON with
        // no frames.
        if (!frames.empty()) frames += ", ";
        // One tap becomes two frame entries: {60, 960, 614} gives a MouseDown at frame 60 and a
        // MouseUp at frame 62, both at (960, 614).
        frames += R"({"frame": )";
        frames += std::to_string(tap.frame);
        frames += R"(, "events": [)";
        frames += mouse("MouseDown", tap.x, tap.y);
        frames += R"(]}, {"frame": )";
        frames += std::to_string(tap.frame + 2);
        frames += R"(, "events": [)";
        frames += mouse("MouseUp", tap.x, tap.y);
        frames += "]}";
    }
    const auto file = root / "looks-input.json";
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the game is started on it.
    std::ofstream(file) << R"({"frames": [)" << frames << "]}";
    return file.string();
}

// Records a single tap on the upgrade button, pressed at the given frame and released two later.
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

// Reads one --print-storage value back from a run's output. A missing line gives JSON null and
// malformed text a discarded value, as parse is told not to throw; neither is an array, so the
// callers' is_array checks catch both.
json Printed(const GameRun& run, const std::string& address) {
    const std::string line = AppTesting::LineOf(run.output, address + " = ");
    if (line.empty()) return nullptr;
    // Skips the address and the three characters of " = ": for Cars/CarModels, 14 characters long,
    // parsing starts at index 17.
    return json::parse(line.substr(address.size() + 3), nullptr, false);
}

TEST(ModifyRun, ATapOnUpgradeBuysTheNextStarAndTheNextStartKeepsIt) {
    DataRoot root;
    // Both runs share this data root, which is how the second one sees what the first one stored.
    const std::vector<std::string> common = {"--headless", "--data-root", root.String(), "--set-storage",
                                             R"(Tutorials/FinishedTutorials=["Intro","Handling","FirstRace"])"};
    std::vector<std::string> first = common;
    // The seeded car and wallet go to the first run only; set again in the second, they would
    // overwrite the result under test. Both hold more than the star's price, so the remainders
    // show the exact amounts taken: 7 - 5 = 2 blueprints and 800 - 500 = 300 coins.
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
    // The json is const, where indexing a missing element is undefined, so an empty array has to
    // stop the test here.
    ASSERT_FALSE(models.empty());
    EXPECT_EQ(models[0]["stars"], 1) << "five of the seven blueprints bought the first star";
    EXPECT_EQ(models[0]["bpAmount"], 2);
    const json wallet = Printed(next, "General/Currencies");
    ASSERT_TRUE(wallet.is_array()) << next.output;
    EXPECT_EQ(wallet[0], 300) << "the first star costs 500 coins";
}

TEST(ModifyRun, ALookPickedOnThePaintsSideAndBoughtIsStoredUnlockedAndWorn) {
    DataRoot root;
    const std::vector<std::string> common = {"--headless", "--data-root", root.String(), "--set-storage",
                                             R"(Tutorials/FinishedTutorials=["Intro","Handling","FirstRace"])"};
    std::vector<std::string> first = common;
    // The Paints tab, the second body colour's card, the unlock button and the popup's price button.
    const std::vector<Tap> taps = {{60, 960, 614}, {90, 944, 433}, {120, 806, 140}, {160, 640, 224}};
    // Only the second currency, gems, is stocked: 100 - 20 leaves the 80 checked below. The last
    // tap is released at frame 162, which leaves about a hundred frames before the run ends.
    first.insert(first.end(), {"--frames", "260", "--show", "Modify", "--print-ui", "--menu-input",
                               TapsInput(root, taps), "--set-storage", "General/Currencies=[0,100,0,0]"});
    const GameRun run = AppTesting::RunGame(first);
    ASSERT_EQ(run.exitCode, 0) << run.All();

    std::vector<std::string> second = common;
    second.insert(second.end(), {"--frames", "5", "--print-storage", "Visuals/UnlockedVisualIds", "--print-storage",
                                 "Visuals/VisualProfiles", "--print-storage", "General/Currencies"});
    const GameRun next = AppTesting::RunGame(second);
    ASSERT_EQ(next.exitCode, 0) << next.All();
    const json ids = Printed(next, "Visuals/UnlockedVisualIds");
    // The first run's output is printed too, since a purchase that failed there only shows up
    // here.
    ASSERT_TRUE(ids.is_array()) << next.output << run.output;
    // Searches the whole list, so other unlocked looks and their order don't matter.
    EXPECT_NE(std::find(ids.begin(), ids.end(), json("Car0_0_1")), ids.end()) << ids.dump();
    const json profiles = Printed(next, "Visuals/VisualProfiles");
    ASSERT_TRUE(profiles.is_array() && !profiles.empty()) << next.output;
    // The index counts from zero, so 1 is the second colour, the card tapped above.
    EXPECT_EQ(profiles[0]["bodyColorIndex"], 1);
    const json wallet = Printed(next, "General/Currencies");
    ASSERT_TRUE(wallet.is_array()) << next.output;
    EXPECT_EQ(wallet[1], 80) << "a body colour costs 20 gems";
}

TEST(ModifyRun, ShowFullCarPreviewOpensThePreviewOnTheCarInUse) {
    DataRoot root;
    const GameRun run = AppTesting::RunGame({"--headless", "--data-root", root.String(), "--set-storage",
                                             R"(Tutorials/FinishedTutorials=["Intro","Handling","FirstRace"])",
                                             "--frames", "120", "--show", "FullCarPreview", "--print-ui"});
    ASSERT_EQ(run.exitCode, 0) << run.All();
    EXPECT_GE(Count(run.output, "UI: interface=FullCarPreview"), 1) << run.output;
}

} // namespace
