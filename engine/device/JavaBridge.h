#pragma once
// The stand-in for the Android Java bridge: a registry of named stand-in classes for the Java-side
// classes the framework calls (consent platform, remote configuration, advertising id, permissions, web
// views, ...), filled by the parts that need them. Only registered classes and methods can be called:
// an unknown class or method is a logged error and a null result, never a crash. A stand-in reports a
// failing Java call by throwing JavaException, which reaches the caller as the Java exception would.
//
// Stand-ins answer listeners through Callback, from any thread; the calls reach the listener proxies on
// the main thread through the engine's main-thread queue, at the start of the next frame. The latest
// calls are kept in history() for tests.
#include "engine/device/JavaObject.h"
#include "engine/device/JavaProxy.h"
#include "engine/device/JavaValue.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Engine {

using JavaConstructor = std::function<std::shared_ptr<JavaInstance>(const JavaArgs&)>;
using JavaStaticMethod = std::function<JavaValue(const JavaArgs&)>;
using JavaInstanceMethod = std::function<JavaValue(const JavaObject& self, const JavaArgs&)>;
using JavaStaticField = std::function<JavaValue()>;
using JavaInstanceField = std::function<JavaValue(const JavaObject& self)>;

// What one stand-in class offers:
//   JavaBridge::Register(JavaClassDefinition("com.example.Analytics")
//       .Static("getInstance", [](const JavaArgs&) -> JavaValue { return JavaObject::Wrap(...); })
//       .Method("logEvent", [](const JavaObject& self, const JavaArgs& args) -> JavaValue { ...; return {};
//       }));
class JavaClassDefinition {
public:
    explicit JavaClassDefinition(std::string name) : _name(std::move(name)) {}

    JavaClassDefinition& Constructor(JavaConstructor constructor);
    JavaClassDefinition& Static(std::string method, JavaStaticMethod body);
    JavaClassDefinition& Method(std::string method, JavaInstanceMethod body);
    // A static field: a constant, or a getter read at each access.
    JavaClassDefinition& StaticField(std::string field, JavaValue value);
    JavaClassDefinition& StaticField(std::string field, JavaStaticField getter);
    // A field of the class's objects, read from the object's stand-in state.
    JavaClassDefinition& Field(std::string field, JavaInstanceField getter);

    const std::string& name() const { return _name; }

private:
    friend class JavaBridge;
    std::string _name;
    JavaConstructor _constructor;
    std::vector<std::pair<std::string, JavaStaticMethod>> _statics;
    std::vector<std::pair<std::string, JavaInstanceMethod>> _methods;
    std::vector<std::pair<std::string, JavaStaticField>> _staticFields;
    std::vector<std::pair<std::string, JavaInstanceField>> _fields;
};

class JavaException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

enum class JavaCallKind { Constructor, Static, Instance, Callback, StaticField, Field };

// One call across the bridge. For callbacks, className is the listener's Java interface.
struct JavaCall {
    JavaCallKind kind = JavaCallKind::Static;
    std::string className;
    std::string method;
    JavaArgs args;
    bool handled = false; // false: no such class or method
};

class JavaBridge {
public:
    // Adds a stand-in class, replacing one of the same name.
    static void Register(JavaClassDefinition definition);
    static void Unregister(std::string_view className);
    static bool IsRegistered(std::string_view className);

    static JavaValue CallStatic(std::string_view className, std::string_view method, const JavaArgs& args);
    static JavaObject New(std::string_view className, const JavaArgs& args);
    static JavaValue Call(const JavaObject& object, std::string_view method, const JavaArgs& args);
    // Field reads; an unknown class or field (or a null object) is a logged error and null.
    static JavaValue GetStaticField(std::string_view className, std::string_view field);
    static JavaValue GetField(const JavaObject& object, std::string_view field);

    // Java calling `method` on a listener, delivered on the main thread; any thread. An exception from
    // the listener is logged.
    static void Callback(std::shared_ptr<JavaProxy> proxy, std::string method, JavaArgs args);

    static std::vector<JavaCall> history();
    static void ClearHistory();
    // No classes and no history; callbacks queued before are dropped.
    static void Reset();
};

} // namespace Engine
