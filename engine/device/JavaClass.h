#pragma once
// A handle to a Java class by name, for its static methods and its constructor. The class must be a
// registered stand-in (see JavaBridge); calls on an unknown class are a logged error and return null.
#include "engine/device/JavaValue.h"

#include <string>
#include <string_view>

namespace Engine {

class JavaClass {
public:
    explicit JavaClass(std::string name) : _name(std::move(name)) {}

    const std::string& name() const { return _name; }
    // Whether a stand-in of that name is registered.
    bool exists() const;

    JavaValue CallStatic(std::string_view method) const;
    JavaValue CallStatic(std::string_view method, const JavaArgs& args) const;
    JavaObject New(const JavaArgs& args = {}) const;

    // A static field; an unknown one is a logged error and T's default.
    JavaValue GetStatic(std::string_view field) const;
    template <class T> T GetStatic(std::string_view field) const { return GetStatic(field).template As<T>(); }

private:
    std::string _name;
};

} // namespace Engine
