/*
 * Calls ResetStatus on the listed buff triggers and enemies when a collider on the player layer
 * enters the volume. The contact count gates this: it must be 0 for an entry to act, exits lower
 * it, and each countdown start clears it.
 */
#include "game/racing/RefreshTrigger.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/physics/Collider.h"
#include "game/core/RaceFlow.h"
#include "game/racing/BuffTrigger.h"
#include "game/track/Layers.h"
#include "game/vehicles/Enemy.h"

#include <algorithm>

namespace Game {

void RefreshTrigger::Awake() {
    RaceFlow::OnCountdownStart.Add(Engine::Delegate<void()>(this, &RefreshTrigger::OnCountdownStart));
}

void RefreshTrigger::OnDestroy() {
    // The event is static and outlives this component, so the delegate holding its address has to
    // go before the object does.
    RaceFlow::OnCountdownStart.Remove(Engine::Delegate<void()>(this, &RefreshTrigger::OnCountdownStart));
}

void RefreshTrigger::OnTriggerEnter(Engine::Collider* other) {
    if (_contacts > 0 || !other || other->gameObject()->layer() != Layers::Player()) return;
    _contacts += 1;
    for (const auto& trigger : buffTriggers)
        if (trigger) trigger->ResetStatus();
    for (const auto& enemy : enemies)
        if (enemy) enemy->ResetStatus();
}

void RefreshTrigger::OnTriggerExit(Engine::Collider* other) {
    if (!other || other->gameObject()->layer() != Layers::Player()) return;
    // An exit can arrive after the countdown start has zeroed the count; the clamp stops it from
    // going to -1.
    _contacts = std::max(0, _contacts - 1);
}

ENGINE_REFLECT_BASES(RefreshTrigger, "Game.RefreshTrigger", BASES(Engine::Component), FIELD(buffTriggers),
                     FIELD(enemies));

} // namespace Game
