/*
 * Switches a scene object or its day-night cycle on when the player car enters, and puts it back
 * to its initial state on request. Awake resolves the target, and both OnTriggerEnter and
 * SetInitialState then act on it according to the type.
 */
#include "game/race/environment/ActivationTrigger.h"

#include "engine/core/Debug.h"
#include "engine/core/Delegate.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/physics/Collider.h"
#include "game/core/RaceFlow.h"
#include "game/race/environment/DayNightCycle.h"
#include "game/track/Layers.h"

namespace Game {

void ActivationTrigger::Awake() {
    _sceneObject = holder;
    if (!_sceneObject) {
        Engine::Debug::LogError("Activation trigger " + gameObject()->name() + " has no scene object to switch");
    } else {
        // Stays null when the object has no cycle; a trigger of the cycle type then does nothing.
        _dayNightCycle = _sceneObject->GetComponent<DayNightCycle>();
    }
    RaceFlow::OnCountdownStart.Add(Engine::Delegate<void()>(this, &ActivationTrigger::SetInitialState));
    _subscribed = true;
}

void ActivationTrigger::Start() {
    StartRoutine(InitDelayedName, InitDelayed());
}

void ActivationTrigger::OnDestroy() {
    // Awake sets the flag, so a trigger that never subscribed has nothing to remove.
    if (!_subscribed) return;
    RaceFlow::OnCountdownStart.Remove(Engine::Delegate<void()>(this, &ActivationTrigger::SetInitialState));
    _subscribed = false;
}

// After every other object's start, so the initial state is the last word.
Engine::Routine ActivationTrigger::InitDelayed() {
    co_yield Engine::Wait::NextFrame();
    SetInitialState();
}

void ActivationTrigger::SetInitialState() {
    // For the cycle type only the cycle is reset; the object carrying it is not switched off.
    if (type == Type::DayNightCycle) {
        if (!_dayNightCycle) return;
        _dayNightCycle->SetActive(false);
        _dayNightCycle->Restore();
    } else if (_sceneObject) {
        _sceneObject->SetActive(false);
    }
}

// There is no exit handler: once switched on, the target stays on until SetInitialState runs, and
// entering again just repeats the call.
void ActivationTrigger::OnTriggerEnter(Engine::Collider* other) {
    if (!other || other->gameObject()->layer() != Layers::Player()) return;
    if (type == Type::DayNightCycle) {
        if (_dayNightCycle) _dayNightCycle->SetActive(true);
    } else if (_sceneObject) {
        _sceneObject->SetActive(true);
    }
}

ENGINE_REFLECT_ENUM(ActivationTrigger::Type, "Game.ActivationTrigger+Type", VALUE(SceneObject), VALUE(DayNightCycle));
ENGINE_REFLECT_BASES(ActivationTrigger, "Game.ActivationTrigger", BASES(Engine::Component), FIELD(holder), FIELD(type));

} // namespace Game
