// racer --realtime against the local match service: two processes meet in one room and race one track
// together headless, each ghost car fed by the other's Sync frames, each result with the other's time.
#include "app/GameRun.h"

#include "tools/servers/MatchService.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

using AppTesting::GameRun;
using AppTesting::LineOf;

class RealtimeRun : public ::testing::Test {
protected:
    void SetUp() override {
        service = std::make_unique<Servers::MatchService>(Servers::MatchService::Options{
            .database = root.Path() / "service.db", .clientConfig = root.Path() / "c.json"});
        service->Start();
    }

    std::vector<std::string> Args(const std::string& dataRoot, const std::string& room) const {
        return {"--headless",     "--seconds", "600",          "--data-root", (root.Path() / dataRoot).string(),
                "--match-config", (root.Path() / "c.json").string(), "--autopilot", "--realtime", room};
    }

    static nlohmann::json Opponents(const GameRun& run) {
        const std::string line = LineOf(run.output, "Race opponents: ");
        if (line.empty()) return nullptr;
        const std::string text = line.substr(std::string("Race opponents: ").size());
        return nlohmann::json::parse(text.substr(0, text.find('\n')), nullptr, false);
    }

    AppTesting::DataRoot root;
    std::unique_ptr<Servers::MatchService> service;
};

// A race the autopilot drove into a cancelling zone ends as cancelled: it sends no finish time and
// leaves the room, as the protocol has it. Such a pair proves nothing about the room and is raced again.
bool Cancelled(const GameRun& run) {
    const std::string result = LineOf(run.output, "Race result: ");
    return !result.empty() && AppTesting::FieldOf(result, "exp") == 0.0;
}

TEST_F(RealtimeRun, TwoProcessesRaceOneTrackTogether) {
    GameRun a, b;
    std::size_t firstFrame = 0;
    for (int attempt = 0; attempt < 3; ++attempt) {
        firstFrame = service->RaceFrames().size();
        const std::string suffix = std::to_string(attempt);
        std::thread first([&] { a = AppTesting::RunGame(Args("A" + suffix, "quick")); });
        b = AppTesting::RunGame(Args("B" + suffix, "quick"));
        first.join();
        if (!Cancelled(a) && !Cancelled(b)) break;
    }
    ASSERT_EQ(a.exitCode, 0) << a.All();
    ASSERT_EQ(b.exitCode, 0) << b.All();
    ASSERT_FALSE(Cancelled(a) || Cancelled(b)) << a.output << b.output;

    std::map<std::string, double> finished; // each run's own time
    for (const GameRun* run : std::vector<const GameRun*>{&a, &b}) {
        const std::string result = LineOf(run->output, "Race result: ");
        ASSERT_FALSE(result.empty()) << run->All();
        EXPECT_NE(result.find("/2 "), std::string::npos) << "two players: " << result;
        finished[run == &a ? "a" : "b"] = AppTesting::FieldOf(result, "time");
        const nlohmann::json opponents = Opponents(*run);
        ASSERT_TRUE(opponents.is_array()) << run->output;
        ASSERT_EQ(opponents.size(), 1u) << run->output;
        ASSERT_TRUE(opponents[0]["time"].is_number()) << "the other's finish time: " << run->output;
        // Rejoined after the result: a room change after the result line.
        const std::size_t resultAt = run->output.find("Race result: ");
        EXPECT_NE(run->output.find("Realtime room: ", resultAt), std::string::npos) << run->output;
        EXPECT_NE(run->output.find("Race loading: realtime map "), std::string::npos) << run->output;
        const std::string realtime = LineOf(run->output, "Race realtime: ");
        EXPECT_GT(AppTesting::FieldOf(realtime, "received"), 10.0) << "its ghost car followed the other: " << realtime;
    }
    EXPECT_NEAR(Opponents(a)[0]["time"].get<double>(), finished["b"], 0.01);
    EXPECT_NEAR(Opponents(b)[0]["time"].get<double>(), finished["a"], 0.01);

    // The service relayed the Sync frames of both players, and both joined the room twice.
    std::map<std::string, int> syncs, joins;
    const auto frames = service->RaceFrames();
    for (std::size_t i = firstFrame; i < frames.size(); ++i) {
        const auto& frame = frames[i];
        if (frame.type == 5) ++syncs[frame.sender];
        if (frame.type == 1) ++joins[frame.sender];
    }
    ASSERT_EQ(syncs.size(), 2u);
    for (const auto& [sender, count] : syncs)
        EXPECT_GT(count, 10) << sender;
    ASSERT_EQ(joins.size(), 2u);
    for (const auto& [sender, count] : joins)
        EXPECT_EQ(count, 2) << "the quick start and the rejoin of " << sender;
}

} // namespace
