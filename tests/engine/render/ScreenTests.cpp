// What the screen reports besides its size: density, safe area and orientations.
#include "engine/render/Screen.h"

#include <gtest/gtest.h>

namespace Engine::Testing {
namespace {

// Fixture for tests that change the screen's settings, which are static and so outlive the test
// object. Resetting them after each test, failed or not, keeps one test's size or density from
// reaching the next.
class ScreenReport : public ::testing::Test {
protected:
    void TearDown() override { Screen::ResetToDefaults(); }
};

TEST_F(ScreenReport, SafeAreaIsTheWholeScreenUntilSet) {
    Screen::SetSize(1080, 2400);
    EXPECT_EQ(Screen::safeArea(), (Rect{0, 0, 1080, 2400}));
    Screen::SetSafeArea({0, 100, 1080, 2200}); // y from the bottom
    EXPECT_EQ(Screen::safeArea(), (Rect{0, 100, 1080, 2200}));
    // Drops the set rectangle, so the safe area follows the screen size again: the height goes
    // from 2200 back to 2400.
    Screen::ResetSafeArea();
    EXPECT_EQ(Screen::safeArea().height, 2400.0f);
}

TEST_F(ScreenReport, DensityOrientationAndRotationsCanBeSetAndReset) {
    Screen::SetDpi(440);
    Screen::SetOrientation(ScreenOrientation::Portrait);
    Screen::SetDeviceOrientation(DeviceOrientation::FaceUp);
    Screen::SetAutorotateToPortrait(false);
    EXPECT_FLOAT_EQ(Screen::dpi(), 440.0f);
    EXPECT_EQ(Screen::orientation(), ScreenOrientation::Portrait);
    EXPECT_EQ(Screen::deviceOrientation(), DeviceOrientation::FaceUp);
    EXPECT_FALSE(Screen::autorotateToPortrait());
    // Only portrait was turned off; landscape-left still holds its default.
    EXPECT_TRUE(Screen::autorotateToLandscapeLeft());
    // A negative density is held at 0: -5 reads back as 0.
    Screen::SetDpi(-5);
    EXPECT_FLOAT_EQ(Screen::dpi(), 0.0f);
    Screen::ResetToDefaults();
    EXPECT_EQ(Screen::orientation(), ScreenOrientation::LandscapeLeft);
    EXPECT_TRUE(Screen::autorotateToPortrait());
}

} // namespace
} // namespace Engine::Testing
