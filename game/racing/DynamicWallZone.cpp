/*
 * Passes trigger callbacks on to the listeners of OnStay and OnExit, but just for colliders on the
 * player layer, so other objects in the volume do not move the wall.
 */
#include "game/racing/DynamicWallZone.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/physics/Collider.h"
#include "game/track/Layers.h"

namespace Game {

void DynamicWallZone::OnTriggerStay(Engine::Collider* other) {
    if (other && other->gameObject()->layer() == Layers::Player()) OnStay.Invoke();
}

void DynamicWallZone::OnTriggerExit(Engine::Collider* other) {
    if (other && other->gameObject()->layer() == Layers::Player()) OnExit.Invoke();
}

ENGINE_REFLECT_BASES(DynamicWallZone, "Game.DynamicWallZone", BASES(Engine::Component));

} // namespace Game
