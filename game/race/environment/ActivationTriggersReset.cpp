/*
 * Puts the activation triggers back to their initial state when the player car enters this volume,
 * using a list gathered once in Awake.
 */
#include "game/race/environment/ActivationTriggersReset.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/physics/Collider.h"
#include "game/race/environment/ActivationTrigger.h"
#include "game/track/Layers.h"

namespace Game {

void ActivationTriggersReset::Awake() {
    // A trigger created after this point is not in the list and will not be reset.
    for (ActivationTrigger* trigger : Engine::FindObjectsOfType<ActivationTrigger>(true)) _triggers.emplace_back(trigger);
}

void ActivationTriggersReset::OnTriggerEnter(Engine::Collider* other) {
    if (!other || other->gameObject()->layer() != Layers::Player()) return;
    // Entries that have become empty are skipped.
    for (const auto& trigger : _triggers)
        if (trigger) trigger->SetInitialState();
}

ENGINE_REFLECT_BASES(ActivationTriggersReset, "Game.ActivationTriggersReset", BASES(Engine::Component));

} // namespace Game
