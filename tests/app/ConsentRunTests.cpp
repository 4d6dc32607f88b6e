// The consent service of the real executable on the desktop consent platform, started headless.
#include "app/GameRun.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using AppTesting::GameRun;
using AppTesting::RunGame;

class ConsentRun : public ::testing::Test {
protected:
    // One start on the test's data root with that first-layer answer; the call log of the start.
    std::vector<nlohmann::json> Start(const std::string& answer, GameRun* run = nullptr) {
        const auto settings = _root / "settings.json";
        std::ofstream(settings) << nlohmann::json{{"usercentrics", {{"firstLayerAnswer", answer}}}}.dump();
        const auto log = _root / ("calls-" + std::to_string(++_starts) + ".jsonl");
        GameRun r = RunGame({"--headless", "--frames", "10", "--data-root", (_root / "data").string(), "--sdk-settings",
                         settings.string(), "--sdk-log", log.string()});
        EXPECT_EQ(r.exitCode, 0) << r.All();
        if (run) *run = r;
        return AppTesting::ReadJsonLines(log);
    }

    // The statuses of the platform's answer in the log, or empty when it gave none.
    static std::vector<bool> Answered(const std::vector<nlohmann::json>& log) {
        std::vector<bool> statuses;
        for (const auto& line : log) {
            if (line["call"] != "ResponseReceived") continue;
            auto response = nlohmann::json::parse(line["args"][0].get<std::string>());
            for (const auto& consent : response["consents"]) statuses.push_back(consent["status"].get<bool>());
        }
        return statuses;
    }

    AppTesting::DataRoot _root;
    int _starts = 0;
};

TEST_F(ConsentRun, AcceptingOnTheFirstLayerGrantsEveryTemplateAndTheNextStartKeepsIt) {
    GameRun run;
    auto first = Start("acceptAll", &run);
    EXPECT_NE(run.output.find("Vantrel.Privacy.ConsentService"), std::string::npos) << run.output;
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(first[0]["call"], "showFirstLayerIfNeeded");
    EXPECT_EQ(first[0]["args"], nlohmann::json({"listener", true, 0, false}));
    EXPECT_EQ(Answered(first), std::vector<bool>(5, true));

    // The stored choices answer at once, whatever the first layer would say now.
    auto second = Start("denyAll");
    EXPECT_EQ(Answered(second), std::vector<bool>(5, true));
}

TEST_F(ConsentRun, DenyingOnTheFirstLayerDeniesEveryTemplate) {
    EXPECT_EQ(Answered(Start("denyAll")), std::vector<bool>(5, false));
}

} // namespace
