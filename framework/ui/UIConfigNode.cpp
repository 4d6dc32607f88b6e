#include "framework/ui/UIConfigNode.h"

#include "engine/core/Reflect.h"

#include <algorithm>

namespace Vantrel::UI {

bool UIConfigNode::UpgradeVersion() {
    if (version > 1) return false;
    version = 2;
    auto& paths = predefinedWindowsConfiguration.preloadedWindowsPrefabsPaths;
    std::string& legacy = predefinedWindowsConfiguration.messageDialogPrefabPath;
    if (!legacy.empty() && std::find(paths.begin(), paths.end(), legacy) == paths.end())
        paths.push_back(legacy);
    legacy.clear();
    return true;
}

ENGINE_REFLECT(PredefinedWindowsConfiguration, "Vantrel.UI.PredefinedWindowsConfiguration",
               FIELD(messageDialogPrefabPath), FIELD(messageDialogPoolSize),
               FIELD(preloadedWindowsPrefabsPaths));
ENGINE_REFLECT_BASES(UIConfigNode, "Vantrel.UI.UIConfigNode",
                     BASES(Config::ConfigNode, Config::IVersionedConfigNode), FIELD(version),
                     FIELD(cameraDepth), FIELD(predefinedWindowsConfiguration), FIELD(disableInactiveCanvas),
                     FIELD(enableBack), FIELD(enableBackWithSystemButton), FIELD(enableCameraMsaa),
                     FIELD(orderInLayerRelativeDistance), FIELD(resetWindowPositionAtInit),
                     FIELD(safeAreaHorizontalBottomOffset), FIELD(maximumCanvasSafeAreaOffset),
                     FIELD(safeAreaProportions), FIELD(matchShorterDimensionForSafeArea),
                     FIELD(safeAreaTriggerThreshold), FIELD(uiLayer), FIELD(useCanvasHierarchy));

} // namespace Vantrel::UI
