#pragma once
// The stand-in for the Java class "android.os.Bundle": a map from key to value built with the put calls
// ("putString", "putBoolean", "putInt", "putLong", "putFloat", "putDouble"). A later put of a key
// replaces its value in place; "size" and "containsKey" answer Java callers, Entries reads it back.
// Java readers walk it as Java does: "keySet" gives a set whose "toArray" gives an array of the keys,
// read with the static "get(array, index)" of "java.lang.reflect.Array", which also makes arrays of
// null elements ("newInstance(componentClass, length)", a JavaClassObject class and an int) and tells
// their "getLength"; "get(key)" gives the value as an object whose "toString" is its Java text (null
// for a missing key or a null value).
#include "engine/device/JavaValue.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Engine {

class JavaBundle {
public:
    static constexpr std::string_view ClassName = "android.os.Bundle";
    static constexpr std::string_view KeySetClassName = "java.util.Set";
    static constexpr std::string_view ObjectArrayClassName = "[Ljava.lang.Object;";
    static constexpr std::string_view ArrayClassName = "java.lang.reflect.Array";
    static constexpr std::string_view ObjectClassName = "java.lang.Object";

    // Registers the class and its readers' classes with the Java bridge (again after JavaBridge::Reset).
    static void Register();
    // The entries of a bundle object in the order of their first put; empty for another object.
    static std::vector<std::pair<std::string, JavaValue>> Entries(const JavaObject& bundle);
};

} // namespace Engine
