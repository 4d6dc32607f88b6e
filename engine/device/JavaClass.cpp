/*
 * Forwards each operation to JavaBridge with the stored name; the handle keeps no link to a
 * definition, so a class registered after the handle was made is found at the next call.
 */
#include "engine/device/JavaClass.h"

#include "engine/device/JavaBridge.h"

namespace Engine {

bool JavaClass::exists() const {
    return JavaBridge::IsRegistered(_name);
}

JavaValue JavaClass::CallStatic(std::string_view method) const {
    return JavaBridge::CallStatic(_name, method, {});
}

JavaValue JavaClass::CallStatic(std::string_view method, const JavaArgs& args) const {
    return JavaBridge::CallStatic(_name, method, args);
}

JavaObject JavaClass::New(const JavaArgs& args) const {
    return JavaBridge::New(_name, args);
}

JavaValue JavaClass::GetStatic(std::string_view field) const {
    return JavaBridge::GetStaticField(_name, field);
}

} // namespace Engine
