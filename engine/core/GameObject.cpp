/*
 * Creates game objects through the current world, attaches components to them and carries changes
 * of active state down the hierarchy. An object's effective state combines its own flag with its
 * parent's; when it flips, the world is told about each affected component and the children are
 * recomputed in turn. The component searches of the header run on the two visitor walks here,
 * while lookups by name or tag scan the world's objects.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"

namespace Engine {

GameObject::GameObject(std::string name) : Object(std::move(name)) {}

// Removes the newest component first. Left to member destruction, _tag, declared after
// _components, would be gone before the components were.
GameObject::~GameObject() {
    // Components go before the object they point back to.
    while (!_components.empty()) _components.pop_back();
}

GameObject* GameObject::Create(std::string name) {
    World& world = World::Current();
    return world.NewGameObject(std::move(name), world.activeScene());
}

GameObject* GameObject::Create(std::string name, Scene scene) {
    return World::Current().NewGameObject(std::move(name), scene);
}

Scene GameObject::scene() const { return Scene(_sceneHandle); }

void GameObject::SetLayer(int layer) {
    // Layers run from 0 to 31; a value such as 32 or -1 leaves the current layer in place.
    if (layer >= 0 && layer < 32) _layer = layer;
}

// The back pointer, sequence number and place in the list are set before the world hears of the
// component, so code run by ComponentAdded finds it fully attached. The object keeps ownership;
// the returned pointer only refers to it.
Component* GameObject::AttachComponent(std::unique_ptr<Component> component) {
    Component* c = component.get();
    c->_gameObject = this;
    c->_sequence = World::Current().NextSequence();
    _components.push_back(std::move(component));
    World::Current().ComponentAdded(c);
    return c;
}

Component* GameObject::AddComponent(const TypeInfo& type) {
    std::unique_ptr<Component> component = type.CreateAs<Component>();
    if (!component) return nullptr;
    return AttachComponent(std::move(component));
}

// A root counts as having an active parent. Under an inactive parent only _activeSelf changes:
// RecomputeActive(false) finds the effective state still false and stops.
void GameObject::SetActive(bool value) {
    if (_activeSelf == value || IsDestroyed()) return;
    _activeSelf = value;
    Transform* parent = _transform->parent();
    RecomputeActive(parent ? parent->gameObject()->activeInHierarchy() : true);
}

void GameObject::RecomputeActive(bool parentActive) {
    const bool active = parentActive && _activeSelf;
    // With no change here, nothing below can change on this object's account, so the whole subtree
    // is skipped.
    if (active == _activeInHierarchy) return;
    _activeInHierarchy = active;
    World& world = World::Current();
    if (active) {
        World::CountObjectActivated();
        // Indexing with a fresh size each pass stays valid if a world call adds components and the
        // vector reallocates.
        for (size_t i = 0; i < _components.size(); ++i) {
            Component* c = _components[i].get();
            if (c->IsDestroyed()) continue;
            // A component not yet awoken, for instance one attached while the object was inactive,
            // goes through ComponentAdded instead of being switched live directly.
            if (!c->_awoken) {
                world.ComponentAdded(c);
                continue;
            }
            // The member is read again, not the local `active`, because an earlier call in this
            // loop may have deactivated the object.
            if (c->_enabled && _activeInHierarchy) world.ComponentLive(c, true);
        }
    } else {
        for (size_t i = 0; i < _components.size(); ++i) {
            Component* c = _components[i].get();
            world.ComponentLive(c, false);
            world.StopRoutines(c);
            world.CancelInvokes(c, {}, true);
        }
    }
    // Passes the current member value, so children follow the latest state even if it changed
    // during the loops above.
    for (size_t i = 0; i < _transform->_children.size(); ++i)
        _transform->_children[i]->gameObject()->RecomputeActive(_activeInHierarchy);
}

bool GameObject::VisitParentsImpl(bool includeInactive, void* ctx, Visitor visit) const {
    for (const Transform* t = _transform; t; t = t->parent()) {
        const GameObject* go = t->gameObject();
        // An inactive object is skipped but the climb goes on to its parents.
        if (!includeInactive && !go->_activeInHierarchy) continue;
        for (const auto& c : go->_components)
            if (!c->IsDestroyed() && !visit(ctx, c.get())) return false;
    }
    return true;
}

// An inactive object ends the walk of its whole branch, since its descendants are inactive too.
// False means the visitor asked to stop, and it passes up through every recursion level. The
// visitor must not add or remove components on the object being walked, as the loop holds
// iterators.
bool GameObject::VisitChildrenImpl(bool includeInactive, void* ctx, Visitor visit) const {
    if (!includeInactive && !_activeInHierarchy) return true;
    for (const auto& c : _components)
        if (!c->IsDestroyed() && !visit(ctx, c.get())) return false;
    for (const Transform* child : _transform->_children)
        if (!child->gameObject()->VisitChildrenImpl(includeInactive, ctx, visit)) return false;
    return true;
}

GameObject* GameObject::Find(std::string_view name) {
    GameObject* found = nullptr;
    World::Current().ForEachObject([&](GameObject* go) {
        // The callback cannot end the walk, so testing `found` first keeps the first match and
        // makes the remaining visits cheap.
        if (!found && go->_activeInHierarchy && go->name() == name && go->scene().isLoaded()) found = go;
    });
    return found;
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
    GameObject* found = nullptr;
    World::Current().ForEachObject([&](GameObject* go) {
        if (!found && go->_activeInHierarchy && go->_tag == tag) found = go;
    });
    return found;
}

} // namespace Engine
