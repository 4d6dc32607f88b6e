/*
 * Runs one prop from engine callbacks: Awake records its position and initial `active` flag, a
 * trigger hit schedules Enable after `delay`, and Update moves the prop while `active` is set. The
 * countdown handler writes the recorded values back, so a prop authored as active goes on moving
 * from its start point. `active` is therefore both an authored setting and the running state, and
 * Awake has to copy it before Enable can change it.
 */
#include "game/race/environment/CustomAnimation.h"

#include "engine/core/Delegate.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Collider.h"
#include "game/core/RaceFlow.h"
#include "game/track/Layers.h"

namespace Game {

Engine::GameObject* CustomAnimation::AnimatedObject() {
    return animatedObject ? animatedObject.get() : gameObject();
}

Engine::Transform* CustomAnimation::AnimatedTransform() {
    if (!_animatedTransform) _animatedTransform = AnimatedObject()->transform();
    return _animatedTransform.get();
}

void CustomAnimation::Awake() {
    _defaultPosition = AnimatedTransform()->position();
    _defaultState = active;
    // A prop that moves itself stays on so that its trigger still sees the car.
    if (showOnAnimStart && AnimatedObject() != gameObject()) AnimatedObject()->SetActive(active);
    RaceFlow::OnCountdownStart.Add(Engine::Delegate<void()>(this, &CustomAnimation::CountdownStarted));
    _subscribed = true;
}

// The delegate is built from the same object and method as in Awake so that it matches the one
// added. `_subscribed` skips the removal when Awake has not run.
void CustomAnimation::OnDestroy() {
    if (!_subscribed) return;
    RaceFlow::OnCountdownStart.Remove(Engine::Delegate<void()>(this, &CustomAnimation::CountdownStarted));
    _subscribed = false;
}

void CustomAnimation::CountdownStarted() {
    AnimatedTransform()->SetPosition(_defaultPosition);
    active = _defaultState;
    if (showOnAnimStart && AnimatedObject() != gameObject()) AnimatedObject()->SetActive(active);
}

void CustomAnimation::Enable() {
    active = true;
    if (showOnAnimStart) AnimatedObject()->SetActive(true);
}

void CustomAnimation::OnTriggerEnter(Engine::Collider* other) {
    if (!other || other->gameObject()->layer() != Layers::Player()) return;
    Invoke(EnableName, [this] { Enable(); }, delay);
}

void CustomAnimation::Update() {
    if (!active) return;
    const float dt = Engine::Time::deltaTime();
    for (const auto& rotor : rotors)
        if (rotor) rotor->Rotate(Engine::Vector3::up(), rotorSpeed * dt, Engine::Space::Self);
    // Acceleration mode closes a `dt`-sized share of the remaining gap each frame. With `dt` 0.02
    // and a target of 10, the speed goes 0, 0.2, 0.396. The clamp stops a frame longer than one
    // second from overshooting.
    if (velocityMode == VelocityMode::Constant)
        _currentVelocity = velocity;
    else
        _currentVelocity = Engine::Vector3::Lerp(_currentVelocity, velocity, Engine::Mathf::Clamp01(dt));
    Engine::Transform* moved = AnimatedTransform();
    // In Local mode `velocity` is read in the prop's own axes, so its path bends when the prop
    // turns.
    const Engine::Vector3 step = moveMode == MoveMode::Local ? moved->TransformDirection(_currentVelocity) : _currentVelocity;
    moved->SetPosition(moved->position() + step * dt);
}

ENGINE_REFLECT_ENUM(CustomAnimation::MoveMode, "Game.CustomAnimation+MoveMode", VALUE(World), VALUE(Local));
ENGINE_REFLECT_ENUM(CustomAnimation::VelocityMode, "Game.CustomAnimation+VelocityMode", VALUE(Acceleration),
                    VALUE(Constant));
ENGINE_REFLECT_BASES(CustomAnimation, "Game.CustomAnimation", BASES(Engine::Component), FIELD(rotors),
                     FIELD(animatedObject), FIELD(velocity), FIELD(rotorSpeed), FIELD(moveMode), FIELD(velocityMode),
                     FIELD(delay), FIELD(showOnAnimStart), FIELD(active));

} // namespace Game
