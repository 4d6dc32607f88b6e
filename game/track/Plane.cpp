/*
 * Runs a flight between two race events: the countdown start rewinds and enables the component,
 * game over disables it, and Update moves the object in between. Start position and direction are
 * taken once in Awake, in world space, so turning the object later does not bend its path.
 */
#include "game/track/Plane.h"

#include "engine/core/Delegate.h"
#include "engine/core/Reflect.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "game/core/RaceFlow.h"

namespace Game {

ENGINE_REFLECT_BASES(Plane, "Game.Plane", BASES(Engine::Component), FIELD(speed), FIELD(delay), FIELD(forward));

void Plane::Awake() {
    SetEnabled(false);
    _trans = transform();
    _position = _trans->position();
    _direction = _trans->TransformDirection(forward);
    RaceFlow::OnCountdownStart.Add(Engine::Delegate<void()>(this, &Plane::OnCountdownStart));
    RaceFlow::OnGameOver.Add(Engine::Delegate<void()>(this, &Plane::OnGameOver));
}

void Plane::OnDestroy() {
    RaceFlow::OnCountdownStart.Remove(Engine::Delegate<void()>(this, &Plane::OnCountdownStart));
    RaceFlow::OnGameOver.Remove(Engine::Delegate<void()>(this, &Plane::OnGameOver));
}

void Plane::OnCountdownStart() {
    SetEnabled(true);
    _trans->SetPosition(_position);
    _startTime = Engine::Time::time();
    // Without a delay it starts at full speed; otherwise it speeds up from rest.
    _currentSpeed = delay > 0.0f ? 0.0f : speed;
}

void Plane::OnGameOver() {
    SetEnabled(false);
}

void Plane::Update() {
    if (!(Engine::Time::time() - _startTime > delay)) return;
    const float dt = Engine::Time::deltaTime();
    // Closes a share dt of the remaining gap: at speed 300 and dt 0.02, 0 becomes 6, then 11.88.
    // The clamp stops a frame longer than a second from overshooting.
    _currentSpeed += (speed - _currentSpeed) * Engine::Mathf::Clamp01(dt);
    _trans->SetPosition(_trans->position() + _direction * (_currentSpeed * dt));
}

} // namespace Game
