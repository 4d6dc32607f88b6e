/*
 * Runs a flying enemy through a cycle of approach, hold and fire. Update spins the rotors, turns
 * the life bar to the camera and wakes the helicopter when the player car is near. From then on
 * FixedUpdate steers the body towards a target point and steps the state machine, whose states
 * decide when that point is refreshed and when the weapons are on. Damage ends the cycle through
 * Explode, and ResetStatus puts everything back at the start pose to wait again.
 */
#include "game/vehicles/Helicopter.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Random.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "game/core/RaceFlow.h"
#include "game/race/sound/SoundManager.h"
#include "game/vehicles/LifeBar.h"
#include "game/vehicles/PlayerCar.h"
#include "game/vehicles/RaceView.h"

namespace Game {

using Engine::Quaternion;
using Engine::Vector3;

void Helicopter::Awake() {
    Enemy::Awake();
    _startPosition = transform()->position();
    _startRotation = transform()->eulerAngles();
    RaceFlow::OnGameOver.Add(Engine::Delegate<void()>(this, &Helicopter::OnGameOver));
}

void Helicopter::OnDestroy() {
    Enemy::OnDestroy();
    // Removal has to name the same object and method as the Add in Awake, or the event would keep
    // calling a destroyed helicopter.
    RaceFlow::OnGameOver.Remove(Engine::Delegate<void()>(this, &Helicopter::OnGameOver));
}

void Helicopter::OnGameOver() {
    if (Engine::Rigidbody* body = Rigid()) body->SetIsKinematic(true);
}

void Helicopter::Trigger() {
    Enemy::Trigger();
    // The body must leave kinematic mode here, since FixedUpdate moves it by setting its velocity.
    if (Engine::Rigidbody* body = Rigid()) body->SetIsKinematic(false);
    if (SoundManager* sounds = SoundManager::Instance()) _sfx = sounds->Play(SoundManager::Sound::Helicopter, transform());
    // The offset comes first because UpdateTargetPoint adds it to the car's position.
    PickTargetOffset();
    UpdateTargetPoint();
    SetWeaponsActivated(false);
}

void Helicopter::PickTargetOffset() {
    _targetOffset = targetOffsets.empty()
                        ? Vector3::zero()
                        : targetOffsets[static_cast<size_t>(Engine::Random::Range(0, static_cast<int>(targetOffsets.size())))];
}

// The point to fly to includes the offset, but the stored distance and the rotation refer to the
// car itself, so the helicopter faces the car while flying beside or ahead of it. Without a car
// the last values stay.
void Helicopter::UpdateTargetPoint() {
    PlayerCar* car = PlayerCar::Instance();
    if (!car) return;
    const Vector3 p = car->transform()->position();
    const Vector3 h = transform()->position();
    _targetPosition = p + _targetOffset;
    _targetDistance = (h - p).magnitude();
    const Vector3 look = p - h;
    if (look.sqrMagnitude() > 0.0f) _targetRotation = Quaternion::LookRotation(look, Vector3::up());
}

void Helicopter::Update() {
    Enemy::Update();
    const GameState state = RaceFlow::CurrentState();
    if (state != GameState::Gameplay && state != GameState::RaceEnd) return;
    const float dt = Engine::Time::deltaTime();
    const float target = Damaged() ? 0.0f : 3600.0f;
    // This also runs before the trigger, so the rotors are already up to speed when they first
    // turn. At the full 3600 degrees per second a 0.02 s frame turns them 72 degrees.
    _rotorTorque += (target - _rotorTorque) * Engine::Mathf::Clamp(7.0f * dt, 0.0f, 1.0f);
    if (Triggered()) {
        if (lifeBarTrans) {
            if (const Engine::Transform* camera = RaceView::CameraTransform()) {
                lifeBarTrans->LookAt(camera->position());
                lifeBarTrans->Rotate(Vector3::up(), 180.0f);
            }
        }
        if (lifeBar) lifeBar->UpdateHp(CurrentHp(), hp, 0.0f, false);
        const float turn = _rotorTorque * dt;
        if (mainRotor) mainRotor->SetLocalRotation(mainRotor->localRotation() * Quaternion::AngleAxis(turn, Vector3::up()));
        if (tailRotor)
            tailRotor->SetLocalRotation(tailRotor->localRotation() * Quaternion::AngleAxis(turn, Vector3::right()));
        return;
    }
    PlayerCar* car = PlayerCar::Instance();
    // Squared distances avoid a root: a range of 100 compares against 10000.
    if (car && (car->transform()->position() - transform()->position()).sqrMagnitude() < range * range) Trigger();
}

void Helicopter::FixedUpdate() {
    if (!Triggered() || Damaged()) return;
    Engine::Rigidbody* body = Rigid();
    if (!body) return;
    const float step = Engine::Time::fixedDeltaTime();
    const Vector3 toTarget = _targetPosition - transform()->position();
    const float s = toTarget.magnitude();
    const Vector3 d = s > 1e-5f ? toTarget / s : Vector3::zero();
    // The wanted speed would cover the remaining distance in 20 physics steps, so it falls off
    // near the target. With 0.02 s steps, 10 m asks for 25 m/s, and the cap of 80 applies from 32
    // m outwards. The change is limited per step: at 3 m/s each, reaching 80 from rest takes 27
    // steps.
    const float desired = std::min(s / step / 20.0f, topSpeed);
    _currentSpeed += Engine::Mathf::Clamp(desired - _currentSpeed, -acceleration, acceleration);

    const float maxTurn = angleDelta * step;
    const Quaternion rotation = body->rotation();
    Quaternion turned;
    if (s > 30.0f) {
        const Quaternion r1 = Quaternion::RotateTowards(rotation, _targetRotation, maxTurn);
        // Just the heading is kept from the turn towards the car; the lean is then built afresh
        // about the horizontal axis across the flight direction. Beyond 50 m the helicopter leans
        // into its travel, between 30 and 50 m it leans back. Flight straight up or down has no
        // such axis and gets no lean.
        const Quaternion yaw = Quaternion::AngleAxis(r1.eulerAngles().y, Vector3::up());
        const float pitch = s > 50.0f ? -30.0f : 30.0f;
        const Vector3 axis = Vector3::Cross(d, Vector3::up());
        const Quaternion tilt = axis.sqrMagnitude() > 0.0f ? Quaternion::AngleAxis(pitch, axis) : Quaternion::identity();
        turned = Quaternion::RotateTowards(r1, tilt * yaw, maxTurn);
    } else {
        turned = Quaternion::RotateTowards(rotation, Quaternion::Euler(15.0f, _targetRotation.eulerAngles().y, 0.0f),
                                           maxTurn);
    }
    body->SetRotation(turned);
    // The transform gets the same rotation as the body at once, so code reading it later in this
    // step sees the new heading.
    transform()->SetRotation(turned);
    body->SetVelocity(d * _currentSpeed);
    // Clearing the spin keeps collisions from turning the helicopter against the steering above.
    body->SetAngularVelocity(Vector3::zero());

    switch (_state) {
    case State::Flying: {
        // Distances with distances: the player car's speed becomes the metres it covers in the lead time.
        PlayerCar* car = PlayerCar::Instance();
        const float lead = car ? car->CurrentSpeedMps() * ReachLeadTime : 0.0f;
        // At a car speed of 40 m/s and an offset z of 20, the switch comes inside 60 m. From then
        // on the target point stays fixed until firing is over, so the helicopter can arrive at it
        // instead of chasing a moving car.
        if (s < lead + _targetOffset.z)
            _state = State::Reaching;
        else
            UpdateTargetPoint();
        break;
    }
    case State::Reaching:
        if (s < 1.0f) {
            _state = State::Firing;
            _fireTime = Engine::Time::time();
            SetWeaponsActivated(true);
        }
        break;
    // The movement above goes on during this state and holds the helicopter at the fixed point.
    // When the time is up, the new offset must be picked before the point is worked out from it.
    case State::Firing:
        if (Engine::Time::time() - _fireTime > fireDuration) {
            _state = State::Flying;
            PickTargetOffset();
            UpdateTargetPoint();
            SetWeaponsActivated(false);
        }
        break;
    }
}

void Helicopter::Damage(const Vector3& point, const Vector3& velocity, float blow, bool manually, bool melee) {
    // Read before the base class takes the blow, so that the explosion happens on the hit that
    // destroys the helicopter and not again on later hits to the wreck, which still push it.
    const bool wasAlive = !Damaged();
    Enemy::Damage(point, velocity, blow, manually, melee);
    if (lifeBar) lifeBar->Blink();
    if (lifeBarObj) lifeBarObj->SetActive(true);
    if (!Damaged()) return;
    if (Engine::Rigidbody* body = Rigid()) {
        body->SetUseGravity(true);
        // Applied at the point of impact, the push can set the falling wreck spinning as well as
        // moving.
        body->AddForceAtPosition(velocity * 10.0f, point, Engine::ForceMode::Acceleration);
    }
    if (wasAlive) Explode();
}

void Helicopter::Explode() {
    SetEnabled(false);
    SoundManager* sounds = SoundManager::Instance();
    if (sounds && _sfx >= 0) sounds->Stop(SoundManager::Sound::Helicopter, _sfx);
    // -1 means no rotor sound is held, so a further call would not stop a source that may since be
    // in use elsewhere.
    _sfx = -1;
    if (sounds) sounds->Play(SoundManager::Sound::Explosion, transform());
    if (explosion) explosion->Play();
}

void Helicopter::ResetStatus() {
    Enemy::ResetStatus();
    Engine::Transform* trans = transform();
    trans->SetPositionAndRotation(_startPosition, Quaternion::Euler(_startRotation));
    if (Engine::Rigidbody* body = Rigid()) {
        // Kinematic again and without gravity, the helicopter hangs at its start pose until
        // Trigger. Body and transform are both placed, so physics does not carry on from the old
        // pose.
        body->SetIsKinematic(true);
        body->SetUseGravity(false);
        body->SetPosition(_startPosition);
        body->SetRotation(trans->rotation());
    }
    SetTriggered(false);
    _state = State::Flying;
    _fireTime = _currentSpeed = _rotorTorque = 0.0f;
    _targetOffset = _targetPosition = Vector3::zero();
    _sfx = -1;
    _targetRotation = Quaternion::identity();
    if (lifeBarObj) lifeBarObj->SetActive(false);
}

ENGINE_REFLECT_ENUM(Helicopter::State, "Game.Helicopter+State", VALUE(Flying), VALUE(Reaching), VALUE(Firing));
ENGINE_REFLECT_BASES(Helicopter, "Game.Helicopter", BASES(Enemy), FIELD(range), FIELD(topSpeed), FIELD(acceleration),
                     FIELD(angleDelta), FIELD(fireDuration), FIELD(targetOffsets), FIELD(mainRotor), FIELD(tailRotor),
                     FIELD(lifeBar), FIELD(lifeBarObj), FIELD(lifeBarTrans), FIELD(explosion));

} // namespace Game
