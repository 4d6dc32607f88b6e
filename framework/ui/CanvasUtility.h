#pragma once

#include "engine/math/Vector2.h"
#include "framework/ui/CanvasConfiguration.h"

#include <string_view>

namespace Engine {
class Camera;
class Canvas;
class GameObject;
class RectTransform;
class Transform;
} // namespace Engine

namespace Vantrel::UI {

class UIConfigNode;

// Builds the UI camera and the canvases of the UI configuration, and works out how far a canvas's
// windows root is inset from the screen edges so windows stay clear of cut-outs and of the extra
// length of screens more elongated than the reference layout.
class CanvasUtility {
public:
    // Insets of one canvas: x/y of `horizontalPadding` are the left/right insets, of `verticalPadding`
    // the top/bottom insets; `scalerPadding` is added to the scaler's reference resolution.
    struct SafeAreaInsets {
        ::Engine::Vector2 scalerPadding;
        ::Engine::Vector2 horizontalPadding;
        ::Engine::Vector2 verticalPadding;
        ::Engine::Vector2 referenceResolution;
        float matchWidthOrHeight = 1.0f;
        bool shrankToSafeArea = false;
    };

    // The screen's aspect (shorter over longer side) under which layouts follow the shorter side.
    static constexpr float ElongatedAspect = 0.59f;

    // The orthographic camera that draws only the UI layer, over the scene (it clears depth only).
    static ::Engine::Camera* CreateUiCamera(const UIConfigNode& configNode, ::Engine::Transform* parent);

    // Whether cameras are drawn as a base camera with overlay cameras stacked on it. This renderer
    // draws every camera on its own by depth, so it never does.
    static bool IsStackingPipeline() { return false; }
    // Puts `stackedCamera` on the camera stack of `baseCamera` where the renderer has camera stacks.
    static void AddCameraToStack(::Engine::Camera* baseCamera, ::Engine::Camera* stackedCamera);

    // The insets of a canvas on the current screen; true when the canvas was shrunk to a safe area.
    static SafeAreaInsets CalculateSafeArea(const CanvasConfiguration& canvasConfiguration,
                                            const UIConfigNode& uiConfigNode);
    static bool CalculateSafeArea(const CanvasConfiguration& canvasConfiguration,
                                  const UIConfigNode& uiConfigNode, ::Engine::Vector2& scalerPadding,
                                  ::Engine::Vector2& horizontalPadding, ::Engine::Vector2& verticalPadding,
                                  ::Engine::Vector2& referenceResolution, float& matchWidthOrHeight);
    // The same for the canvas of that name in the configuration's "UI" section ("" or "main": the
    // main canvas; an unknown name falls back to it with a warning).
    static void CalculateSafeArea(std::string_view canvasId, ::Engine::Vector2& scalerPadding,
                                  ::Engine::Vector2& horizontalPadding, ::Engine::Vector2& verticalPadding);

    // A canvas "Canvas <name>" under `root` scaled to the screen, with its windows root "SafeArea" inset
    // by the canvas's safe area.
    static void CreateCanvasFromConfig(::Engine::GameObject* root, ::Engine::Camera* camera,
                                       const CanvasConfiguration& canvasConfiguration,
                                       const UIConfigNode& uiConfigNode, ::Engine::Canvas*& createdCanvas,
                                       ::Engine::RectTransform*& createdWindowsRoot, bool& shrankToSafeArea);
};

} // namespace Vantrel::UI
