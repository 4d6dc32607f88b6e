// The mediation SDK of the real executable, started headless: it starts once the player's answers and
// the attribution SDK's start are in, and the interstitial and rewarded units load their ads.
#include "app/GameRun.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using AppTesting::GameRun;
using AppTesting::RunGame;

// Starts the game with a scripted consent answer and checks the order of SDK calls it wrote to a
// log. The case's answer goes into a settings file, the game runs for 150 frames, and the log is
// reduced to a list of step names whose positions are then compared. Each case runs once with
// consent given and once with it denied; both must load ads.
struct MediationCase {
    const char* name;
    // Written to the settings file as the consent dialog's firstLayerAnswer.
    const char* answer;
    // The value the last setConsent call must carry for that answer.
    bool consent;
};

class MediationRun : public ::testing::TestWithParam<MediationCase> {
protected:
    // New for each case, so one case's log and saved answers do not reach the other.
    AppTesting::DataRoot _root;
};

TEST_P(MediationRun, TheSdkStartsAfterTheAnswersAndAttributionAndTheUnitsLoad) {
    const auto settings = _root / "settings.json";
    const auto callLog = _root / "calls.jsonl";
    // The temporary stream is closed by the end of the statement, before the game reads the file.
    std::ofstream(settings) << nlohmann::json{{"usercentrics", {{"firstLayerAnswer", GetParam().answer}}},
                                              {"advertisingId", {{"limitAdTracking", false}}}}
                                   .dump();
    GameRun run = RunGame({"--headless", "--frames", "150", "--data-root", (_root / "data").string(), "--sdk-settings",
                           settings.string(), "--sdk-log", callLog.string()});
    ASSERT_EQ(run.exitCode, 0) << run.All();

    std::vector<std::string> order;
    std::ifstream in(callLog);
    for (std::string text; std::getline(in, text);) {
        const nlohmann::json line = nlohmann::json::parse(text);
        const std::string sdk = line["sdk"].get<std::string>();
        const std::string call = line["call"].get<std::string>();
        // Only this step keeps its SDK's name; the steps further down all come from levelPlay.
        if (sdk == "appsFlyer" && call == "startSDK") order.push_back("appsFlyer startSDK");
        if (sdk != "levelPlay") continue;
        // The flag becomes part of the step name, as in "setConsent true", so the decision can be
        // compared as text.
        if (call == "setConsent") order.push_back("setConsent " + line["args"][0].dump());
        if (call == "init" || call == "loadInterstitial" || call == "interstitial.onAdReadyEvent" ||
            call == "rewardedVideo.onAdAvailableEvent")
            order.push_back(call);
    }
    // Gives the first position of a step, or the list's size when it is missing: with 8 steps, a
    // missing one gives 8.
    const auto at = [&](const std::string& step) {
        return std::find(order.begin(), order.end(), step) - order.begin();
    };
    const auto end = static_cast<std::ptrdiff_t>(order.size());
    const std::string consent = std::string("setConsent ") + (GetParam().consent ? "true" : "false");
    // Must come first: with init known to be present, a step required before it cannot be missing
    // unnoticed.
    ASSERT_LT(at("init"), end) << run.All();
    EXPECT_EQ(std::count(order.begin(), order.end(), "init"), 1);
    EXPECT_LT(at("appsFlyer startSDK"), at("init"));
    // A consent flag reaches the SDK before its start, and the player's decision is the last one sent.
    const auto firstConsent = std::find_if(order.begin(), order.end(),
                                           [](const std::string& step) { return step.rfind("setConsent", 0) == 0; });
    EXPECT_LT(firstConsent - order.begin(), at("init"));
    // Searched from the back, since the flag may be sent more than once and the last value is the
    // one that counts.
    const auto lastConsent = std::find_if(order.rbegin(), order.rend(),
                                          [](const std::string& step) { return step.rfind("setConsent", 0) == 0; });
    ASSERT_NE(lastConsent, order.rend());
    EXPECT_EQ(*lastConsent, consent);
    EXPECT_LT(at("init"), at("loadInterstitial"));
    EXPECT_LT(at("loadInterstitial"), at("interstitial.onAdReadyEvent"));
    // Closes the chain: a missing ready event would give the list's size and satisfy the check
    // above, so its presence is tested here.
    EXPECT_LT(at("interstitial.onAdReadyEvent"), end);
    EXPECT_LT(at("init"), at("rewardedVideo.onAdAvailableEvent"));
    EXPECT_LT(at("rewardedVideo.onAdAvailableEvent"), end);
}

INSTANTIATE_TEST_SUITE_P(, MediationRun,
                         ::testing::Values(MediationCase{"AcceptAll", "acceptAll", true},
                                           MediationCase{"DenyAll", "denyAll", false}),
                         [](const auto& test) { return std::string(test.param.name); });

} // namespace
