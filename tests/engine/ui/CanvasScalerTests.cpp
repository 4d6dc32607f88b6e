// Canvas scalers and root canvases: the scale factor each mode gives for a screen, and the root
// canvas's rectangle following the screen.
#include "engine/ui/UITestSupport.h"

#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/CanvasScaler.h"

#include <cmath>

namespace Engine::Testing {
namespace {

// Each test makes a canvas through the fixture, changes screen, scaler or camera settings, and
// then reads the outcome back from the canvas. The parameterised suite runs every ScaleCase row
// through one body, which checks the scale factor and then the root rectangle that follows from
// it. The CanvasRoots tests cover the fixed and physical scale modes, overlay and camera
// placement, and nesting. Where a result depends on layout, the settings must come before Step(),
// because the canvas is measured in that frame.
struct ScaleCase {
    int screenWidth, screenHeight;
    Vector2 reference;
    CanvasScaler::ScreenMatchMode mode;
    float match;
    float expected;
};

class ScaleWithScreenSize : public UITest, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(ScaleWithScreenSize, ScaleFactorFollowsTheScreenAgainstTheReference) {
    const ScaleCase& c = GetParam();
    Screen::SetSize(c.screenWidth, c.screenHeight);
    Canvas* canvas = MakeCanvas();
    auto* scaler = canvas->gameObject()->AddComponent<CanvasScaler>();
    scaler->SetUiScaleMode(CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler->SetReferenceResolution(c.reference);
    scaler->SetScreenMatchMode(c.mode);
    scaler->SetMatchWidthOrHeight(c.match);
    Step();
    EXPECT_NEAR(canvas->scaleFactor(), c.expected, 1e-4f);
    // The root canvas covers the screen in canvas units.
    EXPECT_NEAR(canvas->rectTransform()->rect().width, c.screenWidth / c.expected, 1e-2f);
    // The rectangle is the screen divided by the factor. For 2400 x 1080 at 1.25 that gives 1920 x
    // 864, so the width matches the reference while the height shrinks below it.
    EXPECT_NEAR(canvas->rectTransform()->rect().height, c.screenHeight / c.expected, 1e-2f);
}

using Mode = CanvasScaler::ScreenMatchMode;
// A match of 0 takes the width ratio, 2400 / 1920 = 1.25, and a match of 1 takes the height ratio,
// 1080 / 1080 = 1. On the 960 x 1080 screen the ratios are 0.5 and 1: Expand picks the smaller and
// Shrink the larger. The Shrink row passes match 0 and still expects 1, so match has no say in
// that mode.
INSTANTIATE_TEST_SUITE_P(
    , ScaleWithScreenSize,
    ::testing::Values(ScaleCase{1920, 1080, {1920, 1080}, Mode::MatchWidthOrHeight, 1.0f, 1.0f},
                      ScaleCase{2400, 1080, {1920, 1080}, Mode::MatchWidthOrHeight, 1.0f, 1.0f},
                      ScaleCase{2400, 1080, {1920, 1080}, Mode::MatchWidthOrHeight, 0.0f, 1.25f},
                      // Halfway in log space: sqrt(1.25 * 1).
                      ScaleCase{2400, 1080, {1920, 1080}, Mode::MatchWidthOrHeight, 0.5f, std::sqrt(1.25f)},
                      ScaleCase{960, 1080, {1920, 1080}, Mode::Expand, 0.0f, 0.5f},
                      ScaleCase{960, 1080, {1920, 1080}, Mode::Shrink, 0.0f, 1.0f}));

class CanvasRoots : public UITest {};

TEST_F(CanvasRoots, ConstantPixelSizeAndPhysicalSize) {
    Canvas* canvas = MakeCanvas();
    auto* scaler = canvas->gameObject()->AddComponent<CanvasScaler>();
    scaler->SetScaleFactor(2.0f);
    Step();
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 2.0f);
    scaler->SetUiScaleMode(CanvasScaler::ScaleMode::ConstantPhysicalSize);
    Screen::SetDpi(144);
    scaler->SetPhysicalUnit(CanvasScaler::Unit::Points);
    Step();
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 2.0f); // 144 dpi / 72 points per inch
    Screen::SetDpi(0); // unknown density: the fallback of 96
    Step();
    EXPECT_NEAR(canvas->scaleFactor(), 96.0f / 72.0f, 1e-5f);
    // Switching the scaler off puts the factor back to 1 at once; there is no Step() before the
    // check.
    scaler->SetEnabled(false);
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 1.0f);
}

TEST_F(CanvasRoots, OverlayCanvasCentresOnTheScreenAndResizesWithIt) {
    Canvas* canvas = MakeCanvas();
    RectTransform* child = MakeRect("Stretched", canvas->transform(), {0, 0});
    // Anchors at opposite corners make the child follow its parent's size, and the size delta of
    // -20 is added to it. At 640 x 480 this gives 620 x 460.
    child->Set({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -20});
    Step();
    EXPECT_NEAR(canvas->transform()->position().x, screenWidth / 2.0f, 1e-3f);
    EXPECT_NEAR(child->rect().width, screenWidth - 20.0f, 1e-3f);
    Screen::SetSize(640, 480);
    Step();
    EXPECT_NEAR(child->rect().width, 620.0f, 1e-3f);
    EXPECT_NEAR(child->rect().height, 460.0f, 1e-3f);
    // The canvas centre moves with the screen: half of the new height of 480 is 240.
    EXPECT_NEAR(canvas->transform()->position().y, 240.0f, 1e-3f);
}

TEST_F(CanvasRoots, CameraCanvasStandsAtThePlaneDistanceAndFillsTheView) {
    GameObject* cameraObject = GameObject::Create("UI Camera");
    Camera* camera = cameraObject->AddComponent<Camera>();
    camera->SetOrthographic(true);
    // The orthographic size is half the view height, so 5 means 10 world units from bottom to top.
    camera->SetOrthographicSize(5);
    Canvas* canvas = MakeCanvas();
    canvas->SetRenderMode(RenderMode::ScreenSpaceCamera);
    canvas->SetWorldCamera(camera);
    canvas->SetPlaneDistance(3);
    Step();
    // The camera is never moved from where it was created, so the canvas's world z is the plane
    // distance itself.
    EXPECT_NEAR(canvas->transform()->position().z, 3.0f, 1e-4f);
    // 100 pixels of screen height are the camera's 10 units of view height.
    EXPECT_NEAR(canvas->transform()->lossyScale().y * canvas->rectTransform()->rect().height, 10.0f, 1e-3f);
    EXPECT_EQ(canvas->eventCamera(), camera);
    // Without its camera a camera canvas acts as an overlay.
    canvas->SetWorldCamera(nullptr);
    // The fallback is read without a Step(), straight after the camera is cleared. The check is on
    // the effective mode; the test never sets the render mode back.
    EXPECT_EQ(canvas->effectiveRenderMode(), RenderMode::ScreenSpaceOverlay);
    EXPECT_EQ(canvas->eventCamera(), nullptr);
}

TEST_F(CanvasRoots, NestedCanvasUsesItsRootsScaleAndSortsOnItsOwnOnlyWithOverrideSorting) {
    Canvas* root = MakeCanvas();
    root->SetScaleFactor(3.0f);
    RectTransform* nestedRect = MakeRect("Nested", root->transform(), {10, 10});
    Canvas* nested = nestedRect->gameObject()->AddComponent<Canvas>();
    EXPECT_FALSE(nested->isRootCanvas());
    EXPECT_EQ(nested->rootCanvas(), root);
    // The root's factor was set directly, without a scaler, and the nested canvas reports it
    // although none was set on the nested canvas itself.
    EXPECT_FLOAT_EQ(nested->scaleFactor(), 3.0f);
    EXPECT_EQ(nested->sortingCanvas(), root);
    nested->SetOverrideSorting(true);
    EXPECT_EQ(nested->sortingCanvas(), nested);
}

} // namespace
} // namespace Engine::Testing
