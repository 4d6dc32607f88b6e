#include "framework/tester/configuration/TesterGUIConfigNode.h"

#include "engine/core/Reflect.h"
#include "engine/core/TypeInfo.h"
#include "engine/io/PreferenceStore.h"
#include "framework/tester/DefaultVisibilityAttribute.h"

#include <algorithm>

namespace Vantrel::TesterGUI::Launcher {
ENGINE_REFLECT_ENUM(ScreenCorner, "Vantrel.TesterGUI.Launcher.ScreenCorner", VALUE(TopLeft), VALUE(BottomLeft),
                    VALUE(TopRight), VALUE(BottomRight), VALUE(None));
ENGINE_REFLECT(LauncherConfiguration, "Vantrel.TesterGUI.Launcher.LauncherConfiguration", FIELD(sequence),
               FIELD(cornerSize));
} // namespace Vantrel::TesterGUI::Launcher

namespace Vantrel::TesterGUI::FpsCounter {
ENGINE_REFLECT(ByteColor, "Vantrel.TesterGUI.FpsCounter.ByteColor", FIELD(r), FIELD(g), FIELD(b), FIELD(a));
ENGINE_REFLECT(FPSCounterSettings, "Vantrel.TesterGUI.FpsCounter.FPSCounterSettings", FIELD(captureInTheBackground),
               FIELD(sampleCount), FIELD(textureHeight), FIELD(plotColor), FIELD(guidesColor), FIELD(bgColor),
               FIELD(bgColorAlt), FIELD(markerColor), FIELD(initialRectNormalized), FIELD(fontSize), FIELD(opacity),
               FIELD(textureRefreshInterval));

Engine::Color32 ByteColor::ToColor32() const {
    auto channel = [](int v) { return static_cast<std::uint8_t>(std::clamp(v, 0, 255)); };
    return Engine::Color32{channel(r), channel(g), channel(b), channel(a)};
}
} // namespace Vantrel::TesterGUI::FpsCounter

namespace Vantrel::TesterGUI::Configuration {

ENGINE_REFLECT(ColorFilterConfiguration, "Vantrel.TesterGUI.Configuration.ColorFilterConfiguration",
               FIELD(filterString), FIELD(color), FIELD(enabled));
ENGINE_REFLECT(ConsoleConfiguration, "Vantrel.TesterGUI.Configuration.ConsoleConfiguration", FIELD(showConsole),
               FIELD(bufferLength), FIELD(bufferRemoveChunk), FIELD(maxMessageLen), FIELD(colorFilters),
               FIELD(predefinedFilters));
ENGINE_REFLECT(GeneralConfiguration, "Vantrel.TesterGUI.Configuration.GeneralConfiguration", FIELD(showOnStartup),
               FIELD(disableTesterGUI), FIELD(rememberStateBetweenSessions));
ENGINE_REFLECT(DisplayConfiguration, "Vantrel.TesterGUI.Configuration.DisplayConfiguration", FIELD(sortingOrder),
               FIELD(panelSettingsFileName), FIELD(uxmlFileName), FIELD(showAutoScrollOnMain));
ENGINE_REFLECT(FoldoutVisibilityPreference, "Vantrel.TesterGUI.Configuration.FoldoutVisibilityPreference",
               FIELD(foldoutType), FIELD(foldoutName), FIELD(enabled), FIELD(enabledByDefault));
ENGINE_REFLECT(FoldoutVisibility, "Vantrel.TesterGUI.Configuration.FoldoutVisibility", FIELD(foldoutStatus));
ENGINE_REFLECT_BASES(TesterGUIConfigNode, "Vantrel.TesterGUI.Configuration.TesterGUIConfigNode",
                     BASES(Config::ConfigNode), FIELD(generalConfiguration), FIELD(launcherConfiguration),
                     FIELD(displayConfiguration), FIELD(console), FIELD(fpsCounterSettings),
                     FIELD(enabledStatusConfiguration));

bool FoldoutVisibility::ShouldDisplayFoldout(const Engine::TypeInfo& pageType) const {
    const std::string name = DefaultVisibilityAttribute::SimpleName(pageType.FullName());
    for (const FoldoutVisibilityPreference& preference : foldoutStatus)
        if (preference.foldoutName == name) return preference.enabled;
    return GetDefaultEnabledStatus(pageType);
}

bool FoldoutVisibility::GetDefaultEnabledStatus(const Engine::TypeInfo& pageType) {
    return DefaultVisibilityAttribute::EnabledByDefault(pageType);
}

bool TesterGUIConfigNode::ShouldShowOnStart() const {
    if (generalConfiguration.disableTesterGUI) return false;
    if (generalConfiguration.showOnStartup) return true;
    Engine::PreferenceStore& store = Engine::PreferenceStore::Default();
    return store.HasKey(VisibilityPrefsKey) && store.GetInt(VisibilityPrefsKey, 0) == 1 &&
           generalConfiguration.rememberStateBetweenSessions;
}

} // namespace Vantrel::TesterGUI::Configuration
