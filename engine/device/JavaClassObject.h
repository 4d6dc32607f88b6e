#pragma once
// The stand-in for Java's class values "java.lang.Class": its static "forName(name)" answers a class
// object ("getName" gives the name back); ClassValue makes the same from C++. Java's array reflection
// ("java.lang.reflect.Array") takes such objects to make arrays (see JavaBundle).
#include "engine/device/JavaObject.h"

#include <string>
#include <string_view>

namespace Engine {

// The state of one class object.
class JavaClassInstance final : public JavaInstance {
public:
    std::string name;
};

class JavaClassObject {
public:
    static constexpr std::string_view ClassName = "java.lang.Class";

    // Registers the class with the Java bridge (again after JavaBridge::Reset).
    static void Register();
    // The class object of a Java class, as a Java call's argument.
    static JavaObject ClassValue(std::string name);
};

} // namespace Engine
