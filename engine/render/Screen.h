#pragma once
// The size of the screen in pixels: the current render surface's, or the last size set when nothing
// is drawn (headless runs keep a phone-like landscape size so camera maths stays meaningful). Also what
// a phone reports about its screen: density, the safe area clear of cut-outs, the orientation and which
// orientations the game may rotate to. Tests and the headless run set these; main thread only.
#include "engine/math/Rect.h"

namespace Engine {

// The orientation the game's screen is shown in (AutoRotation follows the device within the allowed set).
enum class ScreenOrientation {
    Portrait = 1,
    PortraitUpsideDown = 2,
    LandscapeLeft = 3,
    LandscapeRight = 4,
    AutoRotation = 5,
};

// How the device is held.
enum class DeviceOrientation {
    Unknown = 0,
    Portrait = 1,
    PortraitUpsideDown = 2,
    LandscapeLeft = 3,
    LandscapeRight = 4,
    FaceUp = 5,
    FaceDown = 6,
};

class Screen {
public:
    static int width();
    static int height();
    // Set by render surfaces when they open or change size; tests may set it for windowless runs.
    static void SetSize(int width, int height);

    // Pixels per inch; 0 when the platform does not know.
    static float dpi();
    static void SetDpi(float value);

    // The part of the screen clear of notches and rounded corners, in pixels with y from the bottom;
    // the whole screen unless a safe area was set.
    static Rect safeArea();
    static void SetSafeArea(const Rect& area);
    static void ResetSafeArea();

    static ScreenOrientation orientation();
    static void SetOrientation(ScreenOrientation value);
    static DeviceOrientation deviceOrientation();
    static void SetDeviceOrientation(DeviceOrientation value);

    // The orientations AutoRotation may turn to.
    static bool autorotateToPortrait();
    static void SetAutorotateToPortrait(bool value);
    static bool autorotateToPortraitUpsideDown();
    static void SetAutorotateToPortraitUpsideDown(bool value);
    static bool autorotateToLandscapeLeft();
    static void SetAutorotateToLandscapeLeft(bool value);
    static bool autorotateToLandscapeRight();
    static void SetAutorotateToLandscapeRight(bool value);

    // Back to a 1280 x 720 landscape screen with no density, no safe area and every rotation allowed.
    static void ResetToDefaults();
};

} // namespace Engine
