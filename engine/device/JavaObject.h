#pragma once
// A handle to an object of a stand-in Java class (see JavaBridge): what Java calls hand back and what
// instance methods are called on. A null handle's calls are a logged error and return null.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class JavaValue;
using JavaArgs = std::vector<JavaValue>;

// The state a stand-in keeps for one of its objects; stand-ins derive from it.
class JavaInstance {
public:
    virtual ~JavaInstance() = default;
};

class JavaObject {
public:
    JavaObject() = default;

    // Java's `new className(args)`, through the stand-in's constructor; null when the class is not
    // registered or cannot be constructed.
    static JavaObject New(std::string_view className, const JavaArgs& args);
    // A handle to an existing object of a stand-in class (stand-ins hand these out).
    static JavaObject Wrap(std::string className, std::shared_ptr<JavaInstance> instance);

    bool isNull() const { return !_instance; }
    const std::string& className() const { return _className; }

    JavaValue Call(std::string_view method) const;
    JavaValue Call(std::string_view method, const JavaArgs& args) const;

    // A field of the object; an unknown one (or a null handle) is a logged error and T's default.
    JavaValue Get(std::string_view field) const;
    template <class T> T Get(std::string_view field) const; // defined in JavaValue.h

    // The stand-in's state of this object, when it is a T.
    template <class T> T* Instance() const { return dynamic_cast<T*>(_instance.get()); }

    // The same object (Java's reference equality).
    friend bool operator==(const JavaObject& a, const JavaObject& b) { return a._instance == b._instance; }

private:
    std::string _className;
    std::shared_ptr<JavaInstance> _instance;
};

} // namespace Engine
