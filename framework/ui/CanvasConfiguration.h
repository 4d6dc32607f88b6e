#pragma once

#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"

#include <string>

namespace Vantrel::UI {

// How a canvas keeps its content clear of screen cut-outs and elongated screens.
enum class SafeAreaMode {
    // Pads the reference resolution by how much more elongated the screen is than the reference.
    CanvasConfiguration = 0,
    // Uses the safe area the device reports, in pixels.
    ScreenSafeArea = 1,
    // No padding.
    Disabled = 2,
    // The device's safe area scaled to reference units.
    Hybrid = 3,
};

// One canvas of the UI: the main one, or an alternative that windows choose by name.
struct CanvasConfiguration {
    std::string name;
    float referenceResolutionWidth = 1920.0f;
    float referenceResolutionHeight = 1080.0f;
    ::Engine::RenderMode renderMode = ::Engine::RenderMode::ScreenSpaceCamera;
    ::Engine::CanvasScaler::ScreenMatchMode screenMatchMode =
        ::Engine::CanvasScaler::ScreenMatchMode::MatchWidthOrHeight;
    float matchWidthOrHeight = 1.0f; // 0 follows the width, 1 the height
    float referencePixelsPerUnit = 100.0f;
    bool graphicRaycaster = true; // the canvas takes pointer input
    int planeDistance = 0;        // distance from the camera of a camera-space canvas
    bool ignoreSafeArea = false;  // never padded, whatever the safe-area mode
};

} // namespace Vantrel::UI
