#pragma once
// One reflected method of a type: a public instance method that takes no argument and returns
// nothing, which tools (the tester overlay's inspector) list and call by name.
#include <string>
#include <utility>

namespace Engine {

class MethodInfo {
public:
    using Invoker = void (*)(void* object, const void* method);

    MethodInfo(std::string name, Invoker invoke, const void* method)
        : _name(std::move(name)), _invoke(invoke), _method(method) {}
    MethodInfo(const MethodInfo&) = delete;
    MethodInfo& operator=(const MethodInfo&) = delete;
    virtual ~MethodInfo() = default;

    const std::string& Name() const { return _name; }
    // `object` points to an object of the type whose declaration lists the method.
    void Invoke(void* object) const { _invoke(object, _method); }

private:
    std::string _name;
    Invoker _invoke;
    const void* _method;
};

// Holds the member pointer the invoker calls through.
template <class Owner> class MemberMethodInfo final : public MethodInfo {
public:
    using Method = void (Owner::*)();

    MemberMethodInfo(std::string name, Method method)
        : MethodInfo(std::move(name), &Call, &_pointer), _pointer(method) {}

private:
    static void Call(void* object, const void* method) {
        (static_cast<Owner*>(object)->**static_cast<const Method*>(method))();
    }
    Method _pointer;
};

} // namespace Engine
