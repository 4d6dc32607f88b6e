// The UI camera, the safe-area insets of each mode on phone-shaped screens, and the canvas factory.
#include "framework/ui/CanvasUtility.h"

#include "engine/core/EngineTestWorld.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/device/Device.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/RectTransform.h"
#include "framework/kernel/LogCapture.h"
#include "framework/kernel/config/Config.h"
#include "framework/kernel/json/Json.h"
#include "framework/kernel/services/CoreSeam.h"
#include "framework/ui/UIConfigNode.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

namespace Vantrel::UI {
namespace {

using ::Engine::Rect;
using ::Engine::Vector2;

// Floats near 2400 are about 0.00024 apart, so this allows a few rounding steps while still
// catching a wrong inset.
constexpr float Tolerance = 1e-3f;

// Screen, device and configuration are process-wide state. Screen and device are reset on both
// sides of a test, so neither an earlier test nor a later one sees a simulated phone.
class CanvasUtilityTest : public ::testing::Test {
protected:
    void SetUp() override {
        ::Engine::Screen::ResetToDefaults();
        ::Engine::Device::Reset();
    }
    void TearDown() override {
        // Drops the configuration installed by UseConfig, so the next test does not look up
        // canvases in it.
        CoreSeam::SetConfig(nullptr);
        ::Engine::Device::Reset();
        ::Engine::Screen::ResetToDefaults();
    }
    // Installs a configuration for the code that looks canvases up by name. The parsed tree is
    // dereferenced without a check, so the text passed in has to be valid JSON.
    static void UseConfig(std::string_view json) {
        auto tree = ::Vantrel::Serialization::Json::Json::GetPropertyTreeFromJson(json);
        CoreSeam::SetConfig(std::make_shared<Config::Config>(*tree));
    }
};

// Insets are (top, bottom, left, right); the reference is the scaler's, padding included.
struct SafeAreaCase {
    // Becomes the test's name through the generator at the end of the suite, so it has to be
    // unique and made of letters, digits or underscores.
    std::string name;
    int screenWidth, screenHeight;
    float referenceWidth, referenceHeight;
    SafeAreaMode mode;
    // Given as x, y, width and height in pixels, with y counted from the bottom. On a 2400 by 1080
    // screen, {100, 50, 2200, 1030} leaves 100 on the left, 50 at the bottom, 2400 - 100 - 2200 =
    // 100 on the right and 1080 - 50 - 1030 = 0 at the top. Left unset, the screen keeps its
    // default area.
    std::optional<Rect> safeArea;
    bool ignoreSafeArea = false;
    // Upper bound for a single inset, where 0 means no bound: the same portrait screen gives
    // insets of 240 with 0 and of 100 with 100.
    int maximumOffset = 0;
    // Empty leaves the device as the fixture reset it.
    std::string deviceModel;
    // From here on the members are expected results. They default to the answer for a screen that
    // needs no inset, so a case names just what differs.
    float top = 0, bottom = 0, left = 0, right = 0;
    // Expected reference plus padding. It need not shrink with the insets: the capped portrait
    // case still expects a height of 2400 with insets of 100. In the safe-area modes it is the
    // usable span instead, such as 2400 - 100 - 100 = 2200.
    float scaledWidth = 0, scaledHeight = 0;
    // Not simply true whenever an inset exists: the listed phone gets 134 at the bottom and still
    // expects false.
    bool shrank = false;
    // 1 matches the canvas by height and 0 by width. Of the cases below, the portrait one in
    // hybrid mode with a usable safe area is the one that expects 0.
    float match = 1.0f;
};

// Keeps failure output to the case name instead of a byte dump of the structure.
void PrintTo(const SafeAreaCase& c, std::ostream* out) {
    *out << c.name;
}

// Combines the resetting fixture with GoogleTest's parameter access, so every case starts from a
// default screen and device.
class SafeAreaModes : public CanvasUtilityTest, public ::testing::WithParamInterface<SafeAreaCase> {};

// Simulates the screen, runs the calculation once and compares all of its outputs, so one body
// serves every mode.
TEST_P(SafeAreaModes, InsetsAndReferenceFollowTheScreen) {
    const SafeAreaCase& c = GetParam();
    ::Engine::Screen::SetSize(c.screenWidth, c.screenHeight);
    if (c.safeArea) ::Engine::Screen::SetSafeArea(*c.safeArea);
    // Set before the calculation, which answers differently for listed models: iPhone10,3 gets a
    // bottom inset of 134 where Pixel 7 gets none on the same screen.
    if (!c.deviceModel.empty()) ::Engine::Device::SetDeviceModel(c.deviceModel);
    UIConfigNode node;
    node.safeAreaMode = c.mode;
    node.maximumCanvasSafeAreaOffset = c.maximumOffset;
    CanvasConfiguration canvas;
    canvas.referenceResolutionWidth = c.referenceWidth;
    canvas.referenceResolutionHeight = c.referenceHeight;
    canvas.ignoreSafeArea = c.ignoreSafeArea;

    Vector2 scaler, horizontal, vertical, reference;
    // No case expects -1, so a calculation that leaves match unwritten fails the last check.
    float match = -1.0f;
    const bool shrank =
        CanvasUtility::CalculateSafeArea(canvas, node, scaler, horizontal, vertical, reference, match);

    EXPECT_EQ(shrank, c.shrank);
    // The vertical pair holds top then bottom and the horizontal pair left then right. Swapping
    // the two halves would go unnoticed in the symmetrical cases; the bottom-only ones, 134 and
    // 50, catch it for the vertical pair.
    EXPECT_NEAR(vertical.x, c.top, Tolerance);
    EXPECT_NEAR(vertical.y, c.bottom, Tolerance);
    EXPECT_NEAR(horizontal.x, c.left, Tolerance);
    EXPECT_NEAR(horizontal.y, c.right, Tolerance);
    // The padding is what has to be added to the reference to reach the size given to the scaler.
    // For 1080 by 1920 on a 1080 by 2400 screen that is 0 by 480, giving 1080 by 2400.
    const Vector2 scaled = reference + scaler;
    // The empty and inverted spans would show up here if they reached a division: a safe area with
    // y 1080 and height 1080 leaves 0, and one with x 1200 and width 1080 leaves -120.
    EXPECT_TRUE(std::isfinite(scaled.x) && std::isfinite(scaled.y));
    EXPECT_NEAR(scaled.x, c.scaledWidth, Tolerance);
    EXPECT_NEAR(scaled.y, c.scaledHeight, Tolerance);
    EXPECT_NEAR(match, c.match, Tolerance);
}

// The prefix is left empty, so test names start with the suite. Worked through for the first case:
// the screen is 2400 / 1080 times as tall as wide, which at a reference width of 1080 means a
// height of 2400. That is 480 more than 1920, split into 240 at the top and 240 at the bottom. The
// landscape case is the same sum turned on its side. A new case needs designators in the order of
// the members, as C++ requires.
INSTANTIATE_TEST_SUITE_P(
    , SafeAreaModes,
    ::testing::Values(
        // A screen longer than the reference gets the extra length split between both ends.
        SafeAreaCase{.name = "PortraitLongerThanReference",
                     .screenWidth = 1080,
                     .screenHeight = 2400,
                     .referenceWidth = 1080,
                     .referenceHeight = 1920,
                     .mode = SafeAreaMode::CanvasConfiguration,
                     .top = 240,
                     .bottom = 240,
                     .scaledWidth = 1080,
                     .scaledHeight = 2400,
                     .shrank = true},
        SafeAreaCase{.name = "PortraitCappedInsets",
                     .screenWidth = 1080,
                     .screenHeight = 2400,
                     .referenceWidth = 1080,
                     .referenceHeight = 1920,
                     .mode = SafeAreaMode::CanvasConfiguration,
                     .maximumOffset = 100,
                     .top = 100,
                     .bottom = 100,
                     .scaledWidth = 1080,
                     .scaledHeight = 2400,
                     .shrank = true},
        SafeAreaCase{.name = "LandscapeWiderThanReference",
                     .screenWidth = 2400,
                     .screenHeight = 1080,
                     .referenceWidth = 1920,
                     .referenceHeight = 1080,
                     .mode = SafeAreaMode::CanvasConfiguration,
                     .left = 240,
                     .right = 240,
                     .scaledWidth = 2400,
                     .scaledHeight = 1080,
                     .shrank = true},
        SafeAreaCase{.name = "ReferenceAspect",
                     .screenWidth = 1920,
                     .screenHeight = 1080,
                     .referenceWidth = 1920,
                     .referenceHeight = 1080,
                     .mode = SafeAreaMode::CanvasConfiguration,
                     .scaledWidth = 1920,
                     .scaledHeight = 1080},
        SafeAreaCase{.name = "IgnoredSafeArea",
                     .screenWidth = 1080,
                     .screenHeight = 2400,
                     .referenceWidth = 1080,
                     .referenceHeight = 1920,
                     .mode = SafeAreaMode::CanvasConfiguration,
                     .ignoreSafeArea = true,
                     .scaledWidth = 1080,
                     .scaledHeight = 1920},
        SafeAreaCase{.name = "Disabled",
                     .screenWidth = 2400,
                     .screenHeight = 1080,
                     .referenceWidth = 1920,
                     .referenceHeight = 1080,
                     .mode = SafeAreaMode::Disabled,
                     .scaledWidth = 1920,
                     .scaledHeight = 1080},
        // Listed phones keep their home indicator clear of a landscape layout.
        SafeAreaCase{.name = "ListedDeviceBottomOffset",
                     .screenWidth = 1920,
                     .screenHeight = 1080,
                     .referenceWidth = 1920,
                     .referenceHeight = 1080,
                     .mode = SafeAreaMode::CanvasConfiguration,
                     .deviceModel = "iPhone10,3",
                     .bottom = 134,
                     .scaledWidth = 1920,
                     .scaledHeight = 1214},
        SafeAreaCase{.name = "UnlistedDevice",
                     .screenWidth = 1920,
                     .screenHeight = 1080,
                     .referenceWidth = 1920,
                     .referenceHeight = 1080,
                     .mode = SafeAreaMode::CanvasConfiguration,
                     .deviceModel = "Pixel 7",
                     .scaledWidth = 1920,
                     .scaledHeight = 1080},
        SafeAreaCase{.name = "ScreenSafeAreaWithCutOuts",
                     .screenWidth = 2400,
                     .screenHeight = 1080,
                     .referenceWidth = 1920,
                     .referenceHeight = 1080,
                     .mode = SafeAreaMode::ScreenSafeArea,
                     .safeArea = Rect{100, 50, 2200, 1030},
                     .bottom = 50,
                     .left = 100,
                     .right = 100,
                     .scaledWidth = 2200,
                     .scaledHeight = 1030,
                     .shrank = true},
        SafeAreaCase{.name = "ScreenSafeAreaWholeScreen",
                     .screenWidth = 2400,
                     .screenHeight = 1080,
                     .referenceWidth = 1920,
                     .referenceHeight = 1080,
                     .mode = SafeAreaMode::ScreenSafeArea,
                     .scaledWidth = 2400,
                     .scaledHeight = 1080},
        SafeAreaCase{.name = "ScreenSafeAreaEmpty",
                     .screenWidth = 2400,
                     .screenHeight = 1080,
                     .referenceWidth = 1920,
                     .referenceHeight = 1080,
                     .mode = SafeAreaMode::ScreenSafeArea,
                     .safeArea = Rect{0, 0, 0, 0},
                     .scaledWidth = 2400,
                     .scaledHeight = 1080},
        SafeAreaCase{.name = "HybridLandscapeNotch",
                     .screenWidth = 2400,
                     .screenHeight = 1080,
                     .referenceWidth = 1920,
                     .referenceHeight = 1080,
                     .mode = SafeAreaMode::Hybrid,
                     .safeArea = Rect{100, 0, 2200, 1080},
                     .left = 100,
                     .right = 100,
                     .scaledWidth = 2200,
                     .scaledHeight = 1080,
                     .shrank = true},
        SafeAreaCase{.name = "HybridPortraitIndicator",
                     .screenWidth = 1080,
                     .screenHeight = 2400,
                     .referenceWidth = 1080,
                     .referenceHeight = 1920,
                     .mode = SafeAreaMode::Hybrid,
                     .safeArea = Rect{0, 100, 1080, 2200},
                     .top = 100,
                     .bottom = 100,
                     .scaledWidth = 1080,
                     .scaledHeight = 2200,
                     .shrank = true,
                     .match = 0},
        // Safe areas whose origin reaches past their size give no span to fit: the screen is used.
        SafeAreaCase{.name = "HybridEmptySpan",
                     .screenWidth = 2400,
                     .screenHeight = 1080,
                     .referenceWidth = 1920,
                     .referenceHeight = 1080,
                     .mode = SafeAreaMode::Hybrid,
                     .safeArea = Rect{0, 1080, 2400, 1080},
                     .scaledWidth = 2400,
                     .scaledHeight = 1080},
        SafeAreaCase{.name = "HybridInvertedSpan",
                     .screenWidth = 1080,
                     .screenHeight = 2400,
                     .referenceWidth = 1080,
                     .referenceHeight = 1920,
                     .mode = SafeAreaMode::Hybrid,
                     .safeArea = Rect{1200, 0, 1080, 2400},
                     .scaledWidth = 1080,
                     .scaledHeight = 2400}),
    [](const ::testing::TestParamInfo<SafeAreaCase>& param) { return param.param.name; });

TEST_F(CanvasUtilityTest, AnEmptyReferenceOrScreenGivesNoInsetsAndNoDivision) {
    UIConfigNode node;
    CanvasConfiguration canvas;
    // Both sides are zero, so any aspect ratio taken from the reference would divide by zero.
    canvas.referenceResolutionWidth = 0;
    canvas.referenceResolutionHeight = 0;
    ::Engine::Screen::SetSize(1080, 2400);
    // This overload returns the results as one structure instead of filling references.
    CanvasUtility::SafeAreaInsets result = CanvasUtility::CalculateSafeArea(canvas, node);
    EXPECT_FALSE(result.shrankToSafeArea);
    EXPECT_TRUE(std::isfinite(result.scalerPadding.x) && std::isfinite(result.scalerPadding.y));
    EXPECT_FLOAT_EQ(result.verticalPadding.x, 0.0f);
    // Run again in hybrid mode with the same empty reference, since that mode fits the reference
    // in its own way, as the differing match value in the cases above shows.
    node.safeAreaMode = SafeAreaMode::Hybrid;
    result = CanvasUtility::CalculateSafeArea(canvas, node);
    EXPECT_TRUE(std::isfinite(result.referenceResolution.x) && std::isfinite(result.referenceResolution.y));
}

TEST_F(CanvasUtilityTest, ACanvasIsFoundByNameAndAnUnknownNameFallsBackToMain) {
    // Main is given by name alone and so keeps its default reference size, while tall has a
    // portrait one. The two therefore give different insets on the same screen, which the fallback
    // check relies on.
    UseConfig(R"({"UI":{"mainCanvas":{"name":"main"},"alternativeCanvases":[
        {"name":"tall","referenceResolutionWidth":1080,"referenceResolutionHeight":1920}]}})");
    ::Engine::Screen::SetSize(1080, 2400);
    Vector2 scaler, horizontal, vertical;
    CanvasUtility::CalculateSafeArea("tall", scaler, horizontal, vertical);
    // The height of 2400 exceeds the reference by 480: 240 for each end, and the full 480 as
    // scaler padding.
    EXPECT_NEAR(vertical.x, 240.0f, Tolerance);
    EXPECT_NEAR(scaler.y, 480.0f, Tolerance);

    Vector2 mainScaler, mainHorizontal, mainVertical;
    // An empty name selects main and supplies the values the fallback is compared with.
    CanvasUtility::CalculateSafeArea("", mainScaler, mainHorizontal, mainVertical);
    Vantrel::Testing::LogCapture log;
    // Writes into the same vectors that still hold the results for tall. Had the unknown name left
    // them untouched, the top inset would stay at 240 and differ from main's.
    CanvasUtility::CalculateSafeArea("nowhere", scaler, horizontal, vertical);
    EXPECT_TRUE(log.Contains("The canvas nowhere is not defined in config. Using main canvas."));
    EXPECT_NEAR(vertical.x, mainVertical.x, Tolerance);
    EXPECT_NEAR(scaler.y, mainScaler.y, Tolerance);
    EXPECT_GT(mainVertical.x, 240.0f); // the landscape main reference stretched over a portrait screen
}

// Adds a world for the tests that create objects. It is set up after the screen reset and taken
// down before the next one, the reverse of the order of creation.
class CanvasFactory : public CanvasUtilityTest {
protected:
    void SetUp() override {
        CanvasUtilityTest::SetUp();
        // The world comes before the root object, which is created in it.
        world = std::make_unique<::Engine::Testing::TestWorld>();
        root = ::Engine::GameObject::Create("Core UI");
    }
    void TearDown() override {
        world.reset();
        CanvasUtilityTest::TearDown();
    }
    std::unique_ptr<::Engine::Testing::TestWorld> world;
    ::Engine::GameObject* root = nullptr;
};

TEST_F(CanvasFactory, TheUiCameraDrawsOnlyTheUiLayerOverTheScene) {
    UIConfigNode node;
    // Layer and depth are set to distinctive numbers, so the checks below show that they come from
    // the node.
    node.uiLayer = 7;
    node.cameraDepth = 12;
    ::Engine::Camera* camera = CanvasUtility::CreateUiCamera(node, root->transform());
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(camera->gameObject()->name(), "Camera");
    EXPECT_EQ(camera->transform()->parent(), root->transform());
    EXPECT_EQ(camera->gameObject()->layer(), 7);
    EXPECT_TRUE(camera->orthographic());
    EXPECT_FLOAT_EQ(camera->orthographicSize(), 5.0f);
    // A negative near plane is valid for an orthographic camera. With 10 as the far plane, UI at
    // the camera's own depth lies in the middle of the visible range.
    EXPECT_FLOAT_EQ(camera->nearClipPlane(), -10.0f);
    EXPECT_FLOAT_EQ(camera->farClipPlane(), 10.0f);
    // Clears depth but not colour, so what was drawn earlier stays visible behind the UI.
    EXPECT_EQ(camera->clearFlags(), ::Engine::CameraClearFlags::Depth);
    EXPECT_FLOAT_EQ(camera->depth(), 12.0f);
    // The mask has one bit per layer, so layer 7 alone is 1 << 7 = 128.
    EXPECT_EQ(camera->cullingMask(), 1 << 7);
    EXPECT_FALSE(camera->allowMSAA());
    EXPECT_FALSE(CanvasUtility::IsStackingPipeline());

    Vantrel::Testing::LogCapture log;
    // A null main camera is reported in the log and the call returns normally.
    CanvasUtility::AddCameraToStack(nullptr, camera);
    EXPECT_TRUE(log.Contains("Can't add ui camera to stack because main camera is null!"));
}

TEST_F(CanvasFactory, ACanvasIsScaledToTheScreenWithItsWindowsRootInsetBySafeArea) {
    ::Engine::Screen::SetSize(2400, 1080);
    UIConfigNode node;
    ::Engine::Camera* camera = CanvasUtility::CreateUiCamera(node, root->transform());
    ::Engine::Canvas* canvas = nullptr;
    ::Engine::RectTransform* windowsRoot = nullptr;
    bool shrank = false;
    // Canvas, windows root and shrink flag come back through the last three arguments, which is
    // why they start out as null and false.
    CanvasUtility::CreateCanvasFromConfig(root, camera, node.mainCanvas, node, canvas, windowsRoot, shrank);

    // Both pointers are dereferenced below, so the test stops here if either is missing.
    ASSERT_NE(canvas, nullptr);
    ASSERT_NE(windowsRoot, nullptr);
    EXPECT_TRUE(shrank);
    EXPECT_EQ(canvas->gameObject()->name(), "Canvas main");
    EXPECT_EQ(canvas->transform()->parent(), root->transform());
    EXPECT_EQ(canvas->gameObject()->layer(), node.uiLayer);
    EXPECT_EQ(canvas->renderMode(), ::Engine::RenderMode::ScreenSpaceCamera);
    EXPECT_EQ(canvas->worldCamera(), camera);
    auto* scaler = canvas->gameObject()->GetComponent<::Engine::CanvasScaler>();
    ASSERT_NE(scaler, nullptr);
    EXPECT_EQ(scaler->uiScaleMode(), ::Engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
    // The scaler gets the widened size, 1920 + 480 = 2400, and not the configured reference.
    EXPECT_NEAR(scaler->referenceResolution().x, 2400.0f, Tolerance);
    EXPECT_NEAR(scaler->referenceResolution().y, 1080.0f, Tolerance);
    EXPECT_FLOAT_EQ(scaler->matchWidthOrHeight(), 1.0f);
    EXPECT_NE(canvas->gameObject()->GetComponent<::Engine::GraphicRaycaster>(), nullptr);

    EXPECT_EQ(windowsRoot->gameObject()->name(), "SafeArea");
    EXPECT_EQ(windowsRoot->transform()->parent(), canvas->transform());
    // Anchored to the parent's corners, the root stretches with the canvas, and its offsets act as
    // plain insets.
    EXPECT_EQ(windowsRoot->anchorMin(), (Vector2{0, 0}));
    EXPECT_EQ(windowsRoot->anchorMax(), (Vector2{1, 1}));
    EXPECT_NEAR(windowsRoot->offsetMin().x, 240.0f, Tolerance);
    EXPECT_NEAR(windowsRoot->offsetMin().y, 0.0f, Tolerance);
    // Measured from the upper right corner, so an inset on the right is negative. The windows keep
    // 2400 - 240 - 240 = 1920, the reference width.
    EXPECT_NEAR(windowsRoot->offsetMax().x, -240.0f, Tolerance);
    EXPECT_NEAR(windowsRoot->offsetMax().y, 0.0f, Tolerance);
}

TEST_F(CanvasFactory, ACanvasWithoutPointerInputHasNoRaycasterAndAPortraitRootIsInsetTopAndBottom) {
    ::Engine::Screen::SetSize(1080, 2400);
    UIConfigNode node;
    CanvasConfiguration tall;
    tall.name = "tall";
    tall.referenceResolutionWidth = 1080;
    tall.referenceResolutionHeight = 1920;
    tall.graphicRaycaster = false;
    // An overlay canvas is drawn straight to the screen and uses no camera, so null can be passed
    // for it below.
    tall.renderMode = ::Engine::RenderMode::ScreenSpaceOverlay;
    ::Engine::Canvas* canvas = nullptr;
    ::Engine::RectTransform* windowsRoot = nullptr;
    bool shrank = false;
    CanvasUtility::CreateCanvasFromConfig(root, nullptr, tall, node, canvas, windowsRoot, shrank);
    EXPECT_EQ(canvas->gameObject()->name(), "Canvas tall");
    EXPECT_EQ(canvas->gameObject()->GetComponent<::Engine::GraphicRaycaster>(), nullptr);
    // The lower offset carries the bottom inset and the upper one the negated top inset, leaving
    // 2400 - 240 - 240 = 1920 in height. The width already matches the reference, so the sides
    // stay at 0.
    EXPECT_NEAR(windowsRoot->offsetMin().y, 240.0f, Tolerance);  // bottom
    EXPECT_NEAR(windowsRoot->offsetMax().y, -240.0f, Tolerance); // top
    EXPECT_NEAR(windowsRoot->offsetMin().x, 0.0f, Tolerance);
}

} // namespace
} // namespace Vantrel::UI
