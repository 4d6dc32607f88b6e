// The race HUD in the real game, read back from screenshots: the clock and the speed gauge move during
// a race; the pause menu shows the race blurred behind it and its title outlined; its UI switch
// (reached with Escape) hides the HUD while the switch itself stays, drawn where and as large as
// before; the quit question, declined or clicked beside, gives the pause menu back; and a chapter race
// against a stored run that stays at the start shows the ghost arrow once the car has left it behind.
#include "app/GameRun.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <stb_image.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

using AppTesting::DataRoot;
using AppTesting::GameRun;
using AppTesting::LineOf;
using AppTesting::RunGame;

struct Shot {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgba;
    const unsigned char* At(int x, int y) const { return rgba.data() + 4 * (y * width + x); }
};

struct Box {
    int x0, y0, x1, y1;
};

// Where the HUD draws in a 1280x720 frame.
constexpr Box ClockBox{470, 20, 810, 88};
constexpr Box GaugeBox{548, 502, 732, 684};

Shot Load(const std::filesystem::path& file) {
    Shot shot;
    int channels = 0;
    unsigned char* pixels = stbi_load(file.string().c_str(), &shot.width, &shot.height, &channels, 4);
    if (!pixels) return shot;
    shot.rgba.assign(pixels, pixels + 4 * shot.width * shot.height);
    stbi_image_free(pixels);
    return shot;
}

// A race run with the first-run tutorials done (so the gauges show), autopilot driving, ending in a
// screenshot after `frames` frames.
Shot RaceShot(int frames, const std::vector<std::string>& extra = {}, const std::string& race = "map:0") {
    DataRoot root;
    const auto file = root / "race.png";
    std::vector<std::string> args = {"--headless",
                                     "--race",
                                     race,
                                     "--autopilot",
                                     "--set-storage",
                                     R"(Tutorials/FinishedTutorials=["Intro","Handling","FirstRace"])",
                                     "--frames",
                                     std::to_string(frames),
                                     "--screenshot",
                                     file.string(),
                                     "--data-root",
                                     root.String()};
    args.insert(args.end(), extra.begin(), extra.end());
    const GameRun run = RunGame(args);
    EXPECT_EQ(run.exitCode, 1) << "stopped inside the race: " << run.All();
    EXPECT_NE(run.output.find("Race not finished"), std::string::npos) << run.All();
    return Load(file);
}

int Count(const Shot& shot, Box box, const std::function<bool(const unsigned char*)>& match) {
    int count = 0;
    for (int y = box.y0; y < box.y1 && y < shot.height; ++y)
        for (int x = box.x0; x < box.x1 && x < shot.width; ++x)
            if (match(shot.At(x, y))) ++count;
    return count;
}

// The smallest box holding every matching pixel of `box`; empty (x0 > x1) when none matches.
Box Bounds(const Shot& shot, Box box, const std::function<bool(const unsigned char*)>& match) {
    Box found{INT_MAX, INT_MAX, INT_MIN, INT_MIN};
    for (int y = box.y0; y < box.y1 && y < shot.height; ++y)
        for (int x = box.x0; x < box.x1 && x < shot.width; ++x)
            if (match(shot.At(x, y))) {
                found = {std::min(found.x0, x), std::min(found.y0, y), std::max(found.x1, x),
                         std::max(found.y1, y)};
            }
    return found;
}

int Differing(const Shot& a, const Shot& b, Box box) {
    int count = 0;
    for (int y = box.y0; y < box.y1 && y < a.height && y < b.height; ++y)
        for (int x = box.x0; x < box.x1 && x < a.width && x < b.width; ++x) {
            const unsigned char* p = a.At(x, y);
            const unsigned char* q = b.At(x, y);
            if (std::abs(p[0] - q[0]) + std::abs(p[1] - q[1]) + std::abs(p[2] - q[2]) > 60) ++count;
        }
    return count;
}

// The HUD's panel colour (a dark blue-grey) and the speed gauge's fill (cyan).
bool Panel(const unsigned char* p) {
    return p[0] < 60 && p[1] < 70 && p[2] < 100 && p[2] >= p[0] + 5;
}
bool GaugeFill(const unsigned char* p) {
    return p[0] < 90 && p[1] > 170 && p[2] > 200;
}
// The UI switch's amber.
bool Switch(const unsigned char* p) {
    return p[0] > 110 && p[0] < 170 && p[1] > 75 && p[1] < 130 && p[2] < 60;
}
// Its face colour exactly, for its outline.
bool SwitchFace(const unsigned char* p) {
    return std::abs(p[0] - 140) < 16 && std::abs(p[1] - 102) < 16 && p[2] < 45;
}

TEST(HudRun, TheClockAndTheSpeedGaugeMoveDuringTheRace) {
    const Shot early = RaceShot(400);
    const Shot later = RaceShot(460);
    ASSERT_EQ(early.width, 1280);
    ASSERT_EQ(later.width, 1280);
    EXPECT_GT(Count(early, ClockBox, Panel), 5000) << "the clock's panel is drawn";
    EXPECT_GT(Differing(early, later, ClockBox), 100) << "a second later the clock shows another time";
    const int fillEarly = Count(early, GaugeBox, GaugeFill);
    const int fillLater = Count(later, GaugeBox, GaugeFill);
    EXPECT_GT(fillEarly, 1000) << "the gauge is filled above its third";
    EXPECT_NE(fillEarly, fillLater) << "the car sped up";
}

TEST(HudRun, EscapeThenTheUISwitchShowsTheSceneButKeepsTheSwitch) {
    DataRoot inputs;
    const auto file = inputs / "pause.json";
    {
        // Frame numbers count from the countdown's start: the race runs from 3.5 s (frame 210).
        std::ofstream out(file);
        out << R"({"frames": [{"frame": 300, "events": [{"type": "KeyDown", "key": "Escape"}]},)"
            << R"( {"frame": 302, "events": [{"type": "KeyUp", "key": "Escape"}]},)"
            << R"( {"frame": 330, "events": [{"type": "TouchDown", "pointer": 1, "x": 737, "y": 193}]},)"
            << R"( {"frame": 332, "events": [{"type": "TouchUp", "pointer": 1, "x": 737, "y": 193}]}]})";
    }
    const Shot paused = RaceShot(328, {"--input", file.string()});
    const Shot hidden = RaceShot(360, {"--input", file.string()});
    ASSERT_EQ(hidden.width, 1280);
    EXPECT_GT(Count(paused, Box{560, 480, 900, 580}, Switch), 3000) << "the pause menu shows its UI switch";
    EXPECT_LT(Count(hidden, ClockBox, Panel), 200) << "the clock is hidden: the scene shows there";
    EXPECT_EQ(Count(hidden, GaugeBox, GaugeFill), 0) << "the gauge is hidden";
    EXPECT_LT(Count(hidden, GaugeBox, Panel), 200);
    EXPECT_GT(Count(hidden, Box{500, 380, 900, 600}, Switch), 3000)
        << "the switch that brings the UI back stays";
    // Drawn on its own it keeps the size and place it has in the menu.
    const Box before = Bounds(paused, Box{560, 440, 920, 620}, SwitchFace);
    const Box after = Bounds(hidden, Box{560, 440, 920, 620}, SwitchFace);
    EXPECT_NEAR(after.x0, before.x0, 3);
    EXPECT_NEAR(after.y0, before.y0, 3);
    EXPECT_NEAR(after.x1, before.x1, 3);
    EXPECT_NEAR(after.y1, before.y1, 3);
    EXPECT_NEAR(before.x1 - before.x0, 180, 6) << "270 of 1920 wide on a 1280 wide screen";
}

// Mean squared difference of horizontally neighbouring pixels (summed over the channels): how much
// fine detail an area shows.
double Detail(const Shot& shot, Box box) {
    double sum = 0.0;
    int count = 0;
    for (int y = box.y0; y < box.y1 && y < shot.height; ++y)
        for (int x = box.x0; x + 1 < box.x1 && x + 1 < shot.width; ++x) {
            const unsigned char* p = shot.At(x, y);
            const unsigned char* q = shot.At(x + 1, y);
            for (int c = 0; c < 3; ++c)
                sum += (p[c] - q[c]) * (p[c] - q[c]);
            ++count;
        }
    return count ? sum / count : 0.0;
}

TEST(HudRun, ThePauseMenuShowsTheRaceBlurredBehindItAndAnOutlinedTitle) {
    DataRoot inputs;
    const auto file = inputs / "pause.json";
    {
        std::ofstream out(file);
        out << R"({"frames": [{"frame": 300, "events": [{"type": "KeyDown", "key": "Escape"}]},)"
            << R"( {"frame": 302, "events": [{"type": "KeyUp", "key": "Escape"}]}]})";
    }
    const Shot plain = RaceShot(300);
    const Shot paused = RaceShot(330, {"--input", file.string()});
    ASSERT_EQ(plain.width, 1280);
    ASSERT_EQ(paused.width, 1280);
    // Left of the panel, below the HUD's left block: the race seen through the menu's dim (0.4 of its
    // brightness, so 0.16 of its detail) and blurred, so far smoother than the dimmed sharp scene.
    constexpr Box Beside{40, 320, 380, 620};
    const double sharp = Detail(plain, Beside) * 0.16;
    const double blurred = Detail(paused, Beside);
    EXPECT_GT(sharp, 1.0) << "the scene shows detail there";
    EXPECT_LT(blurred, sharp * 0.5) << "behind the menu the race is blurred";
    // The title "PAUSED": white glyphs with black outline and drop shadow, more of it below the glyphs
    // than above them.
    constexpr Box TitleBox{440, 170, 840, 232};
    const auto white = [](const unsigned char* p) { return p[0] > 200 && p[1] > 200 && p[2] > 200; };
    const auto black = [](const unsigned char* p) { return p[0] < 7 && p[1] < 7 && p[2] < 7; };
    const Box glyphs = Bounds(paused, TitleBox, white);
    ASSERT_LT(glyphs.x0, glyphs.x1) << "the title is drawn";
    const int below = Count(paused, Box{glyphs.x0, glyphs.y1 + 1, glyphs.x1 + 1, glyphs.y1 + 7}, black);
    const int above = Count(paused, Box{glyphs.x0, glyphs.y0 - 6, glyphs.x1 + 1, glyphs.y0}, black);
    EXPECT_GT(below, 40) << "the drop shadow shows below the glyphs";
    EXPECT_GT(below, 2 * above);
}

// The pause menu's resume button (green).
bool Resume(const unsigned char* p) {
    return p[0] < 60 && p[1] > 120 && p[1] < 190 && p[2] > 50 && p[2] < 110;
}

struct DeclineCase {
    const char* name;
    int x, y; // the second click, in the input's coordinates (from the bottom left)
};

class QuitQuestion : public ::testing::TestWithParam<DeclineCase> {};

TEST_P(QuitQuestion, DeclinedOrClickedBesideItGivesThePauseMenuBack) {
    const DeclineCase& c = GetParam();
    DataRoot inputs;
    const auto file = inputs / "quit.json";
    {
        // Escape pauses; the menu's quit button (640, 367 from the top) asks; then the second click.
        std::ofstream out(file);
        out << R"({"frames": [{"frame": 300, "events": [{"type": "KeyDown", "key": "Escape"}]},)"
            << R"( {"frame": 302, "events": [{"type": "KeyUp", "key": "Escape"}]},)"
            << R"( {"frame": 330, "events": [{"type": "TouchDown", "pointer": 1, "x": 640, "y": 353}]},)"
            << R"( {"frame": 332, "events": [{"type": "TouchUp", "pointer": 1, "x": 640, "y": 353}]},)"
            << R"( {"frame": 360, "events": [{"type": "TouchDown", "pointer": 1, "x": )" << c.x << R"(, "y": )" << c.y
            << R"(}]}, {"frame": 362, "events": [{"type": "TouchUp", "pointer": 1, "x": )" << c.x << R"(, "y": )"
            << c.y << R"(}]}]})";
    }
    const Shot asked = RaceShot(350, {"--input", file.string()});
    const Shot back = RaceShot(390, {"--input", file.string()});
    ASSERT_EQ(back.width, 1280);
    constexpr Box ResumeBox{460, 232, 820, 274};
    EXPECT_LT(Count(asked, ResumeBox, Resume), 500) << "the question covers the menu";
    EXPECT_GT(Count(back, ResumeBox, Resume), 10000) << "the pause menu is back, its resume button lit";
}

INSTANTIATE_TEST_SUITE_P(, QuitQuestion,
                         ::testing::Values(DeclineCase{"No", 773, 246}, DeclineCase{"BesideIt", 40, 40}),
                         [](const ::testing::TestParamInfo<DeclineCase>& param) { return std::string(param.param.name); });

// One frame of a stored ghost (time, x, y, z in thousandths, then the packed rotation and flags) as a
// sample of the older stored form: nine numbers.
nlohmann::json OlderSample(const nlohmann::json& data, std::size_t frame) {
    const auto at = [&](std::size_t i) { return data[frame * 5 + i].get<std::int64_t>(); };
    const auto packed = static_cast<std::uint32_t>(at(4));
    return nlohmann::json::array({at(0) / 1000.0, at(1) / 1000.0, at(2) / 1000.0, at(3) / 1000.0, (packed >> 22) & 0x1FF,
                                  (packed >> 13) & 0x1FF, (packed >> 4) & 0x1FF, (packed >> 3) & 1, (packed >> 2) & 1});
}

// The run chapter 0 stores when it is won, standing still at its first sample: a ghost that stays at
// the start, so the car leaves it further and further behind. It is written in the form the game
// stored runs in before, each under its own key, which the game takes over when it reads it.
std::string StandingChapterGhost() {
    static const std::string stored = [] {
        DataRoot root;
        const GameRun run = RunGame({"--headless", "--seconds", "120", "--data-root", root.String(), "--race",
                                     "chapter:0", "--autopilot"});
        EXPECT_EQ(run.exitCode, 0) << run.All();
        const nlohmann::json ghosts = nlohmann::json::parse(
            AppTesting::ReadPreferences(root.Path())["Storage$$Ghosts"], nullptr, false);
        if (!ghosts.is_object() || !ghosts.contains("RaceGhosts") || !ghosts["RaceGhosts"].is_string())
            return std::string();
        const nlohmann::json store = nlohmann::json::parse(ghosts["RaceGhosts"].get<std::string>(), nullptr, false);
        if (!store.is_object() || !store.contains("Ghost_1_0_1_0")) return std::string();
        const nlohmann::json& record = store["Ghost_1_0_1_0"];
        if (!record["data"].is_array() || record["data"].size() < 5) return std::string();
        nlohmann::json first = OlderSample(record["data"], 0);
        nlohmann::json last = first;
        first[0] = 0.0;
        last[0] = 1000.0;
        const nlohmann::json ghost = {{"time", record["time"]},
                                      {"visuals", record["visuals"]},
                                      {"username", ""},
                                      {"records", nlohmann::json::array({first, last})}};
        return nlohmann::json(ghost.dump()).dump();
    }();
    return stored;
}

// The strip the ghost arrow travels along in a 1280x720 frame, above the speed gauge, with its distance
// above it.
constexpr Box ArrowStrip{0, 300, 1280, 480};

// The ghost's body colour (the player's own red car) that tints the arrow.
bool Red(const unsigned char* p) {
    return p[0] > 150 && p[1] < 90 && p[2] < 90;
}

// Pixels that match in `b` but not in `a`.
int Became(const Shot& a, const Shot& b, Box box, const std::function<bool(const unsigned char*)>& match) {
    int count = 0;
    for (int y = box.y0; y < box.y1 && y < a.height && y < b.height; ++y)
        for (int x = box.x0; x < box.x1 && x < a.width && x < b.width; ++x)
            if (match(b.At(x, y)) && !match(a.At(x, y))) ++count;
    return count;
}

TEST(HudRun, AChapterRaceShowsTheArrowToTheGhostLeftBehind) {
    const std::string ghost = StandingChapterGhost();
    ASSERT_FALSE(ghost.empty()) << "chapter 0 stored its run";
    // Some seconds into the race, well before its finish.
    constexpr int frames = 600;
    const Shot alone = RaceShot(frames, {}, "chapter:0");
    const Shot chased =
        RaceShot(frames, {"--set-storage", std::string("Ghosts/Ghost_1_0_1_0=") += ghost}, "chapter:0");
    ASSERT_EQ(chased.width, 1280);
    ASSERT_EQ(alone.width, 1280);
    EXPECT_GT(Differing(alone, chased, ArrowStrip), 1000)
        << "the arrow and its distance are drawn over the race";
    EXPECT_GT(Became(alone, chased, ArrowStrip, Red), 300) << "in the ghost's colour";
    // The rest of the frame is not compared: with a ghost in the race the helicopter's rockets fall
    // elsewhere, though the player car's own race is the same.
}

} // namespace
