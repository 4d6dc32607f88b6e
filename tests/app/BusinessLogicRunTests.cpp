// The business logic in the real executable, headless: a rewarded ad shown through the facade is
// reported to Firebase and its revenue is summed into the install's lifetime ad revenue.
#include "app/GameRun.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

namespace {

using AppTesting::GameRun;
using AppTesting::RunGame;

TEST(BusinessLogicRun, ARewardedAdIsReportedAndItsRevenueSummed) {
    AppTesting::DataRoot root;
    const auto settings = root / "settings.json";
    std::ofstream(settings) << nlohmann::json{{"usercentrics", {{"firstLayerAnswer", "acceptAll"}}},
                                              {"advertisingId", {{"limitAdTracking", false}}},
                                              {"levelPlay",
                                               {{"rewarded",
                                                 {{"fill", {"fill"}}, {"loadDelaySeconds", 0.5}, {"revenue", 0.02},
                                                  {"network", "DesktopTestNetwork"}, {"showSeconds", 0.5}, {"showOutcome", "complete"}}}}}}
                                   .dump();
    const auto callLog = root / "calls.jsonl";
    const GameRun run = RunGame({"--headless", "--seconds", "20", "--data-root", (root / "data").string(), "--sdk-settings",
                                 settings.string(), "--sdk-log", callLog.string(), "--show-ad", "rewarded"});
    ASSERT_EQ(run.exitCode, 0) << run.All();
    std::vector<std::string> firebase;
    std::vector<nlohmann::json> additionalData;
    for (const nlohmann::json& line : AppTesting::ReadJsonLines(callLog)) {
        // Kept as text, so that the search below can match fragments wherever they stand in the
        // line.
        if (line.value("sdk", "") == "firebaseAnalytics") firebase.push_back(line.dump());
        if (line.value("call", "") == "setAdditionalData") additionalData.push_back(line["args"][0]);
    }
    // The packaged module list names the LevelPlay provider, the attribution SDK and the facade.
    EXPECT_EQ(additionalData, (std::vector<nlohmann::json>{{{"ads", "1.0.0"}, {"af", "1.0.0"}, {"plexo", "1.0.0 IS"}}}))
        << run.All();
    // Gives the first line that contains every part, or end() when none does. The quotes belong to
    // the parts: "ad" with both quotes doesn't match "ad_fill" or "ad_video".
    const auto find = [&](const std::vector<std::string>& parts) {
        return std::find_if(firebase.begin(), firebase.end(), [&](const std::string& line) {
            return std::all_of(parts.begin(), parts.end(), [&](const std::string& part) { return line.find(part) != std::string::npos; });
        });
    };
    const auto fill = find({"\"ad_fill\"", "\"rewarded\""});
    const auto shown = find({"\"ad\"", "\"rewarded\"", "\"default\""});
    const auto video = find({"\"ad_video\"", "\"default\""});
    // dump() without an indent writes no space after the colon, so the value has to be searched
    // for in this form.
    const auto impression = find({"\"ad_impression\"", "\"value\":0.02"});
    ASSERT_NE(fill, firebase.end()) << ::testing::PrintToString(firebase);
    ASSERT_NE(shown, firebase.end()) << ::testing::PrintToString(firebase);
    ASSERT_NE(video, firebase.end()) << ::testing::PrintToString(firebase);
    ASSERT_NE(impression, firebase.end()) << ::testing::PrintToString(firebase);
    // The iterators follow the log's order, so the smaller one was logged first.
    EXPECT_LT(shown, video);
    const auto preferences = AppTesting::ReadPreferences(root / "data");
    ASSERT_TRUE(preferences.contains("HC_LIFETIME_REVENUE")) << run.All();
    // The preference is a text. One impression of 0.02 on a new install gives exactly this;
    // counting it twice would give 0.04.
    EXPECT_EQ(preferences.at("HC_LIFETIME_REVENUE"), "0.02") << run.All();
}

} // namespace
