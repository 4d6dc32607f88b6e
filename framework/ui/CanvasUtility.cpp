/*
 * Builds the UI camera and turns a canvas configuration into engine objects: a canvas, its scaler
 * and a child rect that holds the windows. One calculation feeds all of this: it starts from the
 * configured reference resolution and match value, picks a strategy by safe area mode, and lets
 * that strategy overwrite what it needs. The overload that takes an id loads the configuration
 * first and then uses the same calculation. Results are not cached, so they describe the screen at
 * the moment of the call.
 */
#include "framework/ui/CanvasUtility.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/device/Device.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/RectTransform.h"
#include "framework/kernel/config/Config.h"
#include "framework/kernel/logger/Log.h"
#include "framework/kernel/services/CoreSeam.h"
#include "framework/ui/UIConfigNode.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace Vantrel::UI {

using ::Engine::Vector2;

namespace {

// One bit per layer in the 32-bit culling mask.
constexpr int LayerCount = 32;

// One reading of the screen in pixels, passed to the strategies so that they all work from the
// same numbers.
struct ScreenShape {
    float width = 0.0f;
    float height = 0.0f;
    bool portrait = false;
    float aspect = 1.0f; // shorter side over longer side
};

// Width and height must be at least 1, since both ratios divide by them; CalculateSafeArea returns
// early otherwise. A 1080 x 2400 screen gives portrait true and aspect 1080 / 2400 = 0.45. A
// square screen counts as landscape with aspect 1.
ScreenShape CurrentScreen() {
    ScreenShape shape;
    shape.width = static_cast<float>(::Engine::Screen::width());
    shape.height = static_cast<float>(::Engine::Screen::height());
    shape.portrait = shape.height / shape.width > 1.0f;
    shape.aspect = std::min(shape.width, shape.height) / std::max(shape.width, shape.height);
    return shape;
}

// The device's safe area with a size below one pixel replaced by the screen's.
::Engine::Rect UsableSafeArea(const ScreenShape& screen) {
    ::Engine::Rect area = ::Engine::Screen::safeArea();
    // A negative size is taken by its magnitude. Width and height are then replaced independently,
    // while the origin stays as reported.
    area.width = std::abs(area.width);
    area.height = std::abs(area.height);
    if (area.width < 1.0f) area.width = screen.width;
    if (area.height < 1.0f) area.height = screen.height;
    return area;
}

// A maximum below 1 means no cap: an inset of 120 becomes 80 with a maximum of 80 but stays 120
// with a maximum of 0.
float CapInset(float inset, int maximum) {
    return maximum >= 1 ? std::min(inset, static_cast<float>(maximum)) : inset;
}

// Takes the safe area's own size as the reference resolution and the cut-off pixels as insets. On
// a 1080 x 2400 screen with a safe area at y 60 and height 2220, the top inset is 2400 - 60 - 2220
// = 120 and the bottom inset is 60.
void ScreenSafeAreaMode(const ScreenShape& screen, CanvasUtility::SafeAreaInsets& result) {
    const ::Engine::Rect area = UsableSafeArea(screen);
    result.referenceResolution = {area.width, area.height};
    // Only the longer axis decides. If it is not shortened, the insets stay zero, but the
    // reference resolution set above is kept.
    const bool shorter = screen.portrait ? area.height < screen.height : area.width < screen.width;
    if (!shorter) return;
    result.verticalPadding = {screen.height - area.y - area.height, area.y};
    result.horizontalPadding = {area.x, screen.width - area.x - area.width};
    result.shrankToSafeArea = true;
}

// Scales screen pixels into reference units with one factor, so the insets on both axes stay in
// proportion. With a reference width of 540 on a 1080 x 2400 screen and a safe area at (0, 60) of
// 1080 x 2220, the scale is 540 / 1080 = 0.5, the top inset 1200 - 30 - 1110 = 60 and the bottom
// inset 30.
void HybridMode(const CanvasConfiguration& canvas, const ScreenShape& screen,
                CanvasUtility::SafeAreaInsets& result) {
    const ::Engine::Rect area = UsableSafeArea(screen);
    // The span of the safe area the reference is fitted to; an empty or inverted span (an origin
    // beyond the size) falls back to the whole screen so the scale stays finite and positive.
    float scale = 1.0f;
    // Landscape screens and portrait screens above the elongated limit are fitted by height; the
    // remaining portrait screens are fitted by width.
    if (!screen.portrait || screen.aspect > CanvasUtility::ElongatedAspect) {
        const float span = area.height - area.y;
        scale = canvas.referenceResolutionHeight / (span >= 1.0f ? span : screen.height);
    } else {
        const float span = area.width - area.x;
        scale = canvas.referenceResolutionWidth / (span >= 1.0f ? span : screen.width);
    }
    result.referenceResolution = {scale * area.width, scale * area.height};
    const bool shorter = screen.portrait ? scale * screen.height > scale * area.height
                                         : scale * screen.width > scale * area.width;
    if (!shorter) return;
    result.verticalPadding = {scale * screen.height - scale * area.y - scale * area.height, scale * area.y};
    result.horizontalPadding = {scale * area.x, scale * screen.width - scale * area.x - scale * area.width};
    // The match value makes the scaler follow the shorter side: 0 for portrait, 1 for elongated
    // landscape. A landscape screen at or above the limit keeps the configured value.
    if (screen.portrait)
        result.matchWidthOrHeight = 0.0f;
    else if (screen.aspect < CanvasUtility::ElongatedAspect)
        result.matchWidthOrHeight = 1.0f;
    result.shrankToSafeArea = true;
}

// Finds how much longer the screen is than the reference layout and splits that extra length
// between the two ends. A reference of 1080 x 1920 has aspect 0.5625; a 1080 x 2400 screen has
// 0.45, so the difference is 0.1125. If that exceeds the threshold, the extra is 1080 / 0.45 -
// 1920 = 480, and a share of 0.25 gives 120 at the top and 360 at the bottom.
void ConfigurationMode(const CanvasConfiguration& canvas, const UIConfigNode& node, const ScreenShape& screen,
                       CanvasUtility::SafeAreaInsets& result) {
    const float referenceWidth = canvas.referenceResolutionWidth;
    const float referenceHeight = canvas.referenceResolutionHeight;
    const float longer = std::max(referenceWidth, referenceHeight);
    // Guards the division below: a reference with no positive side has no aspect to compare.
    if (longer > 0.0f) {
        const float referenceAspect = std::min(referenceWidth, referenceHeight) / longer;
        const float share = node.safeAreaProportions;
        const int maximum = node.maximumCanvasSafeAreaOffset;
        const bool followShorter =
            node.matchShorterDimensionForSafeArea && screen.aspect < CanvasUtility::ElongatedAspect;
        if (referenceAspect - screen.aspect > node.safeAreaTriggerThreshold) {
            if (screen.portrait) {
                const float extra = referenceWidth / screen.aspect - referenceHeight;
                // Each end is capped separately, and what the cap cuts off does not move to the
                // other end. The scaler padding below still takes the full, uncapped extra.
                result.verticalPadding = {CapInset(extra * share, maximum),
                                          CapInset(extra * (1.0f - share), maximum)};
                result.scalerPadding = {0.0f, extra};
                if (followShorter) result.matchWidthOrHeight = 0.0f;
            } else {
                const float extra = referenceHeight / screen.aspect - referenceWidth;
                result.horizontalPadding = {CapInset(extra * share, maximum),
                                            CapInset(extra * (1.0f - share), maximum)};
                result.scalerPadding = {extra, 0.0f};
                if (followShorter) result.matchWidthOrHeight = 1.0f;
            }
            result.shrankToSafeArea = true;
        }
    }
    // Chosen by the reference layout's orientation, not the screen's, and independent of the
    // threshold test above. For a listed device model the offset replaces the bottom inset but is
    // added to the scaler padding, and shrankToSafeArea keeps its value.
    if (referenceWidth > referenceHeight) {
        const auto& devices = node.safeAreaHorizontalBottomOffsetDevices;
        if (std::find(devices.begin(), devices.end(), ::Engine::Device::deviceModel()) != devices.end()) {
            result.verticalPadding.y = node.safeAreaHorizontalBottomOffset;
            result.scalerPadding.y += node.safeAreaHorizontalBottomOffset;
        }
    }
}

// The result refers into node, so node must outlive it. If several alternative canvases share a
// name, the first one wins.
const CanvasConfiguration& FindCanvas(const UIConfigNode& node, std::string_view canvasId) {
    if (canvasId.empty() || canvasId == UIConfigNode::MainCanvasName) return node.mainCanvas;
    for (const CanvasConfiguration& canvas : node.alternativeCanvases)
        if (canvas.name == canvasId) return canvas;
    Log::Warning("The canvas " + std::string(canvasId) + " is not defined in config. Using main canvas.");
    return node.mainCanvas;
}

} // namespace

::Engine::Camera* CanvasUtility::CreateUiCamera(const UIConfigNode& configNode, ::Engine::Transform* parent) {
    auto* cameraObject = ::Engine::GameObject::Create("Camera");
    if (parent) cameraObject->transform()->SetParent(parent, false);
    cameraObject->SetLayer(configNode.uiLayer);
    auto* camera = cameraObject->AddComponent<::Engine::Camera>();
    camera->SetOrthographic(true);
    camera->SetOrthographicSize(5.0f);
    camera->SetFarClipPlane(10.0f);
    camera->SetNearClipPlane(-10.0f);
    // Drawn by depth after the scene's cameras: keeps their image and only starts a fresh depth buffer.
    camera->SetClearFlags(::Engine::CameraClearFlags::Depth);
    camera->SetDepth(static_cast<float>(configNode.cameraDepth));
    const int layer = configNode.uiLayer;
    // Shifting by a negative amount or by 32 and more is undefined, so a layer outside 0 to 31
    // gives an empty mask. Layer 5 gives 1 << 5 = 32.
    camera->SetCullingMask(layer >= 0 && layer < LayerCount ? static_cast<int>(1u << layer) : 0);
    camera->SetAllowMSAA(configNode.enableCameraMsaa);
    return camera;
}

// The only effect is a log line; neither camera is changed.
void CanvasUtility::AddCameraToStack(::Engine::Camera* baseCamera, ::Engine::Camera* stackedCamera) {
    if (!baseCamera) {
        Log::Warning("Can't add ui camera to stack because main camera is null!");
        return;
    }
    // Cameras here draw one after another by depth: there is no stack to append to, and the stacked
    // camera already draws over the base camera when its depth is higher.
    if (stackedCamera && !IsStackingPipeline())
        Log::Warning(
            "[ui] The renderer has no camera stack; the ui camera draws over the main camera by its depth.");
}

CanvasUtility::SafeAreaInsets CanvasUtility::CalculateSafeArea(const CanvasConfiguration& canvasConfiguration,
                                                               const UIConfigNode& uiConfigNode) {
    SafeAreaInsets result;
    // Set before the early return, so callers get the configured resolution and match value even
    // without a usable screen.
    result.matchWidthOrHeight = canvasConfiguration.matchWidthOrHeight;
    result.referenceResolution = {canvasConfiguration.referenceResolutionWidth,
                                  canvasConfiguration.referenceResolutionHeight};
    // Without a screen of at least a pixel each way there is no shape to fit.
    if (::Engine::Screen::width() < 1 || ::Engine::Screen::height() < 1) return result;
    const ScreenShape screen = CurrentScreen();
    // A canvas that ignores the safe area overrides the mode of the whole configuration.
    const SafeAreaMode mode =
        canvasConfiguration.ignoreSafeArea ? SafeAreaMode::Disabled : uiConfigNode.safeAreaMode;
    switch (mode) {
    case SafeAreaMode::ScreenSafeArea:
        ScreenSafeAreaMode(screen, result);
        break;
    case SafeAreaMode::Hybrid:
        HybridMode(canvasConfiguration, screen, result);
        break;
    case SafeAreaMode::Disabled:
        break;
    // Shares its branch with default, so a mode value outside the enumerators is handled the same
    // way.
    case SafeAreaMode::CanvasConfiguration:
    default:
        ConfigurationMode(canvasConfiguration, uiConfigNode, screen, result);
        break;
    }
    return result;
}

bool CanvasUtility::CalculateSafeArea(const CanvasConfiguration& canvasConfiguration,
                                      const UIConfigNode& uiConfigNode, Vector2& scalerPadding,
                                      Vector2& horizontalPadding, Vector2& verticalPadding,
                                      Vector2& referenceResolution, float& matchWidthOrHeight) {
    const SafeAreaInsets result = CalculateSafeArea(canvasConfiguration, uiConfigNode);
    scalerPadding = result.scalerPadding;
    horizontalPadding = result.horizontalPadding;
    verticalPadding = result.verticalPadding;
    referenceResolution = result.referenceResolution;
    matchWidthOrHeight = result.matchWidthOrHeight;
    return result.shrankToSafeArea;
}

void CanvasUtility::CalculateSafeArea(std::string_view canvasId, Vector2& scalerPadding,
                                      Vector2& horizontalPadding, Vector2& verticalPadding) {
    std::shared_ptr<UIConfigNode> node =
        CoreSeam::GetConfig().GetDeserializedPropertyTree<UIConfigNode>(UIConfigNode::ConfigKey);
    // A default-constructed configuration stands in when none could be loaded, so the lookup below
    // has a node to read.
    if (!node) node = std::make_shared<UIConfigNode>();
    // The local shared pointer keeps the node alive while the canvas reference found in it is in
    // use.
    const SafeAreaInsets result = CalculateSafeArea(FindCanvas(*node, canvasId), *node);
    scalerPadding = result.scalerPadding;
    horizontalPadding = result.horizontalPadding;
    verticalPadding = result.verticalPadding;
}

// A null root leaves the canvas without a parent. The windows root belongs to the canvas as its
// child, and the insets are applied once here, so a later change of screen shape does not move it.
void CanvasUtility::CreateCanvasFromConfig(::Engine::GameObject* root, ::Engine::Camera* camera,
                                           const CanvasConfiguration& canvasConfiguration,
                                           const UIConfigNode& uiConfigNode, ::Engine::Canvas*& createdCanvas,
                                           ::Engine::RectTransform*& createdWindowsRoot,
                                           bool& shrankToSafeArea) {
    auto* canvasRect = ::Engine::RectTransform::Create("Canvas " + canvasConfiguration.name,
                                                       root ? root->transform() : nullptr);
    ::Engine::GameObject* canvasObject = canvasRect->gameObject();
    canvasObject->SetLayer(uiConfigNode.uiLayer);
    auto* canvas = canvasObject->AddComponent<::Engine::Canvas>();
    canvas->SetWorldCamera(camera);
    canvas->SetPlaneDistance(static_cast<float>(canvasConfiguration.planeDistance));
    canvas->SetRenderMode(canvasConfiguration.renderMode);

    auto* scaler = canvasObject->AddComponent<::Engine::CanvasScaler>();
    scaler->SetUiScaleMode(::Engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler->SetScreenMatchMode(canvasConfiguration.screenMatchMode);
    scaler->SetReferencePixelsPerUnit(canvasConfiguration.referencePixelsPerUnit);
    const SafeAreaInsets safeArea = CalculateSafeArea(canvasConfiguration, uiConfigNode);
    shrankToSafeArea = safeArea.shrankToSafeArea;
    scaler->SetMatchWidthOrHeight(safeArea.matchWidthOrHeight);
    // Growing the reference by the padding leaves room for the insets without shrinking the
    // layout: 1080 x 1920 plus (0, 480) gives 1080 x 2400.
    scaler->SetReferenceResolution(safeArea.referenceResolution + safeArea.scalerPadding);

    if (canvasConfiguration.graphicRaycaster) canvasObject->AddComponent<::Engine::GraphicRaycaster>();

    auto* windowsRoot = ::Engine::RectTransform::Create("SafeArea", canvasRect->transform());
    windowsRoot->transform()->SetLocalScale({1.0f, 1.0f, 1.0f});
    windowsRoot->gameObject()->SetLayer(uiConfigNode.uiLayer);
    // Anchored to opposite corners of the canvas, the rect stretches with it, and the offsets
    // below act as margins.
    windowsRoot->SetAnchorMin({0.0f, 0.0f});
    windowsRoot->SetAnchorMax({1.0f, 1.0f});
    // The minimum corner takes left and bottom, the maximum corner takes right and top negated,
    // because those margins point inwards. Vertical padding stores the top in x, so a top of 120
    // and a bottom of 360 give a minimum y of 360 and a maximum y of -120.
    windowsRoot->SetOffsetMin({safeArea.horizontalPadding.x, safeArea.verticalPadding.y});
    windowsRoot->SetOffsetMax({-safeArea.horizontalPadding.y, -safeArea.verticalPadding.x});

    createdCanvas = canvas;
    createdWindowsRoot = windowsRoot;
}

} // namespace Vantrel::UI
