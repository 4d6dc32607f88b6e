// The car list screen in the real game, headless: `--show Cars` opens it over the menu, and its preview
// picture shows the car in use rendered by the garage stage; another car in use shows another picture.
#include "app/GameRun.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

using AppTesting::DataRoot;
using AppTesting::GameRun;
using AppTesting::Picture;

// The preview's rectangle on the 1280x720 screen (720 reference units square around 27 % across and
// 46 % up of the 1920x1080 canvas), rows from the top.
constexpr int kLeft = 106, kRight = 585, kTop = 149, kBottom = 628;
// The stage camera's background (0.16, 0.2, 0.3).
constexpr int kBackground[3] = {41, 51, 77};

bool Near(const unsigned char* p, const int* rgb, int tolerance) {
    return std::abs(p[0] - rgb[0]) < tolerance && std::abs(p[1] - rgb[1]) < tolerance &&
           std::abs(p[2] - rgb[2]) < tolerance;
}

// Pixels of the preview that are neither the stage's background nor one another's colour.
int CarPixels(const Picture& picture) {
    int count = 0;
    for (int y = kTop; y < kBottom && y < picture.height; ++y)
        for (int x = kLeft; x < kRight && x < picture.width; ++x)
            if (!Near(picture.At(x, y), kBackground, 12)) ++count;
    return count;
}

int DifferentPixels(const Picture& a, const Picture& b) {
    int count = 0;
    for (int y = kTop; y < kBottom && y < a.height && y < b.height; ++y)
        for (int x = kLeft; x < kRight && x < a.width && x < b.width; ++x) {
            const unsigned char* p = a.At(x, y);
            const int q[3] = {b.At(x, y)[0], b.At(x, y)[1], b.At(x, y)[2]};
            if (!Near(p, q, 24)) ++count;
        }
    return count;
}

GameRun ShowCars(const DataRoot& root, const std::string& shot, const std::vector<std::string>& extra = {}) {
    std::vector<std::string> args = {"--headless", "--frames", "120", "--show", "Cars", "--screenshot", shot,
                                     "--data-root", root.String(), "--set-storage",
                                     R"(Tutorials/FinishedTutorials=["Intro","Handling","FirstRace"])"};
    args.insert(args.end(), extra.begin(), extra.end());
    return AppTesting::RunGame(args);
}

TEST(CarListRun, ThePreviewShowsTheCarInUseAndAnotherCarShowsAnotherPicture) {
    DataRoot root;
    const auto shot = (root / "cars.png").string();
    const GameRun run = ShowCars(root, shot);
    ASSERT_EQ(run.exitCode, 0) << run.All();
    const Picture first = AppTesting::LoadPicture(shot);
    ASSERT_EQ(first.width, 1280);
    const int area = (kRight - kLeft) * (kBottom - kTop);
    EXPECT_GT(CarPixels(first), area / 50) << "the car stands on the stage";
    EXPECT_LT(CarPixels(first), area) << "around it, the stage's background";

    DataRoot other;
    const auto otherShot = (other / "cars.png").string();
    const std::string models =
        R"(Cars/CarModels=[{"configId":0,"stars":0,"bpAmount":0,"unlocked":true,"newAvailable":false},)"
        R"({"configId":1,"stars":0,"bpAmount":0,"unlocked":true,"newAvailable":false}])";
    const GameRun second = ShowCars(other, otherShot, {"--set-storage", models, "--set-storage", "Cars/CurrentCarId=1"});
    ASSERT_EQ(second.exitCode, 0) << second.All();
    const Picture picture = AppTesting::LoadPicture(otherShot);
    EXPECT_GT(CarPixels(picture), area / 50);
    EXPECT_GT(DifferentPixels(first, picture), area / 100) << "another car, another picture";
}

} // namespace
