/*
 * Keeps one pool for each origin window and remembers which pool each handed-out instance came
 * from. A request finds or creates the origin's pool, takes an instance and records the pair; a
 * release uses that record to find the way back. The pools' objects sit under one inactive parent,
 * created on first need. The records hold plain pointers to pools, so they have to go before the
 * pools do.
 */
#include "framework/ui/WindowsPools.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "framework/kernel/ArgumentException.h"
#include "framework/kernel/Exceptions.h"
#include "framework/ui/Window.h"

#include <algorithm>
#include <string>
#include <typeinfo>

namespace Vantrel::UI {

WindowsPools::WindowsPools() = default;

WindowsPools::~WindowsPools() {
    Deinitialize();
}

void WindowsPools::Initialize() {
    // A second call keeps the existing parent and the pools below it.
    if (poolsParent) return;
    ::Engine::GameObject* parent = ::Engine::GameObject::Create(std::string(PoolsParentName));
    ::Engine::Object::DontDestroyOnLoad(parent);
    // Whatever is placed below is inactive too, which keeps origins and returned instances from
    // running.
    parent->SetActive(false);
    poolsParent = parent;
}

void WindowsPools::Deinitialize() {
    // Cleared first because its entries point into the pools freed on the next line.
    instancesFromPools.clear();
    pools.clear();
    if (::Engine::GameObject* parent = poolsParent.get()) ::Engine::Object::Destroy(parent);
    poolsParent.Reset();
}

WindowPool* WindowsPools::FindPool(const IWindow* origin) const {
    // Only addresses are compared; the stored window is not read.
    auto it = std::find_if(pools.begin(), pools.end(), [&](const auto& e) { return e.first == origin; });
    return it == pools.end() ? nullptr : it->second.get();
}

WindowPool* WindowsPools::RegisterPooledWindow(IWindow* originWindow) {
    auto* origin = dynamic_cast<Window*>(originWindow);
    if (!origin) {
        Exceptions::Throw(ArgumentException("WindowPool works only with Window class type."));
        return nullptr;
    }
    if (FindPool(origin)) {
        const ::Engine::TypeInfo* type = ::Engine::TypeRegistry::Instance().Get(typeid(*origin));
        Exceptions::Throw(ArgumentException(
            "WindowPool with the same origin window is already registered. Type of origin window: " +
            (type ? type->FullName() : std::string(typeid(*origin).name())) +
            ", key of origin window: " + origin->Key() + "."));
        return nullptr;
    }
    // Covers a registration made before Initialize, or after Deinitialize has dropped the parent.
    if (!poolsParent) Initialize();
    ::Engine::GameObject* poolObject = ::Engine::GameObject::Create(origin->gameObject()->name() + " Pool");
    poolObject->transform()->SetParent(poolsParent->transform(), false);
    pools.emplace_back(origin, std::make_unique<WindowPool>(origin, poolObject));
    return pools.back().second.get();
}

IWindow* WindowsPools::GetPooledWindowInstance(IWindow* originWindow) {
    WindowPool* pool = FindPool(originWindow);
    if (!pool) pool = RegisterPooledWindow(originWindow);
    // Registration has already reported the reason; this second report adds the key, or an empty
    // text for a null window.
    if (!pool) {
        Exceptions::Throw(ArgumentException("Could not create window pool for origin window with key: " +
                                            (originWindow ? originWindow->Key() : std::string()) + "."));
        return nullptr;
    }
    IWindow* instance = pool->GetInstance();
    if (!instance) {
        // Nothing could be copied: the empty slot leaves the pool again.
        pool->ReleaseInstance(nullptr);
        return nullptr;
    }
    // This record is what later marks the window as an instance; without it a release would look
    // for an origin and do nothing.
    instancesFromPools.emplace_back(instance, pool);
    return instance;
}

// What happens depends on the window: an instance goes back to its pool, an origin loses its pool
// with everything in it, and an unknown window is ignored.
void WindowsPools::ReleasePooledWindow(IWindow* window) {
    if (!window) return;
    auto taken = std::find_if(instancesFromPools.begin(), instancesFromPools.end(),
                              [&](const auto& e) { return e.first == window; });
    if (taken != instancesFromPools.end()) {
        WindowPool* pool = taken->second;
        // The pool pointer is copied out first because erasing invalidates the iterator. The
        // record is gone before the pool's return hook runs.
        instancesFromPools.erase(taken);
        pool->ReleaseInstance(window);
        return;
    }
    auto origin = std::find_if(pools.begin(), pools.end(), [&](const auto& e) { return e.first == window; });
    if (origin == pools.end()) return;
    // Taking the pool out of the list before emptying it means that lookups made meanwhile no
    // longer find it. The local pointer keeps it alive until RemovePool is done.
    std::unique_ptr<WindowPool> pool = std::move(origin->second);
    pools.erase(origin);
    WindowPool* removed = pool.get();
    std::erase_if(instancesFromPools, [&](const auto& e) { return e.second == removed; });
    pool->RemovePool();
}

IWindowPool* WindowsPools::GetWindowPool(IWindow* window) {
    // Instances are looked up first, so asking with one gives the pool it came from and
    // GetOrCreateWindowPool does not register it as a new origin.
    auto taken = std::find_if(instancesFromPools.begin(), instancesFromPools.end(),
                              [&](const auto& e) { return e.first == window; });
    if (taken != instancesFromPools.end()) return taken->second;
    return FindPool(window);
}

IWindowPool* WindowsPools::GetOrCreateWindowPool(IWindow* window) {
    if (IWindowPool* pool = GetWindowPool(window)) return pool;
    return RegisterPooledWindow(window);
}

} // namespace Vantrel::UI
