// The start's splash and the race's loading window in the real game executable, read back from its
// screenshots: the splash's picture at once, the menu without it later, and a race's loading bar with its
// Japanese step text while the track loads, gone once the countdown runs.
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
bool NearWhite(const unsigned char* p) {
    return p[0] > 200 && p[1] > 200 && p[2] > 200;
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

// The loading window's bar (a 14-pixel high strip at the bottom, filled from its left) and its step
// label just above it.
constexpr int kBarLeft = 256, kBarRight = 1024, kBarTop = 642, kBarBottom = 654;
constexpr int kLabelTop = 584, kLabelBottom = 634;

TEST(SplashRun, ARacesTrackLoadsUnderTheBarWithItsJapaneseStepThenTheWindowGoes) {
    AppTesting::DataRoot root;
    // The last frame of a short run falls inside the track's load: the first length at which the race has
    // not loaded yet and the bar is up.
    Shot loading;
    int frames = 0;
    for (int n = 8; n <= 40 && loading.Empty(); n += 2) {
        const auto file = root / ("loading" + std::to_string(n) + ".png");
        const GameRun run = RunGame({"--headless", "--race", "chapter:0", "--language", "Japanese", "--frames",
                                     std::to_string(n), "--screenshot", file.string(), "--data-root", root.String()});
        // A race run that ends before its race does reports so in its exit status; the picture is saved.
        ASSERT_EQ(Count(run.output, "Saved a screenshot to " + file.string()), 1) << run.All();
        ASSERT_EQ(Count(run.output, "Active language: Japanese"), 1) << run.All();
        if (Count(run.output, "Race loaded: chapter 0") > 0) break;
        Shot shot = Shot::Read(file);
        if (shot.Count(kBarLeft, kBarTop, kBarLeft + 100, kBarBottom, Orange) > 100 * 8) {
            loading = std::move(shot);
            frames = n;
        }
    }
    ASSERT_FALSE(loading.Empty()) << "no run ended with the bar up while the track loaded";
    // The bar is filled part of the way: orange from its left, not to its right end.
    EXPECT_LT(loading.Count(kBarRight - 60, kBarTop, kBarRight, kBarBottom, Orange), 60 * 2) << frames;
    // The step's text is drawn in its rectangle.
    EXPECT_GT(loading.Count(kBarLeft, kLabelTop, kBarRight, kLabelBottom, NearWhite), 300) << frames;

    const auto after = root / "countdown.png";
    const GameRun run = RunGame({"--headless", "--race", "chapter:0", "--language", "Japanese", "--frames", "200",
                                 "--screenshot", after.string(), "--data-root", root.String()});
    ASSERT_EQ(Count(run.output, "Saved a screenshot to " + after.string()), 1) << run.All();
    EXPECT_EQ(Count(run.output, "Race countdown: chapter 0"), 1) << run.All();
    const Shot countdown = Shot::Read(after);
    ASSERT_FALSE(countdown.Empty());
    EXPECT_LT(countdown.Count(kBarLeft, kBarTop, kBarLeft + 100, kBarBottom, Orange), 100) << "the bar has gone";
}

} // namespace
