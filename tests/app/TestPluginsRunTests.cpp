// The mock native plugins in the real executable.
#include "app/GameRun.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

using AppTesting::GameRun;

// Runs the game on a copy of the packaged content whose configuration was altered, then on the
// packaged content itself, and compares the logs. The mismatch event must appear in the first run
// only, and neither run may fail because of it.
TEST(TestPluginsRun, AConfigurationThatNoLongerMatchesItsDigestIsReportedThroughTheMockTracking) {
    AppTesting::DataRoot root;
    const std::filesystem::path content = root.Path() / "content";
    // Without the recursive option the Core directory would not be copied, and the write below
    // would have nowhere to go.
    std::filesystem::copy(AppTesting::PackagedContent(), content, std::filesystem::copy_options::recursive);
    std::ifstream source(std::filesystem::path(RACER_SOURCE_DIR) / "content" / "Core" / "config.json");
    nlohmann::json config = nlohmann::json::parse(source);
    // The build's own filter shows warnings and errors only; this one shows the mock's information
    // lines too, and changes the document's digest.
    config["Vantrel.FilteredLoggerConfigurator.LoggerConfiguratorConfigNode, LoggerConfigurator"]
          ["releaseBuildFilterSettings"]["typeFilter"] = 2147483647;
    // The temporary stream is closed at the end of this statement, so the whole file is on disk
    // before the game starts.
    std::ofstream(content / "Core" / "config.json", std::ios::trunc) << config.dump(1);

    const GameRun changed = AppTesting::RunGame(
        {"--headless", "--frames", "3", "--data-root", (root.Path() / "data").string(), "--content", content.string()});
    EXPECT_EQ(changed.exitCode, 0) << changed.All();
    EXPECT_NE(changed.output.find("Vantrel.TestPlugins.TestPluginsService"), std::string::npos) << changed.All();
    EXPECT_NE(changed.All().find("Log Event core_config_hash_mismatch"), std::string::npos) << changed.All();

    // The control run has a data root of its own, so nothing stored by the changed run can reach
    // it.
    const GameRun packaged = AppTesting::RunGame({"--headless", "--frames", "3", "--data-root", (root.Path() / "data2").string()});
    EXPECT_EQ(packaged.exitCode, 0) << packaged.All();
    EXPECT_EQ(packaged.All().find("core_config_hash_mismatch"), std::string::npos) << packaged.All();
}

} // namespace
