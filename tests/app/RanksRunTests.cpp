// The ranks window in the running game, shown by name over stored cups and read back from a screenshot:
// the middle cup marker beside the ladder at the place of the cups, hidden at 0 cups.
#include "app/GameRun.h"

#include <gtest/gtest.h>
#include <stb_image.h>

#include <string>
#include <vector>

namespace {

using AppTesting::Count;
using AppTesting::DataRoot;
using AppTesting::GameRun;

// The 1280x720 screen shows the 1920x1080 canvas at 2/3. The list's view stops under the menu's top
// bar (110 units). The window opens on rank 1 (the first reward waiting, or the next rank at 0 cups),
// its card centred; the marker of 250 cups (rank 2 and a half) then stands just under the top bar,
// 480 units from the left (its anchor beside the ladder, within the 1 200-unit column centred on the
// screen): about 217..343 across and 73..122 down in pixels.
constexpr int kTipLeft = 240, kTipRight = 330, kTipTop = 82, kTipBottom = 112;

struct Shot {
    GameRun run;
    int tipPixels = -1; // the marker's yellow within its box
};

Shot RanksWith(int cups) {
    DataRoot root;
    const auto shot = root / "ranks.png";
    Shot result;
    result.run = AppTesting::RunGame({"--headless", "--frames", "150", "--set-storage",
                                      R"(Tutorials/FinishedTutorials=["Intro","Handling","FirstRace"])",
                                      "--set-storage", "Ranks/RankCups=" + std::to_string(cups), "--show", "Ranks",
                                      "--print-ui",
                                      "--screenshot", shot.string(), "--data-root", root.String()});
    int width = 0, height = 0, channels = 0;
    stbi_uc* pixels = stbi_load(shot.string().c_str(), &width, &height, &channels, 4);
    if (!pixels) return result;
    result.tipPixels = 0;
    for (int y = kTipTop; y < kTipBottom && y < height; ++y)
        for (int x = kTipLeft; x < kTipRight && x < width; ++x) {
            const stbi_uc* p = pixels + 4 * (y * width + x);
            // Yellow, however dimmed: red above green well above blue.
            if (p[0] > 50 && p[0] >= p[1] && p[1] > p[2] + 20 && p[0] > p[2] + 40) ++result.tipPixels;
        }
    stbi_image_free(pixels);
    return result;
}

TEST(RanksRun, TheMiddleCupTipMarksTheStoredCupsOnTheLadder) {
    const Shot shot = RanksWith(250);
    ASSERT_EQ(shot.run.exitCode, 0) << shot.run.All();
    EXPECT_EQ(Count(shot.run.output, "UI: interface=Ranks popup=None history=[Lobby, Ranks]\n"), 1) << shot.run.output;
    ASSERT_GE(shot.tipPixels, 0) << "no screenshot";
    EXPECT_GT(shot.tipPixels, (kTipRight - kTipLeft) * (kTipBottom - kTipTop) / 2) << shot.run.output;
}

TEST(RanksRun, AtZeroCupsTheLadderShowsThereWithoutTheTip) {
    const Shot shot = RanksWith(0);
    ASSERT_EQ(shot.run.exitCode, 0) << shot.run.All();
    EXPECT_EQ(Count(shot.run.output, "UI: interface=Ranks popup=None history=[Lobby, Ranks]\n"), 1) << shot.run.output;
    ASSERT_GE(shot.tipPixels, 0) << "no screenshot";
    EXPECT_LT(shot.tipPixels, 20);
}

} // namespace
