/*
 * Keeps a list of named handlers and answers a call by looking up the method name in it.
 */
#include "engine/device/JavaProxy.h"

#include "engine/core/Debug.h"

namespace Engine {

JavaProxy::JavaProxy(std::string javaInterface) : _interface(std::move(javaInterface)) {}

JavaProxy::~JavaProxy() = default;

void JavaProxy::On(std::string method, Handler handler) {
    for (auto& [name, existing] : _handlers)
        if (name == method) {
            existing = std::move(handler);
            return;
        }
    _handlers.emplace_back(std::move(method), std::move(handler));
}

JavaValue JavaProxy::Invoke(std::string_view method, const JavaArgs& args) {
    // On keeps the names unique, so there is at most one match. An empty std::function counts as
    // missing, since calling it would throw std::bad_function_call.
    for (const auto& [name, handler] : _handlers)
        if (name == method && handler) return handler(args);
    Debug::LogError("Java listener method not found: " + _interface + "." + std::string(method));
    return {};
}

} // namespace Engine
