// The realtime room list in the running game against the local match service: shown by name, it lists a
// room another racer process holds, under the menu's top bar; its create button leads into the new room;
// by keyboard, Escape cancels the join popup and then leaves the list; from the lobby, by mouse or by keys
// alone, the modes screen's realtime card leads to the list and its create button into a new room.
#include "app/GameRun.h"
#include "app/MenuInput.h"
#include "tools/servers/MatchService.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

using AppTesting::Count;
using AppTesting::DataRoot;
using AppTesting::GameRun;
using Recording = AppTesting::MenuInput;

// Where the list's controls are on the 1280x720 screen, y from the bottom as the recordings take it.
constexpr int JoinX = 320, CreateX = 640, ButtonsY = 62;
// The first row (207 from the top) and the list's empty space under it (400 from the top).
constexpr int RowX = 640, RowTop = 207, EmptyTop = 400;

class RealtimeRoomsRun : public ::testing::Test {
protected:
    void SetUp() override {
        service = std::make_unique<Servers::MatchService>(Servers::MatchService::Options{
            .database = root / "service.db", .clientConfig = root / "c.json"});
        service->Start();
    }
    // A player past the first race, so no tutorial highlight holds the menu, against the service.
    GameRun Run(const std::string& data, std::vector<std::string> args) const {
        args.insert(args.end(), {"--headless", "--data-root", (root / data).string(), "--match-config",
                                 (root / "c.json").string(), "--print-ui", "--set-storage",
                                 R"(Tutorials/FinishedTutorials=["Intro","Handling","FirstRace"])"});
        return AppTesting::RunGame(args);
    }
    bool Near(const unsigned char* p, int r, int g, int b) const {
        return std::abs(p[0] - r) < 12 && std::abs(p[1] - g) < 12 && std::abs(p[2] - b) < 12;
    }

    DataRoot root;
    std::unique_ptr<Servers::MatchService> service;
};

TEST_F(RealtimeRoomsRun, TheListShowsTheRoomAnotherPlayerHoldsUnderTheTopBar) {
    // The other player's racer holds a room of its own for a while.
    GameRun host;
    std::thread other([&] { host = Run("host", {"--realtime", "create", "--seconds", "25"}); });
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (service->RoomList().empty() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    const std::string shot = (root / "rooms.png").string();
    const GameRun run = Run("list", {"--show", "RealtimeRooms", "--frames", "240", "--screenshot", shot});
    other.join();
    ASSERT_EQ(run.exitCode, 0) << run.All();
    EXPECT_EQ(Count(run.output, "UI: interface=RealtimeRooms popup=None history=[Lobby, RealtimeRooms]\n"), 1)
        << run.output;
    const AppTesting::Picture picture = AppTesting::LoadPicture(shot);
    ASSERT_EQ(picture.width, 1280);
    // The row's face (0.13, 0.16, 0.24) under the header, where the empty list shows the screen's dark.
    EXPECT_TRUE(Near(picture.At(RowX, RowTop), 33, 41, 61)) << int(picture.At(RowX, RowTop)[0]);
    EXPECT_FALSE(Near(picture.At(RowX, EmptyTop), 33, 41, 61));
}

TEST_F(RealtimeRoomsRun, TheCreateButtonLeadsIntoTheNewRoom) {
    // A first start registers the player with the service; the second taps create once its screen has settled.
    const GameRun first = Run("player", {"--frames", "2000"});
    ASSERT_EQ(first.exitCode, 0) << first.All();
    const Recording input = Recording().Tap(300, CreateX, ButtonsY).Settle(500);
    const GameRun run = Run("player", {"--show", "RealtimeRooms", "--menu-input", input.Save(root)});
    ASSERT_EQ(run.exitCode, 0) << run.All();
    int creates = 0;
    for (const auto& frame : service->RaceFrames()) creates += frame.type == 0;
    EXPECT_EQ(creates, 1);
    EXPECT_EQ(Count(run.output, "UI: interface=RealtimeRoom popup=None history=[Lobby, RealtimeRooms, RealtimeRoom]\n"), 1)
        << run.output;
}

TEST_F(RealtimeRoomsRun, EscapeCancelsTheJoinPopupThenLeavesTheList) {
    const Recording cancel = Recording().Tap(60, JoinX, ButtonsY).Key(100, "Q").Key(120, "Escape").Settle(200);
    const GameRun popupClosed = Run("a", {"--show", "RealtimeRooms", "--menu-input", cancel.Save(root)});
    ASSERT_EQ(popupClosed.exitCode, 0) << popupClosed.All();
    EXPECT_EQ(Count(popupClosed.output, "UI: interface=RealtimeRooms popup=None history=[Lobby, RealtimeRooms]\n"), 1)
        << popupClosed.output;
    EXPECT_TRUE(service->RaceFrames().empty()) << "a cancelled join sends nothing";

    const Recording back = Recording().Tap(60, JoinX, ButtonsY).Key(120, "Escape").Key(200, "Escape").Settle(300);
    const GameRun left = Run("b", {"--show", "RealtimeRooms", "--menu-input", back.Save(root)});
    ASSERT_EQ(left.exitCode, 0) << left.All();
    EXPECT_EQ(Count(left.output, "UI: interface=Lobby popup=None history=[Lobby]\n"), 1) << left.output;
}

// From the lobby to a room of one's own: the lobby's Modes button, the realtime card (the last of five)
// and its play button, then Create on the room list.
struct PathCase {
    const char* name;
    Recording input;
};
class RealtimeRoomsPath : public RealtimeRoomsRun, public ::testing::WithParamInterface<PathCase> {};

TEST_P(RealtimeRoomsPath, FromTheLobbyTheRealtimeCardAndCreateLeadIntoANewRoom) {
    // A first start registers the player with the service.
    const GameRun first = Run("player", {"--frames", "2000"});
    ASSERT_EQ(first.exitCode, 0) << first.All();
    const std::string shot = (root / "room.png").string();
    GameRun run;
    std::atomic<bool> done = false;
    std::thread game([&] {
        run = Run("player", {"--menu-input", GetParam().input.Save(root), "--frames", "800", "--screenshot", shot});
        done = true;
    });
    // The room the service gave while the game is in it (the room goes when the run ends).
    std::string room;
    while (!done && room.empty()) {
        for (const auto& entry : service->RoomList()) room = entry.value("room", "");
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    game.join();
    ASSERT_EQ(run.exitCode, 0) << run.All();
    EXPECT_EQ(Count(run.output, "UI: interface=RealtimeRoom popup=None "
                                "history=[Lobby, Modes, RealtimeRooms, RealtimeRoom]\n"),
              1)
        << run.output;
    EXPECT_EQ(room.size(), 6u) << "the service made the room";
    // The header's lower line, "ID: " and the room id, is pale text on the header's dark panel.
    const AppTesting::Picture picture = AppTesting::LoadPicture(shot);
    ASSERT_EQ(picture.width, 1280);
    int pale = 0, panel = 0;
    for (int y = 150; y < 180; ++y)
        for (int x = 520; x < 760; ++x) {
            const unsigned char* p = picture.At(x, y);
            pale += p[0] > 170 && p[1] > 170 && p[2] > 170;
            panel += Near(p, 32, 38, 56);
        }
    EXPECT_GT(pale, 150) << "the id line's text";
    EXPECT_GT(panel, 2400) << "the header's panel around it";
}

// The lobby's Modes button is at (1069, 416), the modes screen's play button at (640, 72) and its slider
// around y 400; the list's Create button at (640, 62). By keys: Up from the lobby's play button reaches
// Modes, the right arrow turns the cards, and Enter presses the selected button (play, then Create).
INSTANTIATE_TEST_SUITE_P(
    , RealtimeRoomsPath,
    ::testing::Values(PathCase{"Mouse", Recording()
                                            .Tap(60, 1069, 416)
                                            .Drag(150, 900, 300, 400)
                                            .Drag(200, 900, 300, 400)
                                            .Drag(250, 900, 300, 400)
                                            .Drag(300, 900, 300, 400)
                                            .Tap(380, 640, 72)
                                            .Tap(480, CreateX, ButtonsY)
                                            .Settle(700)},
                      PathCase{"Keyboard", Recording()
                                               .Key(60, "UpArrow")
                                               .Key(90, "Return")
                                               .Key(150, "RightArrow")
                                               .Key(170, "RightArrow")
                                               .Key(190, "RightArrow")
                                               .Key(210, "RightArrow")
                                               .Key(260, "Return")
                                               .Key(400, "Return")
                                               .Settle(700)}),
    [](const ::testing::TestParamInfo<PathCase>& param) { return std::string(param.param.name); });

} // namespace
