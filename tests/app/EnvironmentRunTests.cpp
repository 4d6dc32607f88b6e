// racer --race on the highlands map, whose road runs into a storm: the race reaches the storm and
// finishes, and the sky turns from its day look to the storm's once the car has passed the trigger.
#include "app/GameRun.h"

#include <gtest/gtest.h>
#include <stb_image.h>

#include <string>
#include <vector>

namespace {

using AppTesting::DataRoot;
using AppTesting::GameRun;
using AppTesting::LineOf;
using AppTesting::RunGame;

TEST(EnvironmentRun, TheHighlandsRaceRunsIntoTheStormAndFinishes) {
    DataRoot root;
    const GameRun run = RunGame(
        {"--headless", "--race", "map:2", "--autopilot", "--seconds", "600", "--data-root", root.String()});
    EXPECT_EQ(run.exitCode, 0) << run.All();
    // The game's log goes to the error stream, the race lines to the output.
    const size_t activated = run.errors.find("Storm cycle Storm activated");
    const size_t storm = run.errors.find("Storm cycle Storm brings rain and lightning");
    ASSERT_NE(activated, std::string::npos) << run.All();
    ASSERT_NE(storm, std::string::npos) << run.All();
    EXPECT_LT(activated, storm);
    EXPECT_EQ(run.errors.find("Storm cycle Storm activated", activated + 1), std::string::npos)
        << "one activation per race";
    const std::string result = LineOf(run.output, "Race result: ");
    EXPECT_EQ(result.rfind("Race result: map=2 track=0 won=1 ", 0), 0u) << run.All();
}

// Frames into the run: the car is on the first straight, short of the storm's trigger (210 m), past the
// buff picker at the start and the perfect start's boost, and then well into the storm.
constexpr int DayFrame = 420;
constexpr int StormFrame = 1000;

struct Sky {
    long red = 0;
    long green = 0;
    long blue = 0;
    long count = 0;
};

// The mean colour of the band across the top of the frame (above the road, below the HUD's clock).
Sky SkyAfter(int frames) {
    DataRoot root;
    const auto file = root / "sky.png";
    const GameRun run =
        RunGame({"--headless", "--race", "map:2", "--autopilot", "--frames", std::to_string(frames),
                 "--screenshot", file.string(), "--data-root", root.String()});
    EXPECT_NE(run.output.find("Race not finished"), std::string::npos)
        << "stopped inside the race: " << run.All();
    int width = 0, height = 0, channels = 0;
    unsigned char* pixels = stbi_load(file.string().c_str(), &width, &height, &channels, 4);
    Sky sky;
    if (!pixels) return sky;
    for (int y = height / 7; y < height / 5; ++y)
        for (int x = 0; x < width; ++x) {
            const unsigned char* p = pixels + 4 * (y * width + x);
            sky.red += p[0];
            sky.green += p[1];
            sky.blue += p[2];
            ++sky.count;
        }
    stbi_image_free(pixels);
    return sky;
}

TEST(EnvironmentRun, TheSkyTurnsFromItsDayLookToTheStormAfterTheTrigger) {
    const Sky day = SkyAfter(DayFrame);
    const Sky storm = SkyAfter(StormFrame);
    ASSERT_GT(day.count, 0);
    ASSERT_GT(storm.count, 0);
    // The day sky is clearly blue; the storm's is grey (and a lightning flash only brightens it).
    EXPECT_GT((day.blue - day.red) / day.count, 40);
    EXPECT_LT((storm.blue - storm.red) / storm.count, 25)
        << "day " << day.red / day.count << "," << day.green / day.count << "," << day.blue / day.count;
    EXPECT_LT(storm.blue / storm.count, day.blue / day.count)
        << "storm " << storm.red / storm.count << "," << storm.green / storm.count << ","
        << storm.blue / storm.count;
}

} // namespace
