// The ads service of the real executable, started headless from the packaged configuration.
#include "app/GameRun.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using AppTesting::GameRun;
using AppTesting::RunGame;

// Runs the game for five frames on a data root of its own and reads the service start order from
// one printed line. The names are looked up only inside that line, so their offsets compare as
// start order and a name printed elsewhere can't satisfy the checks.
TEST(AdsRun, TheServiceStartsAfterTheEngineHostAndTheConsentService) {
    AppTesting::DataRoot root;
    const GameRun run = RunGame({"--headless", "--frames", "5", "--data-root", root.String()});
    ASSERT_EQ(run.exitCode, 0) << run.All();
    EXPECT_NE(run.output.find("Core InitializationSucceeded"), std::string::npos) << run.All();
    const auto at = run.output.find("Core started services: ");
    ASSERT_NE(at, std::string::npos) << run.All();
    const std::string line = run.output.substr(at, run.output.find('\n', at) - at);
    const auto host = line.find("Vantrel.Engine.EngineHostService");
    const auto consent = line.find("Vantrel.Privacy.ConsentService");
    const auto ads = line.find("Vantrel.Advertisements.AdvertisementsService");
    // Presence is asserted before order because npos is the largest size_t: without this, a
    // missing ads service would pass both comparisons below.
    ASSERT_NE(ads, std::string::npos) << line;
    ASSERT_NE(host, std::string::npos) << line;
    ASSERT_NE(consent, std::string::npos) << line;
    EXPECT_LT(host, ads) << line;
    EXPECT_LT(consent, ads) << line;
}

} // namespace
