/*
 * Keeps a process-wide registry of components by main type and name, and builds, finds or destroys
 * the host object behind each entry. The entries are engine references that can turn empty when
 * their object is destroyed elsewhere, so a lookup must check the reference as well as the key.
 * New hosts are placed under a shared parent that survives scene loads.
 */
#include "framework/consent/native/NativeProxyUtility.h"

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeInfo.h"

#include <map>

namespace Vantrel::Native {

namespace {

struct Registry {
    Engine::Ref<Engine::GameObject> nativeProxyParent;
    // Type comes first, then name: "A" requested for two main types gives two entries and two host
    // objects, both named "A".
    std::map<std::type_index, std::map<std::string, Engine::Ref<Engine::Component>>> proxies;
};

Registry& Shared() {
    static Registry registry;
    return registry;
}

} // namespace

Engine::GameObject* NativeProxyUtility::NativeProxyParent() {
    Registry& registry = Shared();
    // The reference is tested on each call, so a parent that was destroyed is replaced; hosts
    // created later go under the new one.
    if (!registry.nativeProxyParent) {
        Engine::GameObject* parent = Engine::GameObject::Create(std::string(NativeProxyParentName));
        Engine::Object::DontDestroyOnLoad(parent);
        parent->transform()->SetPositionAndRotation(Engine::Vector3(0, 0, 0), Engine::Quaternion::identity());
        registry.nativeProxyParent = parent;
    }
    return registry.nativeProxyParent.get();
}

Engine::Component* NativeProxyUtility::GetOrAdd(
    std::type_index type, const std::string& name, const std::function<Engine::Component*(Engine::GameObject*)>& addMain,
    const std::vector<const Engine::TypeInfo*>& additionalComponentTypes,
    std::function<void(Engine::Component*, const std::vector<Engine::Component*>&)> initializer) {
    auto& byName = Shared().proxies[type];
    // An entry whose component is gone counts as missing; a new host is then built and overwrites
    // it below.
    if (auto found = byName.find(name); found != byName.end() && found->second) return found->second.get();

    Engine::GameObject* host = Engine::GameObject::Create(name);
    // Kept inactive until the end, so the components start only when all of them are added and the
    // initializer has run.
    host->SetActive(false);
    Engine::Component* main = addMain(host);
    for (const Engine::TypeInfo* extra : additionalComponentTypes)
        if (extra) host->AddComponent(*extra);
    host->transform()->SetParent(NativeProxyParent()->transform(), false);
    host->transform()->SetLocalPosition(Engine::Vector3(0, 0, 0));
    // Stored before the initializer runs, so a lookup of the same type and name from inside it
    // finds this component instead of building a second host.
    byName[name] = main;
    if (initializer) {
        std::vector<Engine::Component*> all;
        for (const auto& component : host->components()) all.push_back(component.get());
        initializer(main, all);
    }
    host->SetActive(true);
    return main;
}

bool NativeProxyUtility::Remove(std::type_index type, const std::string& name) {
    auto& proxies = Shared().proxies;
    auto byType = proxies.find(type);
    if (byType == proxies.end()) return false;
    auto found = byType->second.find(name);
    if (found == byType->second.end()) return false;
    // Copied before the erase, which destroys the map's own reference. The entry goes even when
    // the object is already dead and the result is false.
    Engine::Ref<Engine::Component> component = found->second;
    byType->second.erase(found);
    if (!component) return false;
    Engine::Object::Destroy(component->gameObject());
    return true;
}

Engine::Component* NativeProxyUtility::Get(std::type_index type, const std::string& name) {
    auto& proxies = Shared().proxies;
    auto byType = proxies.find(type);
    if (byType == proxies.end()) return nullptr;
    auto found = byType->second.find(name);
    return found == byType->second.end() ? nullptr : found->second.get();
}

} // namespace Vantrel::Native
