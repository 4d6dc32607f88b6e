// The start's splash and the race's loading window in the real game executable, read back from its
// screenshots: the splash's picture at once, the menu without it later, and neither the splash nor the
// loading window once a race's countdown runs.
#include "app/GameRun.h"

#include <gtest/gtest.h>
#include <stb_image.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

using AppTesting::Count;
using AppTesting::GameRun;
using AppTesting::RunGame;

// A screenshot's pixels (RGBA, 1280 x 720 headless).
struct Shot {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgba;

    static Shot Read(const std::filesystem::path& file) {
        Shot shot;
        int channels = 0;
        stbi_uc* pixels = stbi_load(file.string().c_str(), &shot.width, &shot.height, &channels, 4);
        if (!pixels) return shot;
        shot.rgba.assign(pixels, pixels + 4 * shot.width * shot.height);
        stbi_image_free(pixels);
        return shot;
    }
    bool Empty() const { return rgba.empty(); }
    const unsigned char* At(int x, int y) const { return rgba.data() + 4 * (y * width + x); }
    // How many pixels of the rectangle pass the test.
    template <class Test> int Count(int x0, int y0, int x1, int y1, Test test) const {
        int n = 0;
        for (int y = y0; y < y1 && y < height; ++y)
            for (int x = x0; x < x1 && x < width; ++x)
                if (test(At(x, y))) ++n;
        return n;
    }
};

// The splash's colours: its deep blue ground and the orange band across its middle.
bool SplashBlue(const unsigned char* p) {
    return p[0] < 30 && p[1] > 25 && p[1] < 60 && p[2] > 75 && p[2] < 110;
}
bool Orange(const unsigned char* p) {
    return p[0] > 220 && p[1] > 110 && p[1] < 180 && p[2] < 60;
}

TEST(SplashRun, TheFirstFramesShowTheSplashPicture) {
    AppTesting::DataRoot root;
    const auto file = root / "splash.png";
    const GameRun run = RunGame({"--headless", "--frames", "2", "--screenshot", file.string(), "--data-root", root.String()});
    ASSERT_EQ(run.exitCode, 0) << run.All();
    const Shot shot = Shot::Read(file);
    ASSERT_FALSE(shot.Empty());
    // The top of the screen is the blue ground, the middle row the band.
    EXPECT_GT(shot.Count(0, 40, 1280, 60, SplashBlue), 1280 * 20 * 9 / 10);
    EXPECT_GT(shot.Count(0, 355, 1280, 365, Orange), 1280 * 10 * 9 / 10);
}

TEST(SplashRun, TheMenuShowsWithoutTheSplashOnceItHasGone) {
    AppTesting::DataRoot root;
    const auto file = root / "menu.png";
    // A plain screenshot ends on the first screen once it has settled: the menu, the tutorial being done.
    const GameRun run = RunGame({"--headless", "--screenshot", file.string(), "--data-root", root.String()});
    ASSERT_EQ(run.exitCode, 0) << run.All();
    const Shot shot = Shot::Read(file);
    ASSERT_FALSE(shot.Empty());
    EXPECT_LT(shot.Count(0, 40, 1280, 60, SplashBlue), 1280 * 20 / 10);
    EXPECT_LT(shot.Count(0, 355, 1280, 365, Orange), 1280 * 10 / 10);
}

// The loading window's bar: a 14-pixel high strip at the bottom, filled orange from its left.
constexpr int kBarLeft = 256, kBarTop = 642, kBarBottom = 654;

TEST(SplashRun, TheLoadingWindowHasGoneOnceARacesCountdownRuns) {
    AppTesting::DataRoot root;
    const auto after = root / "countdown.png";
    const GameRun run = RunGame({"--headless", "--race", "chapter:0", "--language", "Japanese", "--frames", "200",
                                 "--screenshot", after.string(), "--data-root", root.String()});
    ASSERT_EQ(Count(run.output, "Saved a screenshot to " + after.string()), 1) << run.All();
    EXPECT_EQ(Count(run.output, "Active language: Japanese"), 1) << run.All();
    EXPECT_EQ(Count(run.output, "Race countdown: chapter 0"), 1) << run.All();
    const Shot countdown = Shot::Read(after);
    ASSERT_FALSE(countdown.Empty());
    EXPECT_LT(countdown.Count(kBarLeft, kBarTop, kBarLeft + 100, kBarBottom, Orange), 100) << "the bar has gone";
    EXPECT_LT(countdown.Count(0, 40, 1280, 60, SplashBlue), 1280 * 20 / 10) << "and so has the splash";
}

} // namespace
