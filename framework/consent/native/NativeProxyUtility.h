#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

#include <functional>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace Engine {
class TypeInfo;
}

namespace Vantrel::Native {

// Named host objects that native code addresses by name, kept under one persistent parent object
// ("NativeProxyParent"), one per name and main component type. Main thread only.
class NativeProxyUtility {
public:
    static constexpr std::string_view NativeProxyParentName = "NativeProxyParent";

    // Receives the new main component and every component of its host object, before the host object
    // is activated (so the components' own start-up comes after it).
    template <class M> using Initializer = std::function<void(M*, const std::vector<Engine::Component*>&)>;

    // The parent object, made (again) when missing.
    static Engine::GameObject* NativeProxyParent();

    // The M component stored under `name` while its host object exists; otherwise a new inactive host
    // object named `name` gets an M, then one component of each additional type in order, goes under
    // the parent, is handed to the initializer and is then activated.
    template <class M> static M* GetOrAddNativeProxy(const std::string& name) {
        return GetOrAddNativeProxy<M>(name, Initializer<M>(), {});
    }
    template <class M>
    static M* GetOrAddNativeProxy(const std::string& name, const std::vector<const Engine::TypeInfo*>& additionalComponentTypes) {
        return GetOrAddNativeProxy<M>(name, Initializer<M>(), additionalComponentTypes);
    }
    template <class M>
    static M* GetOrAddNativeProxy(const std::string& name, Initializer<M> initializer,
                                  const std::vector<const Engine::TypeInfo*>& additionalComponentTypes) {
        std::function<void(Engine::Component*, const std::vector<Engine::Component*>&)> init;
        if (initializer)
            init = [initializer = std::move(initializer)](Engine::Component* main, const std::vector<Engine::Component*>& all) {
                initializer(static_cast<M*>(main), all);
            };
        return static_cast<M*>(GetOrAdd(
            typeid(M), name, [](Engine::GameObject* host) -> Engine::Component* { return host->AddComponent<M>(); },
            additionalComponentTypes, std::move(init)));
    }
    // True when an entry was removed and its host object destroyed; false when there was none or its
    // object was already gone.
    template <class M> static bool RemoveNativeProxy(const std::string& name) { return Remove(typeid(M), name); }
    // The stored component, or null; its host object is not checked.
    template <class M> static M* GetNativeProxy(const std::string& name) {
        return static_cast<M*>(Get(typeid(M), name));
    }

private:
    static Engine::Component* GetOrAdd(std::type_index type, const std::string& name,
                                       const std::function<Engine::Component*(Engine::GameObject*)>& addMain,
                                       const std::vector<const Engine::TypeInfo*>& additionalComponentTypes,
                                       std::function<void(Engine::Component*, const std::vector<Engine::Component*>&)> initializer);
    static bool Remove(std::type_index type, const std::string& name);
    static Engine::Component* Get(std::type_index type, const std::string& name);
};

} // namespace Vantrel::Native
