#pragma once
// A C++ object that Java code sees as an implementation of a Java interface (a listener): Java calls
// its methods by name, and JavaBridge delivers those calls on the main thread at the start of a frame.
#include "engine/device/JavaValue.h"

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Engine {

class JavaProxy {
public:
    using Handler = std::function<JavaValue(const JavaArgs&)>;

    explicit JavaProxy(std::string javaInterface);
    virtual ~JavaProxy();
    JavaProxy(const JavaProxy&) = delete;
    JavaProxy& operator=(const JavaProxy&) = delete;

    // The Java interface this object implements, "com.example.Listener".
    const std::string& javaInterface() const { return _interface; }

    // Answers the interface's method `method`; a later handler for the same name replaces the earlier.
    void On(std::string method, Handler handler);
    // Java calling a method of the interface. One with no handler is a logged error and returns null.
    virtual JavaValue Invoke(std::string_view method, const JavaArgs& args);

private:
    std::string _interface;
    std::vector<std::pair<std::string, Handler>> _handlers;
};

} // namespace Engine
