#pragma once
// Sends a UI event to the handlers of an object: every active, enabled component on it that has the
// handler interface, in component order. Hierarchy forms walk up the parents to the first object that
// handles the event.
//
//   ExecuteEvents::Execute(button, pointerData, &IPointerClickHandler::OnPointerClick);
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

#include <array>

namespace Engine {

class ExecuteEvents {
public:
    template <class T, class D, class E>
    static bool Execute(GameObject* target, E& eventData, void (T::*handler)(D&)) {
        if (!target || target->IsDestroyed() || !target->activeInHierarchy()) return false;
        // Handlers may add or remove components: the ones present now are called.
        std::array<T*, 16> found{};
        size_t count = 0;
        for (const auto& c : target->components()) {
            if (count == found.size()) break;
            if (!Receives(c.get())) continue;
            if (T* t = CachedCast<T>(c.get())) found[count++] = t;
        }
        for (size_t i = 0; i < count; ++i) {
            if (!Receives(CachedCast<Component>(found[i]))) continue;
            (found[i]->*handler)(static_cast<D&>(eventData));
        }
        return count > 0;
    }

    // The first object from `root` up its parents that handles T.
    template <class T> static GameObject* GetEventHandler(GameObject* root) {
        for (Transform* t = root && !root->IsDestroyed() ? root->transform() : nullptr; t; t = t->parent())
            if (CanHandleEvent<T>(t->gameObject())) return t->gameObject();
        return nullptr;
    }

    template <class T> static bool CanHandleEvent(GameObject* target) {
        if (!target || target->IsDestroyed() || !target->activeInHierarchy()) return false;
        for (const auto& c : target->components())
            if (Receives(c.get()) && CachedCast<T>(c.get())) return true;
        return false;
    }

    // Sends the event to the first object from `root` up that handles it; that object, or null.
    template <class T, class D, class E>
    static GameObject* ExecuteHierarchy(GameObject* root, E& eventData, void (T::*handler)(D&)) {
        GameObject* target = GetEventHandler<T>(root);
        if (!target) return nullptr;
        Execute(target, eventData, handler);
        return target;
    }

private:
    static bool Receives(const Component* c) { return c && !c->IsDestroyed() && c->isActiveAndEnabled(); }
};

} // namespace Engine
