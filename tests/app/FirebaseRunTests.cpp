// Firebase analytics in the real executable on the desktop platforms, started headless.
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

// The Firebase analytics calls of one start with that first-layer answer.
std::vector<nlohmann::json> StartWith(const AppTesting::DataRoot& root, const std::string& answer, GameRun& run) {
    // The answer is part of all three names, as in settings-acceptAll.json, calls-acceptAll.jsonl
    // and the data folder acceptAll, so two starts can share one root without reading each other's
    // log or saved data.
    const auto settings = root / ("settings-" + answer + ".json");
    // The stream is a temporary, closed at the end of this statement, so the settings are on disk
    // before the game starts.
    std::ofstream(settings) << nlohmann::json{{"usercentrics", {{"firstLayerAnswer", answer}}}}.dump();
    const auto log = root / ("calls-" + answer + ".jsonl");
    run = RunGame({"--headless", "--frames", "10", "--data-root", (root / answer).string(), "--sdk-settings",
                   settings.string(), "--sdk-log", log.string()});
    std::vector<nlohmann::json> calls;
    std::ifstream in(log);
    for (std::string line; std::getline(in, line);) {
        // One JSON value is expected per line; a line that does not parse throws and fails the
        // test.
        auto entry = nlohmann::json::parse(line);
        if (entry["sdk"] == "firebaseAnalytics") calls.push_back(entry);
    }
    return calls;
}

TEST(FirebaseRun, TheServiceStartsAfterConsentAndFollowsTheAnswer) {
    AppTesting::DataRoot root;
    GameRun accepted;
    auto calls = StartWith(root, "acceptAll", accepted);
    ASSERT_EQ(accepted.exitCode, 0) << accepted.All();
    const auto consentAt = accepted.output.find("Vantrel.Privacy.ConsentService");
    const auto firebaseAt = accepted.output.find("Vantrel.Firebase.FirebaseService");
    ASSERT_NE(firebaseAt, std::string::npos) << accepted.output;
    // A missing consent service fails here too: npos is the largest size_t, so it is never below
    // firebaseAt.
    EXPECT_LT(consentAt, firebaseAt);
    std::vector<std::string> names;
    for (const auto& call : calls) names.push_back(call["call"]);
    EXPECT_NE(std::find(names.begin(), names.end(), "setConsent"), names.end()) << ::testing::PrintToString(names);
    EXPECT_NE(std::find(names.begin(), names.end(), "AppInstanceIdReceived"), names.end());
    // The values are compared here; that there is a setConsent call at all was checked above, as
    // this loop would pass without one.
    for (const auto& call : calls) {
        if (call["call"] == "setConsent") {
            EXPECT_EQ(call["args"], nlohmann::json::array({true}));
        }
    }

    GameRun denied;
    calls = StartWith(root, "denyAll", denied);
    ASSERT_EQ(denied.exitCode, 0) << denied.All();
    for (const auto& call : calls) {
        if (call["call"] == "setConsent") {
            EXPECT_EQ(call["args"], nlohmann::json::array({false}));
        }
        // Applies to all the Firebase analytics calls of the refused start, whatever their order.
        EXPECT_NE(call["call"], "setUserProperty") << "nothing is delivered after a refusal";
    }
}

} // namespace
