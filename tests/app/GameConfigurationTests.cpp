// The game reads its configuration asset once at start: the packaged one without a word, a damaged
// one with its warnings, and in both cases the framework still starts.
#include "app/GameRun.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using AppTesting::GameRun;

// GoogleTest builds a new fixture for each test, so each has its own root, with the game's data in
// root/data and any changed content beside it in root/content.
class GameConfiguration : public ::testing::Test {
protected:
    GameRun Game(std::vector<std::string> extra = {}) const {
        std::vector<std::string> args{"--headless", "--frames", "120", "--data-root",
                                      (root / "data").string()};
        args.insert(args.end(), extra.begin(), extra.end());
        return AppTesting::RunGame(args);
    }

    // A copy of the packaged content whose configuration asset holds `text`.
    std::string ContentWithAsset(const std::string& text) const {
        // A real copy, as the asset is overwritten below and the packaged one must stay as it is.
        // Call this once per test: a second recursive copy would meet the files of the first and
        // throw.
        const std::filesystem::path copy = root / "content";
        std::filesystem::copy(AppTesting::PackagedContent(), copy, std::filesystem::copy_options::recursive);
        std::ofstream(copy / "DefaultGameConfiguration.json", std::ios::trunc) << text;
        return copy.string();
    }

    static std::string PackagedAsset() {
        // The file's text is taken unparsed. If the file cannot be opened the result is empty, and
        // parsing it in a test throws.
        std::ifstream file(AppTesting::PackagedContent() / "DefaultGameConfiguration.json");
        std::ostringstream text;
        text << file.rdbuf();
        return text.str();
    }

    AppTesting::DataRoot root;
};

TEST_F(GameConfiguration, ThePackagedAssetLoadsWithoutAWarning) {
    const GameRun run = Game();
    ASSERT_EQ(run.exitCode, 0) << run.All();
    // Tied to the packaged asset: a new build number or another number of maps there needs a
    // change here.
    EXPECT_NE(run.output.find("Game configuration: build '1', 5 maps"), std::string::npos) << run.All();
    EXPECT_EQ(run.errors.find("Configuration section"), std::string::npos) << run.errors;
    EXPECT_EQ(run.errors.find("DefaultGameConfiguration"), std::string::npos) << run.errors;
}

TEST_F(GameConfiguration, MapsGivenAsANumberAreWarnedAboutAndTheGameStillStarts) {
    nlohmann::json asset = nlohmann::json::parse(PackagedAsset());
    // The asset stays valid JSON with one section of the wrong type, which separates this case
    // from the unreadable asset below.
    asset["maps"] = 3;
    const GameRun run = Game({"--content", ContentWithAsset(asset.dump(2))});
    ASSERT_EQ(run.exitCode, 0) << run.All();
    EXPECT_NE(run.output.find("Core InitializationSucceeded"), std::string::npos) << run.All();
    EXPECT_EQ(AppTesting::Count(run.errors, "Configuration section 'maps' is malformed; using defaults"), 1)
        << run.errors;
    // This shorter text also matches the 'maps' warning counted above, so a count of 1 means that
    // no other section was warned about.
    EXPECT_EQ(AppTesting::Count(run.errors, "Configuration section"), 1) << run.errors;
    // The other sections are still read.
    EXPECT_NE(run.output.find("Game configuration: build '1', 0 maps"), std::string::npos) << run.All();
}

TEST_F(GameConfiguration, AnAssetThatIsNotJsonGivesOneWarningAndAllDefaults) {
    // The text names build 7 and three maps, yet build '' and 0 maps are expected below: nothing
    // is picked out of text that does not parse as a whole.
    const GameRun run = Game({"--content", ContentWithAsset("buildNumber = 7\nmaps = [0, 1, 2]\n")});
    ASSERT_EQ(run.exitCode, 0) << run.All();
    EXPECT_NE(run.output.find("Core InitializationSucceeded"), std::string::npos) << run.All();
    EXPECT_EQ(
        AppTesting::Count(run.errors, "Warning: DefaultGameConfiguration is not valid JSON; using defaults"),
        1)
        << run.errors;
    EXPECT_EQ(AppTesting::Count(run.errors, "Configuration section"), 0) << run.errors;
    EXPECT_NE(run.output.find("Game configuration: build '', 0 maps"), std::string::npos) << run.All();
}

} // namespace
