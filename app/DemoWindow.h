#pragma once
// The window the game shows over its scene until the game brings its own screens: a packaged window
// template loaded into the framework's window service and shown by its key.
#include <string_view>

namespace App {

class DemoWindow {
public:
    static constexpr std::string_view TemplatePath = "UI/DemoWindow";
    static constexpr std::string_view Key = "DemoWindow";

    // Shows the window once the framework has started (at once when it already has).
    static void ShowWhenReady();
    // Loads and shows the window in the running window service; false when there is none or the
    // template cannot be loaded.
    static bool Show();
};

} // namespace App
