#pragma once
// The console's settings (the "console" section of the overlay's configuration) and its display
// switches.
#include "engine/math/Color.h"

#include <string>
#include <string_view>
#include <vector>

namespace Vantrel::TesterGUI::Configuration {

// The name of the engine as the console's text presets name it.
inline constexpr std::string_view EngineProductName = "Engine";

// A colour given to console lines that contain the text.
struct ColorFilterConfiguration {
    std::string filterString = "PlexoSelector";
    Engine::Color color{0.0f, 1.0f, 0.0f, 1.0f};
    bool enabled = true;
};

struct ConsoleConfiguration {
    bool showConsole = true;
    int bufferLength = 3000;
    int bufferRemoveChunk = 100;
    int maxMessageLen = 300;
    std::vector<ColorFilterConfiguration> colorFilters{
        {"PlexoSelector", {0.2f, 0.7f, 0.2f, 1.0f}, false},
        {"Advertisements", {0.6f, 0.4f, 0.8f, 1.0f}, false},
        {std::string(EngineProductName), {0.8f, 0.2f, 0.7f, 1.0f}, false},
        {"CrossPromotion", {0.6f, 0.4f, 0.4f, 1.0f}, false},
        {"the", {0.6f, 0.7f, 0.4f, 1.0f}, false},
    };
    std::vector<std::string> predefinedFilters{"PlexoSelector", "Advertisements", "CrossPromotion",
                                               std::string(EngineProductName), "error"};
};

// The display switches shared by the console and its page.
struct ConsoleLineHandlerConfiguration {
    ConsoleConfiguration settings;
    bool enableColorFiltering = false;
    bool lineNumbers = false;
    bool caseInsensitive = false;
    bool invertFilter = false;
    bool useMessageZoom = false;
    int maxMessageLen = 300;
    int zoomStart = 20;
    int zoomLength = 200;
};

} // namespace Vantrel::TesterGUI::Configuration
