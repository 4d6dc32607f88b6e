#pragma once

#include "engine/input/KeyCode.h"
#include "engine/math/Vector3.h"
#include "framework/kernel/config/ConfigNode.h"
#include "framework/kernel/config/IVersionedConfigNode.h"
#include "framework/kernel/services/StateEvent.h"
#include "framework/ui/CanvasConfiguration.h"

#include <string>
#include <string_view>
#include <vector>

namespace Vantrel::UI {

// Older record of one predefined window; only its template path is still used, by the upgrade.
struct PredefinedWindowConfiguration {
    std::string windowType;
    std::string windowPrefabPath;
};

// Templates of windows the window service loads and registers when it starts.
struct PredefinedWindowsConfiguration {
    std::string messageDialogPrefabPath;          // older layout; moved into the preload list by the upgrade
    int messageDialogPoolSize = 0;                // kept in the document, not read
    PredefinedWindowConfiguration loadingWindow;  // older layout
    PredefinedWindowConfiguration activityWindow; // older layout
    std::vector<std::string> preloadedWindowsPrefabsPaths{"UI/PredefinedWindows/ActivityWindow",
                                                          "UI/PredefinedWindows/LoadingWindow",
                                                          "UI/PredefinedWindows/MessageDialog"};
};

// The "UI" section of the framework configuration.
class UIConfigNode final : public Config::ConfigNode, public Config::IVersionedConfigNode {
public:
    static constexpr std::string_view ConfigKey = "UI";
    static constexpr std::string_view DefaultNodeFileName = "UI Config Node";
    static constexpr std::string_view MainCanvasName = "main";

    std::vector<CanvasConfiguration> alternativeCanvases;
    int version = 1;
    int cameraDepth = 10;
    PredefinedWindowsConfiguration predefinedWindowsConfiguration;
    bool disableInactiveCanvas = false;
    bool enableBack = true;                 // back key on desktop platforms
    bool enableBackWithSystemButton = true; // system back button on phones
    bool enableCameraMsaa = false;
    bool forceHorizontalBottomOffsetInEditor = false;          // kept in the document, not read
    ::Engine::Vector3 instantiateAtPosition{0.0f, 0.0f, 0.0f}; // world position of the UI root
    States::StateEvent lookForNewWindowsEvent = States::StateEvent::StateChange;
    CanvasConfiguration mainCanvas{std::string(MainCanvasName)};
    int orderInLayerRelativeDistance = 10; // sorting-order step between consecutive canvas runs
    bool resetWindowPositionAtInit = true;
    float safeAreaHorizontalBottomOffset = 134.0f;
    std::vector<std::string> safeAreaHorizontalBottomOffsetDevices{"iPhone10,3", "iPhone10,6", "iPhone11,2",
                                                                   "iPhone11,4", "iPhone11,6", "iPhone11,8"};
    SafeAreaMode safeAreaMode = SafeAreaMode::CanvasConfiguration;
    int maximumCanvasSafeAreaOffset = 0;                   // cap of each configuration-mode inset; 0 for none
    bool alwaysUseCanvasConfigurationModeInEditor = false; // kept in the document, not read
    float safeAreaProportions = 0.5f; // share of the padding that goes to the top (left) edge
    bool matchShorterDimensionForSafeArea = false;
    float safeAreaTriggerThreshold = 0.001f;
    ::Engine::KeyCode standaloneBackKeyCode = ::Engine::KeyCode::Escape;
    int inputSystemBackKeyCode = 60; // kept in the document, not read
    int uiLayer = 5;
    bool useCanvasHierarchy = false; // true: pooled canvas runs; false: one transform hierarchy

    std::string Key() const override { return std::string(ConfigKey); }
    bool SupportsGoogleSheets() const override { return false; }
    // The main canvas is always named "main".
    bool Validate() override;
    bool UpgradeVersion() override;
};

} // namespace Vantrel::UI
