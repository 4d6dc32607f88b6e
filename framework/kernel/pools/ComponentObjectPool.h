#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "framework/kernel/pools/BaseObjectPool.h"
#include "framework/kernel/pools/IObjectPool.h"

#include <concepts>
#include <cstdint>

namespace Vantrel {

// A pool of components of type T, all carried by one host object that the pool creates and keeps.
// Elements are weak handles: a component destroyed elsewhere while it waits is skipped by Get.
template <class T>
requires std::derived_from<T, Engine::Component>
class ComponentObjectPool : public IObjectPool<Engine::Ref<T>> {
public:
    ComponentObjectPool()
        : _hostObject(Engine::GameObject::Create("ComponentObjectPool`1Root")), _pool(_hostObject) {}
    ComponentObjectPool(const ComponentObjectPool&) = delete;
    ComponentObjectPool& operator=(const ComponentObjectPool&) = delete;

    std::int32_t Count() const override { return _pool.Count(); }
    std::int32_t Active() const override { return _pool.Active(); }
    std::int32_t Inactive() const override { return _pool.Inactive(); }
    std::uint32_t MaximumInactiveElements() const override { return _pool.MaximumInactiveElements(); }
    void SetMaximumInactiveElements(std::uint32_t value) override { _pool.SetMaximumInactiveElements(value); }
    Engine::Ref<T> Get() override { return _pool.Get(); }
    void Release(Engine::Ref<T> element) override { _pool.Release(element); }
    void Clear() override { _pool.Clear(); }
    void Populate(std::uint32_t size) override { _pool.Populate(size); }

    const Engine::Ref<Engine::GameObject>& HostObject() const { return _hostObject; }

private:
    // Adds a new component to the host for every element and destroys the component with the element.
    class HostedPool final : public BaseObjectPool<Engine::Ref<T>> {
    public:
        explicit HostedPool(const Engine::Ref<Engine::GameObject>& host) : _host(host) {}

    protected:
        Engine::Ref<T> CreateElement() override {
            return _host ? Engine::Ref<T>(_host->template AddComponent<T>()) : Engine::Ref<T>();
        }
        void DestroyElement(Engine::Ref<T> element) override {
            if (element) Engine::Object::Destroy(element.get());
        }

    private:
        const Engine::Ref<Engine::GameObject>& _host;
    };

    Engine::Ref<Engine::GameObject> _hostObject;
    HostedPool _pool;
};

} // namespace Vantrel
