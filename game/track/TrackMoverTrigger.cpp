/*
 * Applies a list of stop-or-go actions to movers when a collider on the player layer enters, then
 * ignores further entries until the next countdown. The movers restore their own flag and distance
 * at that countdown, so the effects last for one race at most.
 */
#include "game/track/TrackMoverTrigger.h"

#include "engine/core/Delegate.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/physics/Collider.h"
#include "game/core/RaceFlow.h"
#include "game/track/Layers.h"
#include "game/track/TrackMover.h"

namespace Game {

ENGINE_REFLECT(TrackMoverTrigger::Action, "Game.TrackMoverTrigger+Action", FIELD(trackMover), FIELD(stop),
               FIELD(distance));
ENGINE_REFLECT_BASES(TrackMoverTrigger, "Game.TrackMoverTrigger", BASES(Engine::Component), FIELD(actions));

void TrackMoverTrigger::Awake() {
    RaceFlow::OnCountdownStart.Add(Engine::Delegate<void()>(this, &TrackMoverTrigger::OnCountdownStart));
}

void TrackMoverTrigger::OnDestroy() {
    RaceFlow::OnCountdownStart.Remove(Engine::Delegate<void()>(this, &TrackMoverTrigger::OnCountdownStart));
}

void TrackMoverTrigger::OnTriggerEnter(Engine::Collider* other) {
    if (_triggered || !other || other->gameObject()->layer() != Layers::Player()) return;
    for (const Action& action : actions) {
        TrackMover* mover = action.trackMover.get();
        // An unset or destroyed mover is skipped without holding back the other actions.
        if (!mover) continue;
        mover->stopped = action.stop;
        mover->SetDistance(action.distance);
    }
    // Set after the whole list has run, so a car with several colliders, or one that enters again,
    // does not reset the movers' distances.
    _triggered = true;
}

} // namespace Game
