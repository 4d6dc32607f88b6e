/*
 * Turns both physics callbacks into the one static OnEnter event, so a listener subscribes once
 * for all volumes and tells them apart by the first argument; a null collider raises nothing.
 */
#include "game/track/ActionTrigger.h"

#include "engine/core/Reflect.h"
#include "engine/physics/Collision.h"

namespace Game {

void ActionTrigger::OnTriggerEnter(Engine::Collider* other) {
    if (other) OnEnter.Invoke(this, other);
}

void ActionTrigger::OnCollisionEnter(const Engine::Collision& collision) {
    if (Engine::Collider* other = collision.collider()) OnEnter.Invoke(this, other);
}

ENGINE_REFLECT_ENUM(ActionTrigger::Type, "Game.ActionTrigger+Type", VALUE(Checkpoint), VALUE(TrackEnd),
                    VALUE(Suture), VALUE(Reset), VALUE(Cancel));
ENGINE_REFLECT_BASES(ActionTrigger, "Game.ActionTrigger", BASES(Engine::Component), FIELD(type));

} // namespace Game
