// The game's debug keys in the real executable: a recorded press of I during a race saves the game
// camera's picture as "screenshot.png" in the persistent-data folder.
#include "app/GameRun.h"

#include <gtest/gtest.h>
#include <stb_image.h>

#include <fstream>
#include <string>

namespace {

TEST(DebugToolsRun, ARecordedPressOfIInARaceLeavesTheScreenshotUnderTheDataRoot) {
    AppTesting::DataRoot root;
    const auto file = root.Path() / "keys.json";
    {
        std::ofstream out(file);
        out << R"({"frames": [{"frame": 60, "events": [{"type": "KeyDown", "key": "I"}]},)"
            << R"( {"frame": 62, "events": [{"type": "KeyUp", "key": "I"}]}]})";
    }
    const AppTesting::GameRun run = AppTesting::RunGame(
        {"--headless", "--race", "map:0", "--input", file.string(), "--seconds", "5", "--data-root", root.String()});
    EXPECT_NE(run.output.find("Race loaded: map 0"), std::string::npos) << run.All();
    EXPECT_EQ(run.All().find("Screenshot not taken"), std::string::npos) << run.All();
    const auto shot = AppTesting::FindBelow(root.Path(), "screenshot.png");
    ASSERT_TRUE(shot.has_value()) << run.All();
    int width = 0, height = 0, channels = 0;
    stbi_uc* pixels = stbi_load(shot->string().c_str(), &width, &height, &channels, 4);
    ASSERT_NE(pixels, nullptr) << "a PNG file";
    stbi_image_free(pixels);
    EXPECT_EQ(width, 1280) << "the screen's size";
    EXPECT_EQ(height, 720);
}

} // namespace
