/*
 * Passes construction, calls and field reads on to JavaBridge, handing over the handle itself so
 * that the bridge can read its class name and state.
 */
#include "engine/device/JavaObject.h"

#include "engine/device/JavaBridge.h"
#include "engine/device/JavaValue.h"

namespace Engine {

JavaObject JavaObject::New(std::string_view className, const JavaArgs& args) {
    return JavaBridge::New(className, args);
}

// The class name is not checked here; an unregistered one shows up only at the first call.
JavaObject JavaObject::Wrap(std::string className, std::shared_ptr<JavaInstance> instance) {
    JavaObject object;
    object._className = std::move(className);
    object._instance = std::move(instance);
    return object;
}

JavaValue JavaObject::Call(std::string_view method) const {
    return JavaBridge::Call(*this, method, {});
}

JavaValue JavaObject::Call(std::string_view method, const JavaArgs& args) const {
    return JavaBridge::Call(*this, method, args);
}

JavaValue JavaObject::Get(std::string_view field) const {
    return JavaBridge::GetField(*this, field);
}

} // namespace Engine
