#pragma once

#include "framework/kernel/config/ConfigNode.h"
#include "framework/kernel/config/IVersionedConfigNode.h"

#include <string>
#include <string_view>
#include <vector>

namespace Vantrel::UI {

// Templates of windows the window service loads and registers when it starts.
struct PredefinedWindowsConfiguration {
    std::string messageDialogPrefabPath;
    int messageDialogPoolSize = 0;
    std::vector<std::string> preloadedWindowsPrefabsPaths{"UI/PredefinedWindows/ActivityWindow",
                                                          "UI/PredefinedWindows/LoadingWindow",
                                                          "UI/PredefinedWindows/MessageDialog"};
};

// The "UI" section of the framework configuration.
class UIConfigNode final : public Config::ConfigNode, public Config::IVersionedConfigNode {
public:
    static constexpr std::string_view ConfigKey = "UI";
    static constexpr std::string_view DefaultNodeFileName = "UI Config Node";

    int version = 1;
    int cameraDepth = 10;
    PredefinedWindowsConfiguration predefinedWindowsConfiguration;
    bool disableInactiveCanvas = false;
    bool enableBack = true;
    bool enableBackWithSystemButton = true;
    bool enableCameraMsaa = false;
    int orderInLayerRelativeDistance = 10;
    bool resetWindowPositionAtInit = true;
    float safeAreaHorizontalBottomOffset = 134.0f;
    int maximumCanvasSafeAreaOffset = 0;
    float safeAreaProportions = 0.5f;
    bool matchShorterDimensionForSafeArea = false;
    float safeAreaTriggerThreshold = 0.001f;
    int uiLayer = 5;
    bool useCanvasHierarchy = false;

    std::string Key() const override { return std::string(ConfigKey); }
    bool UpgradeVersion() override;
};

} // namespace Vantrel::UI
