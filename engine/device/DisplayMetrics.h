#pragma once
// The stand-in for the display metrics of the Android activity: the activity's "getWindowManager"
// answers an "android.view.WindowManager" whose "getDefaultDisplay" answers an "android.view.Display";
// its "getMetrics" fills an "android.util.DisplayMetrics" (made with no arguments) whose float fields
// "xdpi" and "ydpi" then hold the screen's pixels per inch (Screen::dpi(), 96 when it is unknown).
#include "engine/device/JavaBridge.h"

#include <string_view>

namespace Engine {

class DisplayMetrics {
public:
    static constexpr std::string_view ClassName = "android.util.DisplayMetrics";
    static constexpr std::string_view WindowManagerClassName = "android.view.WindowManager";
    static constexpr std::string_view DisplayClassName = "android.view.Display";
    static constexpr float DefaultDpi = 96.0f;

    // Registers the window manager, display and metrics classes (JavaActivity::Register calls it).
    static void Register();
    // Adds "getWindowManager" to the activity's class definition.
    static JavaClassDefinition AddTo(JavaClassDefinition activity);
    // What "getMetrics" reports now.
    static float Dpi();
};

} // namespace Engine
