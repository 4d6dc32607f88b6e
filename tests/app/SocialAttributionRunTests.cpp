// The social and attribution SDKs of the real executable, started headless: both start after the
// player's answers, and the conversion data reaches the listener object.
#include "app/GameRun.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using AppTesting::GameRun;
using AppTesting::RunGame;

class SocialAttributionRun : public ::testing::Test {
protected:
    // The verbose packaged content without the campaign source: it asks for the advertising identifier
    // as well, and this run follows the two SDKs alone.
    std::filesystem::path VerboseContent() {
        const std::filesystem::path content = AppTesting::VerboseContent(_root.Path());
        nlohmann::json config = nlohmann::json::parse(AppTesting::ReadText(content / "Core" / "config.json"));
        config["CrossPromo"]["waterfallsSource"] = "";
        std::ofstream(content / "Core" / "config.json") << config.dump(1, '	');
        return content;
    }

    AppTesting::DataRoot _root;
};

TEST_F(SocialAttributionRun, BothSdksStartAfterTheAnswersAndTheConversionDataArrives) {
    const auto content = VerboseContent();
    const auto settings = _root / "settings.json";
    const auto callLog = _root / "calls.jsonl";
    std::ofstream(settings) << nlohmann::json{{"usercentrics", {{"firstLayerAnswer", "acceptAll"}}},
                                              {"advertisingId", {{"limitAdTracking", false}}}}
                                   .dump();
    GameRun run = RunGame({"--headless", "--frames", "30", "--data-root", (_root / "data").string(), "--sdk-settings",
                           settings.string(), "--sdk-log", callLog.string(), "--content", content.string()});
    ASSERT_EQ(run.exitCode, 0) << run.All();

    std::vector<std::string> order;
    std::vector<nlohmann::json> conversions;
    for (const auto& line : AppTesting::ReadJsonLines(callLog)) {
        const std::string sdk = line["sdk"].get<std::string>();
        const std::string call = line["call"].get<std::string>();
        if (sdk == "usercentrics" && call == "ResponseReceived") order.push_back("legal answer");
        if (sdk == "advertisingId" && call == "AdvertisingIdInfoReceived") order.push_back("advertising answer");
        if (sdk == "facebook" && call != "initComplete" && call != "setDataProcessingOptions" &&
            call != "setAutoLogAppEventsEnabled")
            order.push_back("facebook " + call + (call == "setAdvertiserTrackingEnabled" ? " " + line["args"][0].dump() : ""));
        if (sdk == "appsFlyer" && (call == "startSDK" || call == "initSDK")) order.push_back("appsFlyer " + call);
        if (sdk == "appsFlyer" && call == "onConversionDataSuccess") conversions.push_back(line["args"]);
    }
    // The attribution SDK is set up when its service starts, which the user-journey service it serves may
    // bring before the legal answer or not; only its start waits for the answers.
    const auto init = std::find(order.begin(), order.end(), "appsFlyer initSDK");
    ASSERT_NE(init, order.end()) << ::testing::PrintToString(order);
    EXPECT_LT(init - order.begin(), std::find(order.begin(), order.end(), "appsFlyer startSDK") - order.begin());
    order.erase(init);
    EXPECT_EQ(order, (std::vector<std::string>{"legal answer", "advertising answer", "appsFlyer startSDK",
                                               "facebook init", "facebook setAdvertiserTrackingEnabled true",
                                               "facebook activateApp"}))
        << ::testing::PrintToString(order);
    ASSERT_EQ(conversions.size(), 1u);
    EXPECT_EQ(conversions[0][0], "AppsFlyerListener");
    EXPECT_EQ(conversions[0][1]["af_status"], "Organic");
    // The listener object took the named message and the service read it.
    EXPECT_NE(run.All().find("AppsFlyerService :: OnConversionDataSuccess :: conversionData={\"af_status\":\"Organic\""),
              std::string::npos)
        << run.All();
}

} // namespace
