// The chapters window in the running game, shown by name over stored chapter states and read back from
// a screenshot: a finished goal brings its chapter's card forward with the claim button on its first
// goal row; once claimed, the window opens on the last unlocked chapter instead.
#include "app/GameRun.h"

#include <gtest/gtest.h>
#include <stb_image.h>

#include <string>

namespace {

using AppTesting::Count;
using AppTesting::DataRoot;
using AppTesting::GameRun;

// The 1280x720 screen shows the 1920x1080 canvas at 2/3. The card on show (1100 x 740 units) is centred
// across and sits over the play button; its goal list's first row ends 130 units left of the list's
// right edge with the claim button, about 823..977 across and 332..392 down in pixels.
constexpr int kClaimLeft = 850, kClaimRight = 950, kClaimTop = 342, kClaimBottom = 384;

struct Shot {
    GameRun run;
    int claimPixels = -1; // the claim button's green within its box
};

Shot ChaptersWith(const std::string& goalStates) {
    DataRoot root;
    const auto shot = root / "chapters.png";
    std::string states = R"(Chapters/ChapterStates=[{"configId":0,"attempts":1,"finished":true,"goalStates":)";
    states += goalStates;
    states += "}]";
    Shot result;
    result.run = AppTesting::RunGame({"--headless", "--frames", "150", "--set-storage",
                                      R"(Tutorials/FinishedTutorials=["Intro","Handling","FirstRace"])", "--set-storage",
                                      states, "--show", "Chapters", "--print-ui", "--screenshot", shot.string(),
                                      "--data-root", root.String()});
    int width = 0, height = 0, channels = 0;
    stbi_uc* pixels = stbi_load(shot.string().c_str(), &width, &height, &channels, 4);
    if (!pixels) return result;
    result.claimPixels = 0;
    for (int y = kClaimTop; y < kClaimBottom && y < height; ++y)
        for (int x = kClaimLeft; x < kClaimRight && x < width; ++x) {
            const stbi_uc* p = pixels + 4 * (y * width + x);
            if (p[1] > p[0] + 60 && p[1] > p[2] + 60) ++result.claimPixels;
        }
    stbi_image_free(pixels);
    return result;
}

TEST(ChaptersRun, AFinishedGoalOpensItsChapterWithTheClaimButtonOnItsFirstRow) {
    const Shot shot = ChaptersWith("[1]");
    ASSERT_EQ(shot.run.exitCode, 0) << shot.run.All();
    EXPECT_EQ(Count(shot.run.output, "UI: interface=Chapters popup=None history=[Lobby, Chapters]\n"), 1)
        << shot.run.output;
    ASSERT_GE(shot.claimPixels, 0) << "no screenshot";
    EXPECT_GT(shot.claimPixels, (kClaimRight - kClaimLeft) * (kClaimBottom - kClaimTop) / 2) << shot.run.output;
}

TEST(ChaptersRun, OnceClaimedTheWindowOpensOnTheLastUnlockedChapter) {
    const Shot shot = ChaptersWith("[2]");
    ASSERT_EQ(shot.run.exitCode, 0) << shot.run.All();
    EXPECT_EQ(Count(shot.run.output, "UI: interface=Chapters popup=None history=[Lobby, Chapters]\n"), 1)
        << shot.run.output;
    ASSERT_GE(shot.claimPixels, 0) << "no screenshot";
    EXPECT_LT(shot.claimPixels, 20) << "chapter 1's first goal is not achieved yet";
}

} // namespace
