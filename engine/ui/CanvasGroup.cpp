/*
 * Keeps a group's own settings and answers what the groups from a transform up to the root add up
 * to. Both static queries walk the parents afresh on each call, so they hold no cached result. A
 * change to one of the flags, like enabling or disabling, goes through Notify to the hierarchy.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/Reflect.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"

namespace Engine {

void CanvasGroup::SetAlpha(float value) {
    // Unlike the flags, a new opacity sends no notice; CombinedAlpha picks it up on its next call.
    _alpha = Mathf::Clamp01(value);
}

void CanvasGroup::SetInteractable(bool value) {
    if (_interactable == value) return;
    _interactable = value;
    Notify();
}

void CanvasGroup::SetBlocksRaycasts(bool value) {
    if (_blocksRaycasts == value) return;
    _blocksRaycasts = value;
    Notify();
}

void CanvasGroup::SetIgnoreParentGroups(bool value) {
    if (_ignoreParentGroups == value) return;
    _ignoreParentGroups = value;
    Notify();
}

void CanvasGroup::Notify() {
    if (gameObject()) UICallbacks::OnHierarchy(transform(), &UICallbacks::CanvasGroupChanged);
}

bool CanvasGroup::IsRaycastLocationValid(const Vector2&, const Camera*) const {
    return _blocksRaycasts;
}

float CanvasGroup::CombinedAlpha(const Transform* transform) {
    float alpha = 1.0f;
    for (const Transform* t = transform; t; t = t->parent()) {
        bool stop = false;
        for (const auto& c : t->gameObject()->components()) {
            const auto* group = CachedCast<const CanvasGroup>(c.get());
            if (!group || group->IsDestroyed() || !group->isActiveAndEnabled()) continue;
            alpha *= group->alpha();
            // The climb stops only after this object's other components are read, and the stopping
            // group still counts: 0.5 here under an ignoring parent of 0.5 gives 0.25, whatever
            // lies above.
            stop = stop || group->ignoreParentGroups();
        }
        if (stop) break;
    }
    return alpha;
}

bool CanvasGroup::AllowsInteraction(const Transform* transform) {
    for (const Transform* t = transform; t; t = t->parent()) {
        bool stop = false;
        for (const auto& c : t->gameObject()->components()) {
            const auto* group = CachedCast<const CanvasGroup>(c.get());
            if (!group || group->IsDestroyed() || !group->isActiveAndEnabled()) continue;
            // One blocking group settles the answer, so groups further up cannot turn interaction
            // back on.
            if (!group->interactable()) return false;
            stop = stop || group->ignoreParentGroups();
        }
        if (stop) break;
    }
    return true;
}

ENGINE_REFLECT_BASES(CanvasGroup, "Engine.CanvasGroup", BASES(UIBehaviour), SERIALIZED_FIELD(_alpha),
                     SERIALIZED_FIELD(_interactable), SERIALIZED_FIELD(_blocksRaycasts),
                     SERIALIZED_FIELD(_ignoreParentGroups));

} // namespace Engine
