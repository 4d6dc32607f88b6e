/*
 * Counts the knocked-away obstacles of a set and brings down the whole set at the threshold. Awake
 * hooks each element's OnDestroyed, the handler counts, and the countdown clears count and flag
 * for the next race.
 */
#include "game/racing/DestroyableGroup.h"

#include "engine/core/Reflect.h"
#include "engine/core/Time.h"
#include "game/core/RaceFlow.h"
#include "game/racing/Destroyable.h"

namespace Game {

namespace {
using Listener = Engine::Delegate<void(Engine::Vector3, Engine::Vector3)>;
}

void DestroyableGroup::Awake() {
    for (const auto& element : elements)
        if (element) element->OnDestroyed.Add(Listener(this, &DestroyableGroup::OnElementDestroyed));
    RaceFlow::OnCountdownStart.Add(Engine::Delegate<void()>(this, &DestroyableGroup::OnCountdownStart));
}

// Removes equal delegates to those Awake added, so no event keeps a call into a destroyed group.
void DestroyableGroup::OnDestroy() {
    for (const auto& element : elements)
        if (element) element->OnDestroyed.Remove(Listener(this, &DestroyableGroup::OnElementDestroyed));
    RaceFlow::OnCountdownStart.Remove(Engine::Delegate<void()>(this, &DestroyableGroup::OnCountdownStart));
}

void DestroyableGroup::OnCountdownStart() {
    _destroyedCount = 0;
    _destroyed = false;
}

void DestroyableGroup::OnElementDestroyed(Engine::Vector3 point, Engine::Vector3 velocity) {
    if (_destroyed) return;
    _destroyedCount += 1;
    if (_destroyedCount < threshold) return;
    // Set before the loop, so an OnDestroyed raised by the calls below returns at the first check
    // and cannot start a second round.
    _destroyed = true;
    const float now = Engine::Time::time();
    for (const auto& element : elements) {
        if (!element) continue;
        element->SetDamageTime(now);
        // False keeps these falls from counting as the player's own.
        element->Destroy(point, velocity, forceFactor, false);
    }
}

ENGINE_REFLECT_BASES(DestroyableGroup, "Game.DestroyableGroup", BASES(Engine::Component), FIELD(threshold),
                     FIELD(elements), FIELD(forceFactor));

} // namespace Game
