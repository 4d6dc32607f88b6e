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

// A created room opens its screen over the menu: the room's id under its name in the header, the
// player's card, and the greyed race button while the host is alone.
TEST_F(RealtimeRun, ACreatedRoomShowsItsScreenWithItsId) {
    const std::string file = (root.Path() / "room.png").string();
    std::vector<std::string> args = Args("C", "create");
    for (const char* extra : {"--frames", "400", "--print-ui", "--screenshot"}) args.emplace_back(extra);
    args.push_back(file);
    const GameRun run = AppTesting::RunGame(args);
    const std::string room = LineOf(run.output, "Realtime room: ");
    ASSERT_FALSE(room.empty()) << run.All();
    EXPECT_NE(room.find("players=1 host=1"), std::string::npos) << room;
    const std::string id = room.substr(std::string("Realtime room: ").size(), 6);
    EXPECT_EQ(service->RoomList().size(), 0u) << "the room was left when the run ended";
    const std::string ui = LineOf(run.output, "UI: ");
    EXPECT_EQ(ui.rfind("UI: interface=RealtimeRoom ", 0), 0u) << run.All();
    EXPECT_NE(run.output.find("Race not finished"), std::string::npos) << "alone in the room, nobody races";

    // The header's lower line, the room id, is pale text on the header's dark panel.
    const AppTesting::Picture picture = AppTesting::LoadPicture(file);
    ASSERT_EQ(picture.width, 1280) << run.All();
    const auto share = [&](int x0, int y0, int x1, int y1, auto&& test) {
        int hits = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) hits += test(picture.At(x, y)) ? 1 : 0;
        return static_cast<double>(hits) / ((x1 - x0) * (y1 - y0));
    };
    const auto panel = [](const unsigned char* p) { return p[0] < 50 && p[1] < 60 && p[2] > 45 && p[2] < 80; };
    const auto pale = [](const unsigned char* p) { return p[0] > 170 && p[1] > 170 && p[2] > 170; };
    // The header spans 1000 x 150 of 1920 x 1080 around 0.81 of the height from the bottom.
    const int w = picture.width, h = picture.height;
    const int left = w * 460 / 1920, right = w * 1460 / 1920;
    const int idTop = h * 214 / 1080, idBottom = h * 274 / 1080;
    EXPECT_GT(share(left, idTop, right, idBottom, panel), 0.5) << "the header's panel";
    EXPECT_GT(share(left, idTop, right, idBottom, pale), 0.01) << "the id's text";
    EXPECT_EQ(id.size(), 6u) << room;
}

} // namespace
