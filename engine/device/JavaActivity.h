#pragma once
// The stand-in for the running Android activity: the engine's player class "com.racer.engine.Player"
// publishes it in its static field "currentActivity", an object of the class "android.app.Activity"
// whose "getPackageName" answers the application's identifier.
//
// Other stand-ins that hang more methods on the activity register Definition() with their methods
// added (JavaBridge::Register(JavaActivity::Definition().Method(...))); the activity object stays the
// one Register made.
#include "engine/device/JavaBridge.h"
#include "engine/device/JavaObject.h"

#include <string_view>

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
};

} // namespace Engine
