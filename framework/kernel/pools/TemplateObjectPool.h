#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Prefab.h"
#include "engine/core/SceneFile.h"
#include "engine/core/Transform.h"
#include "framework/kernel/ArgumentException.h"
#include "framework/kernel/Exceptions.h"
#include "framework/kernel/pools/BaseObjectPool.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>

namespace Vantrel {

// What a template pool tells its owner; showing and hiding pooled objects is the callbacks' work.
template <class E> struct TemplateObjectPoolCallbacks {
    std::function<void(E*)> objectCreated;
    std::function<void(E*)> willDestroyObject;
    std::function<void(E*)> objectTaken;
    std::function<void(E*)> objectReturned;
};

template <class T = void> class TemplateObjectPool;

// A pool of copies of a template object, given as an object or as the path of a packaged prefab. Copies
// are made at the origin without rotation and put under the parent (when given) keeping their local pose.
// A missing template is reported through the exceptions policy; such a pool hands out null handles.
template <> class TemplateObjectPool<void> : public BaseObjectPool<Engine::Ref<Engine::GameObject>> {
public:
    using Callbacks = TemplateObjectPoolCallbacks<Engine::GameObject>;

    TemplateObjectPool(Engine::GameObject* templateObject, bool applyTemplateScale = false,
                       Callbacks callbacks = {});
    TemplateObjectPool(Engine::GameObject* templateObject, Engine::GameObject* parent,
                       bool applyTemplateScale = false, Callbacks callbacks = {});
    TemplateObjectPool(std::string_view resourcePath, bool applyTemplateScale = false,
                       Callbacks callbacks = {});
    TemplateObjectPool(std::string_view resourcePath, Engine::GameObject* parent,
                       bool applyTemplateScale = false, Callbacks callbacks = {});
    ~TemplateObjectPool() override = default;
    TemplateObjectPool(const TemplateObjectPool&) = delete;
    TemplateObjectPool& operator=(const TemplateObjectPool&) = delete;

    bool HasTemplate() const { return static_cast<bool>(_templateObject) || _prefab != nullptr; }

protected:
    Engine::Ref<Engine::GameObject> CreateElement() override;
    void DestroyElement(Engine::Ref<Engine::GameObject> element) override;
    void OnObjectTaken(Engine::Ref<Engine::GameObject> element) override;
    void OnObjectReturned(Engine::Ref<Engine::GameObject> element) override;

    // The template object; null for a prefab template or without one.
    Engine::GameObject* TemplateObject() const { return _templateObject.get(); }
    // The simple name of a type, as the pools' messages name types.
    static std::string TypeName(const std::type_info& type);

private:
    void RequireTemplate(std::string_view resourcePath);

    Engine::Ref<Engine::GameObject> _templateObject;
    std::shared_ptr<Engine::Prefab> _prefab;
    Engine::Ref<Engine::Transform> _parent;
    bool _applyScale = false;
    Callbacks _callbacks;
};

// A template pool handing out the T component of each copy; the template must carry a T.
template <class T> class TemplateObjectPool : public TemplateObjectPool<void> {
public:
    using TypedCallbacks = TemplateObjectPoolCallbacks<T>;

    TemplateObjectPool(Engine::GameObject* templateObject, bool applyTemplateScale = false,
                       TypedCallbacks callbacks = {})
        : TemplateObjectPool<void>(templateObject, applyTemplateScale), _typed(std::move(callbacks)) {
        RequireComponent();
    }
    TemplateObjectPool(Engine::GameObject* templateObject, Engine::GameObject* parent,
                       bool applyTemplateScale = false, TypedCallbacks callbacks = {})
        : TemplateObjectPool<void>(templateObject, parent, applyTemplateScale), _typed(std::move(callbacks)) {
        RequireComponent();
    }
    TemplateObjectPool(T* templateComponent, bool applyTemplateScale = false, TypedCallbacks callbacks = {})
        : TemplateObjectPool(templateComponent ? templateComponent->gameObject() : nullptr,
                             applyTemplateScale, std::move(callbacks)) {}
    TemplateObjectPool(T* templateComponent, Engine::GameObject* parent, bool applyTemplateScale = false,
                       TypedCallbacks callbacks = {})
        : TemplateObjectPool(templateComponent ? templateComponent->gameObject() : nullptr, parent,
                             applyTemplateScale, std::move(callbacks)) {}
    TemplateObjectPool(std::string_view resourcePath, bool applyTemplateScale = false,
                       TypedCallbacks callbacks = {})
        : TemplateObjectPool<void>(resourcePath, applyTemplateScale), _typed(std::move(callbacks)) {
        RequireComponent();
    }
    TemplateObjectPool(std::string_view resourcePath, Engine::GameObject* parent,
                       bool applyTemplateScale = false, TypedCallbacks callbacks = {})
        : TemplateObjectPool<void>(resourcePath, parent, applyTemplateScale), _typed(std::move(callbacks)) {
        RequireComponent();
    }

    // The T component of a pooled copy.
    Engine::Ref<T> GetComponent() {
        Engine::Ref<Engine::GameObject> element = Get();
        return element ? Engine::Ref<T>(element->template GetComponent<T>()) : Engine::Ref<T>();
    }
    // Returns the component's object to the pool.
    void ReleaseComponent(T* component) {
        if (component != nullptr) Release(Engine::Ref<Engine::GameObject>(component->gameObject()));
    }

protected:
    Engine::Ref<Engine::GameObject> CreateElement() override {
        Engine::Ref<Engine::GameObject> copy = TemplateObjectPool<void>::CreateElement();
        // A prefab template is checked on its first copy.
        if (copy && !_checked) {
            _checked = true;
            if (copy->template GetComponent<T>() == nullptr) ReportMissingComponent();
        }
        if (copy && _typed.objectCreated) _typed.objectCreated(copy->template GetComponent<T>());
        return copy;
    }
    void DestroyElement(Engine::Ref<Engine::GameObject> element) override {
        if (element && _typed.willDestroyObject)
            _typed.willDestroyObject(element->template GetComponent<T>());
        TemplateObjectPool<void>::DestroyElement(element);
    }
    void OnObjectTaken(Engine::Ref<Engine::GameObject> element) override {
        TemplateObjectPool<void>::OnObjectTaken(element);
        if (element && _typed.objectTaken) _typed.objectTaken(element->template GetComponent<T>());
    }
    void OnObjectReturned(Engine::Ref<Engine::GameObject> element) override {
        TemplateObjectPool<void>::OnObjectReturned(element);
        if (element && _typed.objectReturned) _typed.objectReturned(element->template GetComponent<T>());
    }

private:
    void RequireComponent() {
        Engine::GameObject* templateObject = TemplateObject();
        if (templateObject == nullptr)
            return; // a prefab is checked on its first copy; no template is reported
        _checked = true;
        if (templateObject->template GetComponent<T>() == nullptr) ReportMissingComponent();
    }
    void ReportMissingComponent() {
        std::string name = TypeName(typeid(T));
        Exceptions::Throw(ArgumentException("TemplateObjectPool<" + name + "> requires component of " + name +
                                            " type attached to template. Validate "));
    }

    TypedCallbacks _typed;
    bool _checked = false;
};

} // namespace Vantrel
