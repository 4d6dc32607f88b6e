#pragma once
// The stand-ins for Java's class values and array reflection. "java.lang.Class" answers its static
// "forName(name)" with a class object (ClassValue makes the same from C++); "java.lang.reflect.Array"
// answers "newInstance(componentClass, length)" with an array object of the class
// "[L" + component + ";" whose elements start null (anything but a class object and an int throws as
// Java's IllegalArgumentException would), and "getLength(array)" with its length.
#include "engine/device/JavaObject.h"
#include "engine/device/JavaValue.h"

#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// The state of one class object.
class JavaClassInstance final : public JavaInstance {
public:
    std::string name;
};

// The state of one array object.
class JavaArrayInstance final : public JavaInstance {
public:
    std::string componentClass;
    std::vector<JavaValue> elements;
};

class JavaArray {
public:
    static constexpr std::string_view ClassClassName = "java.lang.Class";
    static constexpr std::string_view ClassName = "java.lang.reflect.Array";

    // Registers both classes with the Java bridge (again after JavaBridge::Reset).
    static void Register();
    // The class object of a Java class, as a Java call's argument.
    static JavaObject ClassValue(std::string name);
};

} // namespace Engine
