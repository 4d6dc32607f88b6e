#pragma once
// The tester overlay's configuration, the node under "TesterGUIConfigNode": when it opens by itself,
// the corner gesture, where its document comes from, the console, the frame-time graph and which pages
// it shows.
#include "engine/math/Color32.h"
#include "engine/math/Rect.h"
#include "framework/kernel/config/ConfigNode.h"
#include "framework/tester/configuration/ConsoleConfiguration.h"

#include <string>
#include <string_view>
#include <vector>

namespace Engine {
class TypeInfo;
}

namespace Vantrel::TesterGUI::Launcher {

enum class ScreenCorner { TopLeft = 0, BottomLeft = 1, TopRight = 2, BottomRight = 3, None = 4 };

struct LauncherConfiguration {
    // The corners to pass through in one drag; fewer than 3 switch the gesture off.
    std::vector<ScreenCorner> sequence{ScreenCorner::TopRight, ScreenCorner::BottomLeft, ScreenCorner::TopRight,
                                       ScreenCorner::BottomLeft, ScreenCorner::TopLeft};
    // Each corner area's size as a fraction of the screen's width and height.
    float cornerSize = 0.2f;
};

} // namespace Vantrel::TesterGUI::Launcher

namespace Vantrel::TesterGUI::FpsCounter {

// An 8-bit colour as the configuration writes it.
struct ByteColor {
    int r = 0;
    int g = 0;
    int b = 0;
    int a = 255;
    Engine::Color32 ToColor32() const;
};

struct FPSCounterSettings {
    bool captureInTheBackground = true;
    int sampleCount = 240;
    int textureHeight = 40;
    ByteColor plotColor{0, 255, 0, 255};
    ByteColor guidesColor{51, 178, 178, 128};
    ByteColor bgColor{31, 102, 76, 153};
    ByteColor bgColorAlt{102, 128, 128, 153};
    ByteColor markerColor{230, 51, 51, 255};
    Engine::Rect initialRectNormalized{0.01f, 0.01f, 0.98f, 0.2f};
    int fontSize = 20;
    float opacity = 0.6f;
    float textureRefreshInterval = 0.1f;
};

} // namespace Vantrel::TesterGUI::FpsCounter

namespace Vantrel::TesterGUI::Configuration {

struct GeneralConfiguration {
    bool showOnStartup = false;
    // The global off switch: no opening at start, no corner gesture, no log capture.
    bool disableTesterGUI = false;
    bool rememberStateBetweenSessions = true;
};

struct DisplayConfiguration {
    int sortingOrder = 100;
    std::string panelSettingsFileName = "TesterGUI_PanelSettings";
    std::string uxmlFileName = "TesterGUI_Layout";
    bool showAutoScrollOnMain = true;
};

// One page's visibility; only foldoutName and enabled are read.
struct FoldoutVisibilityPreference {
    std::string foldoutType;
    std::string foldoutName;
    bool enabled = true;
    bool enabledByDefault = true;
};

struct FoldoutVisibility {
    std::vector<FoldoutVisibilityPreference> foldoutStatus;

    // The first preference naming the class decides; without one, the class's declared default.
    bool ShouldDisplayFoldout(const Engine::TypeInfo& pageType) const;
    static bool GetDefaultEnabledStatus(const Engine::TypeInfo& pageType);
};

class TesterGUIConfigNode final : public Config::ConfigNode {
public:
    static constexpr std::string_view ConfigKey = "TesterGUIConfigNode";
    // The preference-store key of the remembered state: 1 open, 0 closed.
    static constexpr std::string_view VisibilityPrefsKey = "TesterGUIVisibilityKey";
    // Where the layout template and the panel settings are packaged.
    static constexpr std::string_view ResourceFolder = "UI/TesterGUI/";

    GeneralConfiguration generalConfiguration;
    Launcher::LauncherConfiguration launcherConfiguration;
    DisplayConfiguration displayConfiguration;
    ConsoleConfiguration console;
    FpsCounter::FPSCounterSettings fpsCounterSettings;
    FoldoutVisibility enabledStatusConfiguration;

    std::string Key() const override { return std::string(ConfigKey); }

    const DisplayConfiguration& DisplayConfigurationSection() const { return displayConfiguration; }
    const GeneralConfiguration& GeneralConfigurationSection() const { return generalConfiguration; }
    const ConsoleConfiguration& ConsoleConfigurationSection() const { return console; }

    // Whether the overlay opens once the framework has started.
    bool ShouldShowOnStart() const;
};

} // namespace Vantrel::TesterGUI::Configuration
