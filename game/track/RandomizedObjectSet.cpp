/*
 * Gathers the direct children once on waking, then leaves one of them active at each countdown
 * start. The delegate removed in OnDestroy is built from the same object and method as the one
 * added in Awake.
 */
#include "game/track/RandomizedObjectSet.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/core/Transform.h"
#include "engine/math/Random.h"
#include "game/core/RaceFlow.h"

namespace Game {

void RandomizedObjectSet::Awake() {
    _trans = transform();
    for (int i = 0; i < _trans->childCount(); ++i)
        _objects.emplace_back(_trans->GetChild(i)->gameObject());
    RaceFlow::OnCountdownStart.Add(Engine::Delegate<void()>(this, &RandomizedObjectSet::OnCountdownStart));
}

void RandomizedObjectSet::OnDestroy() {
    RaceFlow::OnCountdownStart.Remove(
        Engine::Delegate<void()>(this, &RandomizedObjectSet::OnCountdownStart));
}

void RandomizedObjectSet::OnCountdownStart() {
    if (_objects.empty()) return;
    const int chosen = Engine::Random::Range(0, static_cast<int>(_objects.size()));
    // All entries are set, not just the drawn one, so the previous race's choice is switched off:
    // with three children and a draw of 1, children 0 and 2 go inactive.
    for (size_t i = 0; i < _objects.size(); ++i)
        if (_objects[i]) _objects[i]->SetActive(static_cast<int>(i) == chosen);
}

ENGINE_REFLECT_BASES(RandomizedObjectSet, "Game.RandomizedObjectSet", BASES(Engine::Component));

} // namespace Game
