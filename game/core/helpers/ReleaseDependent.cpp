/*
 * Applies the reflected flag to the object's active state on waking; the default switches the
 * object off.
 */
#include "game/core/helpers/ReleaseDependent.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"

namespace Game {

void ReleaseDependent::Awake() {
    gameObject()->SetActive(active);
}

ENGINE_REFLECT_BASES(ReleaseDependent, "Game.ReleaseDependent", BASES(Engine::Component), FIELD(active));

} // namespace Game
