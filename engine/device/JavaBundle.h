#pragma once
// The stand-in for the Java class "android.os.Bundle": a map from key to value built with the put calls
// ("putString", "putBoolean", "putInt", "putLong", "putFloat", "putDouble"). A later put of a key
// replaces its value in place; "size" and "containsKey" answer Java callers, Entries reads it back.
#include "engine/device/JavaValue.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Engine {

class JavaBundle {
public:
    static constexpr std::string_view ClassName = "android.os.Bundle";

    // Registers the class with the Java bridge (again after JavaBridge::Reset).
    static void Register();
    // The entries of a bundle object in the order of their first put; empty for another object.
    static std::vector<std::pair<std::string, JavaValue>> Entries(const JavaObject& bundle);
};

} // namespace Engine
