/*
 * Keeps an obstacle standing as a kinematic body with trigger colliders until something hits it,
 * then turns it into loose, solid debris. OnTriggerEnter picks the velocity and force by the other
 * object's layer and passes them to Destroy, which makes the switch; isKinematic is the mark of a
 * standing obstacle. After that, contacts with the car arrive through OnCollisionEnter. Damage
 * serves both routes and limits how often the car is hurt. The countdown restores parent, pose and
 * kinematic state.
 */
#include "game/racing/Destroyable.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "game/core/RaceFlow.h"
#include "game/core/RaceEvent.h"
#include "game/core/RaceEventManager.h"
#include "game/race/sound/VibrationManager.h"
#include "game/track/Layers.h"
#include "game/track/TrackMover.h"
#include "game/track/VisibilityWatcher.h"
#include "game/vehicles/GhostCar.h"
#include "game/vehicles/PlayerCar.h"

namespace Game {

namespace {
// The velocity a body hits with: the player car reports its own driving velocity (it may be moved
// kinematically), any other body its physics velocity.
Engine::Vector3 HitVelocity(Engine::Rigidbody* body) {
    if (!body) return Engine::Vector3::zero();
    if (auto* car = body->GetComponent<PlayerCar>()) return car->Velocity();
    return body->velocity();
}
} // namespace

void Destroyable::Awake() {
    _trans = transform();
    _parent = _trans->parent();
    _rigidBody = GetComponentInChildren<Engine::Rigidbody>(true);
    std::vector<Engine::Collider*> colliders;
    GetComponentsInChildren<Engine::Collider>(colliders, true);
    _colliders.assign(colliders.begin(), colliders.end());
    _position = _trans->localPosition();
    _rotation = _trans->localRotation();
    SetTriggers(true);
    _flying = false;
    RaceFlow::OnCountdownStart.Add(Engine::Delegate<void()>(this, &Destroyable::OnCountdownStart));
    RaceFlow::OnGameOver.Add(Engine::Delegate<void()>(this, &Destroyable::OnGameOver));
    if (model)
        model->OnVisibilityChange.Add(Engine::Delegate<void()>(this, &Destroyable::OnVisibilityChange));
}

void Destroyable::OnDestroy() {
    RaceFlow::OnCountdownStart.Remove(Engine::Delegate<void()>(this, &Destroyable::OnCountdownStart));
    RaceFlow::OnGameOver.Remove(Engine::Delegate<void()>(this, &Destroyable::OnGameOver));
    if (model)
        model->OnVisibilityChange.Remove(Engine::Delegate<void()>(this, &Destroyable::OnVisibilityChange));
}

void Destroyable::SetTriggers(bool triggers) {
    for (const auto& collider : _colliders)
        if (collider && collider->enabled()) collider->SetIsTrigger(triggers);
}

void Destroyable::OnCountdownStart() {
    // The parent goes first, because the stored position and rotation are relative to it.
    _trans->SetParent(_parent.get(), false);
    _trans->SetLocalPosition(_position);
    _trans->SetLocalRotation(_rotation);
    if (_rigidBody) {
        _rigidBody->ResetInertiaTensor();
        _rigidBody->SetIsKinematic(true);
    }
    _damageTime = 0.0f;
    _destroyedCount = 0;
    _flying = false;
    gameObject()->SetActive(true);
    SetTriggers(true);
}

void Destroyable::OnGameOver() {
    // The debris of the race goes back into the map's hierarchy.
    _trans->SetParent(_parent.get(), true);
}

void Destroyable::OnTriggerEnter(Engine::Collider* other) {
    // Debris already knocked loose is not kinematic, so it can't be destroyed or counted twice.
    if (!other || !_rigidBody || !_rigidBody->isKinematic()) return;
    const Engine::Vector3 point = other->ClosestPointOnBounds(_trans->position());
    Engine::Rigidbody* body = other->attachedRigidbody();
    const int layer = other->gameObject()->layer();
    if (layer == Layers::Player()) {
        Damage();
        Destroy(point, HitVelocity(body), forceFactor, true);
        VibrationManager::Haptic(VibrationManager::HapticTypes::RigidImpact);
        RaceEventManager::Trigger(RaceEvent::Type::DestroyObstacle, RaceEvent::State::Complete);
    } else if (layer == Layers::Ghost()) {
        GhostCar* ghost = GhostCar::GetInstance(other->transform());
        Destroy(point, ghost ? ghost->Velocity() : Engine::Vector3::zero(), forceFactor, false);
    } else if (layer == Layers::Enemy()) {
        Destroy(point, HitVelocity(body), forceFactor, false);
    } else if (layer == Layers::Destroyable()) {
        // Only loose debris knocks over its neighbours, with the mass ratio as force: a body of
        // mass 20 against one of 10 gives 2.
        if (body && !body->isKinematic())
            Destroy(point, body->velocity(), body->mass() / _rigidBody->mass(), false);
    } else if (layer == Layers::Shard()) {
        // A shard must be at least as heavy as the obstacle, so its force factor is never below 1.
        if (body && !body->isKinematic() && body->mass() >= _rigidBody->mass())
            Destroy(point, body->velocity(), body->mass() / _rigidBody->mass(), false);
    }
}

void Destroyable::Destroy(const Engine::Vector3& point, const Engine::Vector3& velocity, float force,
                          bool manually) {
    if (!_rigidBody || !_rigidBody->isKinematic()) return;
    if (manually) ++_destroyedCount;
    // The colliders turn solid before physics takes over, so the debris can collide with the road
    // and the car instead of passing through.
    SetTriggers(false);
    // Must precede the pushes below, since a kinematic body does not respond to forces.
    _rigidBody->SetIsKinematic(false);
    // Read again here, before SetParent detaches the obstacle, so that the countdown returns it to
    // the parent it had when hit.
    _parent = _trans->parent();
    // A platform that carried the obstacle stops with it.
    TrackMover* mover = GetComponent<TrackMover>();
    if (!mover && _parent) mover = _parent->gameObject()->GetComponentInParent<TrackMover>(true);
    _trans->SetParent(nullptr, true);
    _flying = true;
    if (mover) mover->stopped = true;
    _rigidBody->AddForceAtPosition(velocity * force, point);
    // up() has length 1, so this adds a lift of size force whatever the speed of the hit, even at
    // zero velocity.
    _rigidBody->AddForceAtPosition(_trans->up() * force, point);
    OnDestroyed.Invoke(point, velocity);
}

void Destroyable::Damage() {
    const float now = Engine::Time::time();
    // Zero means no damage yet in this race. With a damageInterval of 1 and a hit at time 10, one
    // at 11 is ignored and one at 11.1 counts. A collision that follows the trigger hit within the
    // interval therefore doesn't charge the car twice.
    if (_damageTime > 0.0f && now - _damageTime <= damageInterval) return;
    _damageTime = now;
    PlayerCar* car = PlayerCar::Instance();
    if (!car) return;
    car->Damage(static_cast<float>(damage) * (constantDamage ? 1.0f : car->StraightAccel()));
}

void Destroyable::OnCollisionEnter(const Engine::Collision& collision) {
    PlayerCar* car = PlayerCar::Instance();
    Engine::Transform* hit = collision.transform();
    if (!car || !hit) return;
    if (hit != car->Trans() && !hit->IsChildOf(car->Trans())) return;
    Damage();
    VibrationManager::Haptic(VibrationManager::HapticTypes::RigidImpact);
}

void Destroyable::OnVisibilityChange() {
    // Standing obstacles stay active when out of view; only debris is removed, and the countdown
    // reactivates it.
    if (_flying && model && !model->Visible()) gameObject()->SetActive(false);
}

ENGINE_REFLECT_BASES(Destroyable, "Game.Destroyable", BASES(Engine::Component), FIELD(forceFactor),
                     FIELD(damage), FIELD(constantDamage), FIELD(damageInterval), FIELD(model));

} // namespace Game
