/*
 * Finds a component's rect transform and delivers UI callbacks. UICallbacks::OnHierarchy walks a
 * transform's subtree, parent before children, and hands each object to OnObject, which calls the
 * given function on the UI components that are not destroyed.
 */
#include "engine/ui/UIBehaviour.h"

#include "engine/core/Reflect.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

RectTransform* UIBehaviour::rectTransform() const {
    return gameObject() ? gameObject()->GetComponent<RectTransform>() : nullptr;
}

void UICallbacks::OnObject(GameObject* object, void (*call)(UIBehaviour&)) {
    if (!object || object->IsDestroyed()) return;
    const auto& components = object->components();
    // Callbacks may add components; walk by index over the list as it stands.
    for (size_t i = 0; i < components.size(); ++i) {
        Component* c = components[i].get();
        // An earlier callback in this loop may have destroyed this component while it is still
        // listed.
        if (c->IsDestroyed()) continue;
        if (auto* b = CachedCast<UIBehaviour>(c)) call(*b);
    }
}

// The recursion passes through inactive objects as well; a callback that cares must check IsActive
// itself.
void UICallbacks::OnHierarchy(Transform* root, void (*call)(UIBehaviour&)) {
    if (!root) return;
    OnObject(root->gameObject(), call);
    for (int i = 0; i < root->childCount(); ++i) OnHierarchy(root->GetChild(i), call);
}

ENGINE_REFLECT_BASES(UIBehaviour, "Engine.UIBehaviour", BASES(Component));

} // namespace Engine
