/*
 * Checks and upgrades the UI section of the configuration and describes its types to reflection.
 * Validation forces the main canvas name, while the upgrade from version 1 gathers the separate
 * window template paths into one preload list. Both return whether the node was changed.
 */
#include "framework/ui/UIConfigNode.h"

#include "engine/core/Reflect.h"

#include <algorithm>

namespace Vantrel::UI {

namespace {

// Moves an older single path into the preload list (once) and clears it.
void MoveToPreloaded(std::string& legacy, std::vector<std::string>& paths) {
    // Empty and already listed paths are not added. With the default list, a legacy path of
    // "UI/PredefinedWindows/LoadingWindow" is found there, so the list stays at three entries and
    // the legacy field is just cleared.
    if (!legacy.empty() && std::find(paths.begin(), paths.end(), legacy) == paths.end())
        paths.push_back(legacy);
    legacy.clear();
}

} // namespace

bool UIConfigNode::Validate() {
    // The base check runs first in every case; its result is returned only if the name needs no
    // repair, since a repaired name is a change by itself.
    const bool changed = ConfigNode::Validate();
    if (mainCanvas.name == MainCanvasName) return changed;
    mainCanvas.name = std::string(MainCanvasName);
    return true;
}

bool UIConfigNode::UpgradeVersion() {
    // The version makes the upgrade run once: 1 becomes 2, and a second call returns false without
    // touching the paths.
    if (version > 1) return false;
    version = 2;
    auto& windows = predefinedWindowsConfiguration;
    // The order of these calls is the order in which new paths are appended. If the activity and
    // loading windows share one unlisted path, the first call adds it and the second finds it.
    MoveToPreloaded(windows.activityWindow.windowPrefabPath, windows.preloadedWindowsPrefabsPaths);
    MoveToPreloaded(windows.loadingWindow.windowPrefabPath, windows.preloadedWindowsPrefabsPaths);
    MoveToPreloaded(windows.messageDialogPrefabPath, windows.preloadedWindowsPrefabsPaths);
    return true;
}

ENGINE_REFLECT_ENUM(SafeAreaMode, "Vantrel.UI.SafeAreaMode", VALUE(CanvasConfiguration),
                    VALUE(ScreenSafeArea), VALUE(Disabled), VALUE(Hybrid));
ENGINE_REFLECT(CanvasConfiguration, "Vantrel.UI.CanvasConfiguration", FIELD(name),
               FIELD(referenceResolutionWidth), FIELD(referenceResolutionHeight), FIELD(renderMode),
               FIELD(screenMatchMode), FIELD(matchWidthOrHeight), FIELD(referencePixelsPerUnit),
               FIELD(graphicRaycaster), FIELD(planeDistance), FIELD(ignoreSafeArea));
ENGINE_REFLECT(PredefinedWindowConfiguration, "Vantrel.UI.PredefinedWindowConfiguration", FIELD(windowType),
               FIELD(windowPrefabPath));
ENGINE_REFLECT(PredefinedWindowsConfiguration, "Vantrel.UI.PredefinedWindowsConfiguration",
               FIELD(messageDialogPrefabPath), FIELD(messageDialogPoolSize), FIELD(loadingWindow),
               FIELD(activityWindow), FIELD(preloadedWindowsPrefabsPaths));
ENGINE_REFLECT_BASES(UIConfigNode, "Vantrel.UI.UIConfigNode",
                     BASES(Config::ConfigNode, Config::IVersionedConfigNode), FIELD(alternativeCanvases),
                     FIELD(version), FIELD(cameraDepth), FIELD(predefinedWindowsConfiguration),
                     FIELD(disableInactiveCanvas), FIELD(enableBack), FIELD(enableBackWithSystemButton),
                     FIELD(enableCameraMsaa), FIELD(forceHorizontalBottomOffsetInEditor),
                     FIELD(instantiateAtPosition), FIELD(lookForNewWindowsEvent), FIELD(mainCanvas),
                     FIELD(orderInLayerRelativeDistance), FIELD(resetWindowPositionAtInit),
                     FIELD(safeAreaHorizontalBottomOffset), FIELD(safeAreaHorizontalBottomOffsetDevices),
                     FIELD(safeAreaMode), FIELD(maximumCanvasSafeAreaOffset),
                     FIELD(alwaysUseCanvasConfigurationModeInEditor), FIELD(safeAreaProportions),
                     FIELD(matchShorterDimensionForSafeArea), FIELD(safeAreaTriggerThreshold),
                     FIELD(standaloneBackKeyCode), FIELD(inputSystemBackKeyCode), FIELD(uiLayer),
                     FIELD(useCanvasHierarchy));

} // namespace Vantrel::UI
