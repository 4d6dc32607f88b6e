#pragma once
// A game object: a named node of the scene hierarchy (through its Transform) carrying components.
// Objects are owned by the world; code holds raw pointers for the moment or Ref<T> across frames.
#include "engine/core/CachedCast.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"

#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

namespace Engine {

class Component;
class Transform;
class TypeInfo;

class GameObject final : public Object {
public:
    // Creates an object in the active scene (or `scene` when given), at the world origin.
    static GameObject* Create(std::string name = "GameObject");
    static GameObject* Create(std::string name, Scene scene);
    ~GameObject() override;

    Transform* transform() const { return _transform; }
    Scene scene() const;

    int layer() const { return _layer; }
    void SetLayer(int layer);
    const std::string& tag() const { return _tag; }
    void SetTag(std::string tag) { _tag = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return _tag == tag; }

    bool activeSelf() const { return _activeSelf; }
    bool activeInHierarchy() const { return _activeInHierarchy; }
    void SetActive(bool value);

    template <class T, class... Args> T* AddComponent(Args&&... args);
    // Adds a component by its registered type; null when the type is unknown or not a component.
    Component* AddComponent(const TypeInfo& type);

    template <class T> T* GetComponent() const;
    template <class T> void GetComponents(std::vector<T*>& out) const;
    template <class T> T* GetComponentInParent(bool includeInactive = false) const;
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;
    const std::vector<std::unique_ptr<Component>>& components() const { return _components; }

    // Finds an active object by name among the loaded scenes.
    static GameObject* Find(std::string_view name);
    static GameObject* FindWithTag(std::string_view tag);

private:
    friend class World;
    friend class Transform;
    friend class Component;
    explicit GameObject(std::string name);

    Component* AttachComponent(std::unique_ptr<Component> component);
    // Walks this object and its parents (or, depth first, its children) handing each live component
    // to `visit` until it returns false. Inactive objects are skipped unless includeInactive.
    template <class F> void VisitParents(bool includeInactive, F&& visit) const {
        VisitParentsImpl(includeInactive, &visit, [](void* f, Component* c) { return (*static_cast<std::remove_reference_t<F>*>(f))(c); });
    }
    template <class F> void VisitChildren(bool includeInactive, F&& visit) const {
        VisitChildrenImpl(includeInactive, &visit, [](void* f, Component* c) { return (*static_cast<std::remove_reference_t<F>*>(f))(c); });
    }
    using Visitor = bool (*)(void*, Component*);
    bool VisitParentsImpl(bool includeInactive, void* ctx, Visitor visit) const;
    bool VisitChildrenImpl(bool includeInactive, void* ctx, Visitor visit) const;
    void RecomputeActive(bool parentActive);

    Transform* _transform = nullptr;
    std::vector<std::unique_ptr<Component>> _components;
    std::string _tag = "Untagged";
    int _layer = 0;
    int _sceneHandle = 0;
    int _worldIndex = -1;
    bool _activeSelf = true;
    bool _activeInHierarchy = true;
    bool _destroying = false;
};

template <class T, class... Args> T* GameObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a Component type");
    return static_cast<T*>(AttachComponent(std::make_unique<T>(std::forward<Args>(args)...)));
}

template <class T> T* GameObject::GetComponent() const {
    for (const auto& c : _components)
        if (!c->IsDestroyed())
            if (auto* t = CachedCast<T>(c.get())) return t;
    return nullptr;
}

template <class T> void GameObject::GetComponents(std::vector<T*>& out) const {
    for (const auto& c : _components)
        if (!c->IsDestroyed())
            if (auto* t = CachedCast<T>(c.get())) out.push_back(t);
}

template <class T> T* GameObject::GetComponentInParent(bool includeInactive) const {
    T* found = nullptr;
    VisitParents(includeInactive, [&found](Component* c) {
        found = CachedCast<T>(c);
        return found == nullptr;
    });
    return found;
}

template <class T> T* GameObject::GetComponentInChildren(bool includeInactive) const {
    T* found = nullptr;
    VisitChildren(includeInactive, [&found](Component* c) {
        found = CachedCast<T>(c);
        return found == nullptr;
    });
    return found;
}

template <class T> void GameObject::GetComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
    VisitChildren(includeInactive, [&out](Component* c) {
        if (T* t = CachedCast<T>(c)) out.push_back(t);
        return true;
    });
}

// Components of a type on objects of the loaded scenes (active ones only unless includeInactive).
template <class T> void FindObjectsOfType(std::vector<T*>& out, bool includeInactive = false) {
    World::Current().ForEachObject([&](GameObject* go) {
        if (!go->IsDestroyed() && (includeInactive || go->activeInHierarchy())) go->GetComponents<T>(out);
    });
}
template <class T> std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    std::vector<T*> out;
    FindObjectsOfType<T>(out, includeInactive);
    return out;
}
template <class T> T* FindObjectOfType(bool includeInactive = false) {
    T* found = nullptr;
    World::Current().ForEachObject([&](GameObject* go) {
        if (!found && !go->IsDestroyed() && (includeInactive || go->activeInHierarchy())) found = go->GetComponent<T>();
    });
    return found;
}

template <class T> T* Component::GetComponent() const { return _gameObject->GetComponent<T>(); }
template <class T> T* Component::GetComponentInParent(bool includeInactive) const {
    return _gameObject->GetComponentInParent<T>(includeInactive);
}
template <class T> T* Component::GetComponentInChildren(bool includeInactive) const {
    return _gameObject->GetComponentInChildren<T>(includeInactive);
}
template <class T>
void Component::GetComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
    _gameObject->GetComponentsInChildren<T>(out, includeInactive);
}

} // namespace Engine
