/*
 * Turns a simulated device and checks how OrientationManager rearranges the offsets of the safe
 * area around it. Each test calls Rotate() and then looks at the reported orientation, the safe
 * area's offsets and the number of change events. The orientation and its event are static, so the
 * fixture resets them before and after every test.
 */
#include "game/core/helpers/OrientationManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Screen.h"
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

namespace {

using Engine::DeviceOrientation;
using Engine::RectTransform;
using Engine::Vector2;
using Game::OrientationManager;

// A portrait screen rectangle, the safe area inset inside it, and the tracker stretched over the
// safe area, as the game's canvas lays them out.
class OrientationTracking : public ::testing::Test {
protected:
    // The order matters: the static orientation and the screen are put into portrait before the
    // component is added, so it starts from a known state. The handler is attached last, so that
    // nothing raised during the setup is counted.
    void SetUp() override {
        OrientationManager::ResetOrientation();
        Engine::Screen::SetSize(720, 1280);
        Engine::Screen::SetDeviceOrientation(DeviceOrientation::Portrait);
        screen = RectTransform::Create("Screen");
        screen->SetSizeDelta({720, 1280});
        safeArea = RectTransform::Create("SafeArea", screen->transform());
        // Anchored to all four edges, so the offsets are insets: 10 left, 60 bottom, 20 right and
        // 90 top. All four differ, so any mix-up shows.
        safeArea->Set({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
        safeArea->SetOffsetMin({10, 60});
        safeArea->SetOffsetMax({-20, -90});
        tracker = RectTransform::Create("Tracker", safeArea->transform());
        tracker->Set({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
        tracker->gameObject()->AddComponent<OrientationManager>();
        handler = OrientationManager::OnOrientationChange += [this] { ++events; };
    }
    // The handler captures `this` and the event outlives the fixture, so it has to be detached
    // here.
    void TearDown() override {
        OrientationManager::OnOrientationChange -= handler;
        OrientationManager::ResetOrientation();
        Engine::Screen::ResetToDefaults();
    }

    // Sets the screen's size and device orientation before resizing the rectangle, so a tracker
    // that reacts to the resize finds the new values. No test steps a frame, so the reaction must
    // be complete when this returns.
    void Rotate(int width, int height, DeviceOrientation device) {
        Engine::Screen::SetSize(width, height);
        Engine::Screen::SetDeviceOrientation(device);
        screen->SetSizeDelta({static_cast<float>(width), static_cast<float>(height)});
    }

    Engine::World world;
    RectTransform* screen = nullptr;
    RectTransform* safeArea = nullptr;
    RectTransform* tracker = nullptr;
    Engine::Event<>::Handler handler;
    int events = 0;
};

TEST_F(OrientationTracking, LandscapeLeftSwapsTheOffsetsAndPortraitRestoresThemExactly) {
    Rotate(1280, 720, DeviceOrientation::LandscapeLeft);
    EXPECT_EQ(OrientationManager::Orientation(), DeviceOrientation::LandscapeLeft);
    // x and y trade places in each offset: (10, 60) becomes (60, 10) and (-20, -90) becomes (-90,
    // -20).
    EXPECT_EQ(safeArea->offsetMin(), (Vector2{60, 10}));
    EXPECT_EQ(safeArea->offsetMax(), (Vector2{-90, -20}));
    EXPECT_EQ(events, 1);

    Rotate(720, 1280, DeviceOrientation::Portrait);
    EXPECT_EQ(OrientationManager::Orientation(), DeviceOrientation::Portrait);
    EXPECT_EQ(safeArea->offsetMin(), (Vector2{10, 60}));
    EXPECT_EQ(safeArea->offsetMax(), (Vector2{-20, -90}));
    EXPECT_EQ(events, 2);
}

TEST_F(OrientationTracking, LandscapeRightMirrorsTheOffsets) {
    Rotate(1280, 720, DeviceOrientation::LandscapeRight);
    // Here the two offsets also change roles. The new minimum is (-max.y, max.x) = (90, -20) and
    // the new maximum is (-min.y, min.x) = (-60, 10).
    EXPECT_EQ(safeArea->offsetMin(), (Vector2{90, -20}));
    EXPECT_EQ(safeArea->offsetMax(), (Vector2{-60, 10}));
    EXPECT_EQ(events, 1);
}

TEST_F(OrientationTracking, ASizeChangeWithoutARotationRaisesNothing) {
    Rotate(1280, 720, DeviceOrientation::LandscapeLeft);
    // Still wider than tall with the same device orientation, so no second event.
    Rotate(1300, 700, DeviceOrientation::LandscapeLeft);
    EXPECT_EQ(events, 1);
    // The shape of the screen overrules the device, which still reports LandscapeLeft.
    Rotate(700, 1300, DeviceOrientation::LandscapeLeft); // narrower than tall counts as portrait
    EXPECT_EQ(OrientationManager::Orientation(), DeviceOrientation::Portrait);
    EXPECT_EQ(events, 2);
}

TEST_F(OrientationTracking, AWideScreenLyingFaceUpKeepsThePortraitOffsets) {
    // A square is not narrower than tall, so the device's own answer is taken. FaceUp is a change
    // from Portrait and raises the event, but it moves no offsets.
    Rotate(1000, 1000, DeviceOrientation::FaceUp);
    EXPECT_EQ(OrientationManager::Orientation(), DeviceOrientation::FaceUp);
    EXPECT_EQ(safeArea->offsetMin(), (Vector2{10, 60}));
    EXPECT_EQ(safeArea->offsetMax(), (Vector2{-20, -90}));
    EXPECT_EQ(events, 1);
}

} // namespace
