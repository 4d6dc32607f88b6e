#pragma once
// The stand-in for the running Android activity: the engine's player class "com.racer.engine.Player"
// publishes it in its static field "currentActivity", an object of the class "android.app.Activity"
// whose "getPackageName" answers the application's identifier and whose "getIntentExtras" answers
// the extras of the intent that started it (the launch extras set here, standing for the notification
// that opened the game) as an "android.os.Bundle" of strings, or null when there are none.
//
// Other stand-ins that hang more methods on the activity register Definition() with their methods
// added (JavaBridge::Register(JavaActivity::Definition().Method(...))); the activity object stays the
// one Register made.
#include "engine/device/JavaBridge.h"
#include "engine/device/JavaObject.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Engine {

class JavaActivity {
public:
    static constexpr std::string_view PlayerClassName = "com.racer.engine.Player";
    static constexpr std::string_view CurrentActivityField = "currentActivity";
    static constexpr std::string_view ClassName = "android.app.Activity";

    // Registers the player class and the activity class with the Java bridge, with a new activity
    // object (again after JavaBridge::Reset).
    static void Register();
    // The activity class with its own methods, for stand-ins that add to it.
    static JavaClassDefinition Definition();
    // The activity object the player class publishes; null before Register.
    static JavaObject Current();
    // The extras of the intent that started the current activity (the one Register made; nothing
    // before it), in order; a later entry of a key replaces the earlier one's value. Any thread.
    static void SetLaunchExtras(std::vector<std::pair<std::string, std::string>> extras);
};

} // namespace Engine
