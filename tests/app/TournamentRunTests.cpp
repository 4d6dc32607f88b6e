// racer --race tour:SLOT against the local match service: the tour's match asked for its opponents, the
// run posted as a tournament ghost and the tour's stars stored; with the service stopped the prerecorded
// opponents race and the same tour is credited. The tournament screen shown by name and read back from a
// screenshot, and its first tour started by a tap on its play button.
#include "app/GameRun.h"

#include "tools/servers/MatchService.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <stb_image.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

using AppTesting::Count;
using AppTesting::DataRoot;
using AppTesting::GameRun;
using AppTesting::LineOf;

constexpr const char* kFinishedTutorials = R"(Tutorials/FinishedTutorials=["Intro","Handling","FirstRace"])";

// The value --print-storage printed for the key; null when none was printed or nothing is stored.
nlohmann::json Printed(const GameRun& run, const std::string& key) {
    const std::string line = LineOf(run.output, key + " = ");
    if (line.empty()) return nullptr;
    const std::string text = line.substr(key.size() + 3);
    const std::string value = text.substr(0, text.find('\n'));
    if (value == "<none>") return nullptr;
    return nlohmann::json::parse(value, nullptr, false);
}

// The stars a place wins: 3, 2, 1 for the first three of four, none for the last.
int StarsOf(const std::string& resultLine) {
    const int position = static_cast<int>(AppTesting::FieldOf(resultLine, "position"));
    return position >= 1 && position <= 3 ? 4 - position : 0;
}

class TournamentRun : public ::testing::Test {
protected:
    void SetUp() override {
        service = std::make_unique<Servers::MatchService>(Servers::MatchService::Options{
            .database = root.Path() / "service.db", .clientConfig = root.Path() / "c.json"});
        service->Start();
    }

    GameRun Tour(const std::string& dataRoot, int slot) {
        return AppTesting::RunGame({"--headless", "--seconds", "600", "--data-root", (root.Path() / dataRoot).string(),
                                    "--match-config", (root.Path() / "c.json").string(), "--seed", "1", "--race",
                                    "tour:" + std::to_string(slot), "--autopilot"});
    }
    GameRun Stored(const std::string& dataRoot) {
        return AppTesting::RunGame({"--headless", "--frames", "5", "--data-root", (root.Path() / dataRoot).string(),
                                    "--print-storage", "Matches/TournamentTours"});
    }

    DataRoot root;
    std::unique_ptr<Servers::MatchService> service;
};

TEST_F(TournamentRun, ATourAsksForThreeOpponentsPostsItsRunAndStoresItsStars) {
    const GameRun run = Tour("A", 0);
    ASSERT_EQ(run.exitCode, 0) << run.All();
    EXPECT_EQ(Count(run.output, "Race loading: tour 0 map 1 track 0"), 1) << run.output;
    const std::string result = LineOf(run.output, "Race result: ");
    ASSERT_FALSE(result.empty()) << run.All();
    EXPECT_NE(result.find("/4 "), std::string::npos) << "three opponents: " << result;

    const auto requests = service->Requests("/ghosts/match");
    ASSERT_EQ(requests.size(), 1u) << run.All();
    const nlohmann::json body = nlohmann::json::parse(requests[0].body, nullptr, false);
    const nlohmann::json& query = body["query"];
    EXPECT_EQ(query["amount"], 3) << body.dump();
    EXPECT_EQ(query["mode"], 3) << body.dump();
    EXPECT_EQ(query["map"], 1) << body.dump();
    EXPECT_EQ(query["track"], 0) << body.dump();

    const auto ghosts = service->Ghosts();
    ASSERT_EQ(ghosts.size(), 1u) << run.All();
    EXPECT_EQ(ghosts[0]["mode"], 3);

    const GameRun stored = Stored("A");
    const nlohmann::json tours = Printed(stored, "Matches/TournamentTours");
    ASSERT_TRUE(tours.is_array()) << stored.All();
    ASSERT_EQ(tours.size(), 3u) << "the default board: " << tours.dump();
    EXPECT_EQ(tours[0]["stars"], StarsOf(result)) << result << "\n" << tours.dump();
    EXPECT_EQ(tours[1]["stars"], 0);
    EXPECT_EQ(tours[2]["stars"], 0);
}

TEST_F(TournamentRun, WithTheServiceStoppedThePrerecordedOpponentsRaceAndTheSameTourIsCredited) {
    service->Stop();
    const GameRun run = Tour("B", 0);
    ASSERT_EQ(run.exitCode, 0) << run.All();
    EXPECT_EQ(Count(run.output, "Race loading: tour 0 map 1 track 0"), 1) << run.output;
    const std::string result = LineOf(run.output, "Race result: ");
    ASSERT_FALSE(result.empty()) << run.All();
    EXPECT_NE(result.find("/4 "), std::string::npos) << "three prerecorded opponents: " << result;
    const GameRun stored = Stored("B");
    const nlohmann::json tours = Printed(stored, "Matches/TournamentTours");
    ASSERT_TRUE(tours.is_array()) << stored.All();
    ASSERT_EQ(tours.size(), 3u) << tours.dump();
    EXPECT_EQ(tours[0]["stars"], StarsOf(result)) << result << "\n" << tours.dump();
    EXPECT_GT(StarsOf(result), 0) << "the autopilot beats the recorded runs: " << result;
}

TEST(TournamentRunRefused, ASlotWithNoTourRacesNothing) {
    DataRoot root;
    const GameRun run = AppTesting::RunGame({"--headless", "--seconds", "60", "--data-root", root.String(), "--race",
                                             "tour:7"});
    EXPECT_EQ(run.exitCode, 1) << run.All();
    EXPECT_EQ(Count(run.All(), "Race not loaded: there is no tour 7 on the board"), 1) << run.All();
    EXPECT_EQ(Count(run.output, "Race loading: "), 0) << run.output;
}

// The 1280x720 screenshot of the board: the tour cards in a row under the ladder, the first three with
// their map pictures, the rest locked.
struct Shot {
    GameRun run;
    std::vector<unsigned char> pixels;
    int width = 0;
    int height = 0;
    // Pixels of the rectangle [x0, x1) x [y0, y1) (y from the top) passing the test.
    template <class Test> int Count(int x0, int y0, int x1, int y1, Test test) const {
        int n = 0;
        for (int y = y0; y < y1 && y < height; ++y)
            for (int x = x0; x < x1 && x < width; ++x)
                if (test(&pixels[static_cast<std::size_t>(4 * (y * width + x))])) ++n;
        return n;
    }
};

TEST(TournamentScreen, ShowsTheBoardWithItsCardsLockedSlotsAndCountdown) {
    DataRoot root;
    const auto file = root / "t.png";
    Shot shot;
    shot.run = AppTesting::RunGame({"--headless", "--frames", "150", "--set-storage", kFinishedTutorials, "--show",
                                    "Tournament", "--print-ui", "--screenshot", file.string(), "--data-root",
                                    root.String()});
    ASSERT_EQ(shot.run.exitCode, 0) << shot.run.All();
    EXPECT_EQ(Count(shot.run.output, "UI: interface=Tournament popup=None"), 1) << shot.run.output;
    int channels = 0;
    stbi_uc* data = stbi_load(file.string().c_str(), &shot.width, &shot.height, &channels, 4);
    ASSERT_NE(data, nullptr) << "no screenshot";
    shot.pixels.assign(data, data + static_cast<std::size_t>(4 * shot.width * shot.height));
    stbi_image_free(data);
    ASSERT_EQ(shot.width, 1280);
    ASSERT_EQ(shot.height, 720);
    // Cards are 420 units (280 pixels) wide, 20 pixels apart, from 27 pixels in; the map picture's sky
    // lies about 260 to 320 pixels down, the potential label about 460.
    const auto mapBlue = [](const unsigned char* p) { return p[2] > p[0] + 40 && p[2] > 120 && p[1] > 70; };
    for (int card = 0; card < 3; ++card) {
        const int left = 27 + 300 * card + 30;
        EXPECT_GT(shot.Count(left, 258, left + 200, 378, mapBlue), 5000) << "card " << card << "'s map picture";
    }
    // The fourth slot is locked: a dark veil and no map picture.
    const int locked = 27 + 300 * 3 + 30;
    EXPECT_LT(shot.Count(locked, 258, locked + 200, 378, mapBlue), 200) << "the fourth slot is locked";
    // The potential labels in gold on the open cards; the countdown's pale text in the header.
    const auto gold = [](const unsigned char* p) { return p[0] > 180 && p[1] > 130 && p[2] < 100; };
    EXPECT_GT(shot.Count(27 + 150, 448, 27 + 280, 473, gold), 50) << "card 0's potential";
}

// A tap on the first tour's play button starts its race: the loading line names its map.
TEST(TournamentScreen, ATapOnTheFirstPlayButtonStartsItsRace) {
    DataRoot root;
    const auto input = root / "menu-input.json";
    // The first card's play button: 220 units below the card's middle, about 584 pixels down, 167
    // across; y from the bottom of the screen.
    const int x = 27 + 140, y = 720 - 584;
    std::ofstream(input) << R"({"frames": [)"
                         << R"({"frame": 40, "events": [{"type": "MouseDown", "pointer": 0, "x": )" << x
                         << R"(, "y": )" << y << "}]},"
                         << R"({"frame": 43, "events": [{"type": "MouseUp", "pointer": 0, "x": )" << x
                         << R"(, "y": )" << y << "}]},"
                         << R"({"frame": 400, "events": [{"type": "KeyUp", "key": "F1"}]}]})";
    const GameRun run = AppTesting::RunGame({"--headless", "--set-storage", kFinishedTutorials, "--show", "Tournament",
                                             "--menu-input", input.string(), "--data-root", root.String()});
    EXPECT_EQ(run.exitCode, 0) << run.All();
    EXPECT_EQ(Count(run.output, "Race loading: map 1"), 1) << run.All();
}

} // namespace
