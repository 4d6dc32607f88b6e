/*
 * Keeps the player's homing missiles in two static lists: the pool of spent ones and the row
 * hovering by the car. AddMissiles moves missiles from pool to row through Prepare, Launch takes
 * one out of the row with a target, and Explode puts it back into the pool. In between, Update
 * picks hovering or homing by whether a target is set. The launch time is static too, so the whole
 * row shares one firing interval.
 */
#include "game/vehicles/TrackingMissile.h"

#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Reflect.h"
#include "engine/core/SceneFile.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/io/Resources.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "game/core/RaceFlow.h"
#include "game/vehicles/Body.h"
#include "game/vehicles/CombatFeedback.h"
#include "game/vehicles/Enemy.h"
#include "game/vehicles/PlayerCar.h"

#include <algorithm>
#include <cmath>

namespace Game {

namespace {

// Removes references whose object no longer exists and keeps the order of the rest. The static
// lists can outlive the missiles in them, and the code below dereferences entries without a check.
template <class C> void DropGone(C& refs) {
    refs.erase(std::remove_if(refs.begin(), refs.end(), [](const auto& ref) { return !ref; }), refs.end());
}

} // namespace

// ---- the pool and the row --------------------------------------------------------------------------

void TrackingMissile::AddMissiles(int count) {
    // Loaded on first use and kept; a failed load is tried again at the next call.
    if (!_template) _template = Engine::Resources::Load<Engine::Prefab>(TemplatePath);
    DropGone(_pool);
    DropGone(_idleMissiles);
    for (int i = 0; i < count; ++i) {
        TrackingMissile* missile = nullptr;
        if (!_pool.empty()) {
            missile = _pool.front().get();
            _pool.pop_front();
        } else {
            Engine::GameObject* go = _template ? Engine::Instantiate(_template) : nullptr;
            // Without a usable template the call ends early, so fewer than `count` missiles may be
            // added.
            if (!go) return;
            missile = go->GetComponent<TrackingMissile>();
            if (!missile) {
                Engine::Object::Destroy(go);
                return;
            }
        }
        Engine::Object::DontDestroyOnLoad(missile->gameObject());
        missile->Prepare();
    }
}

// An index is a place in the hovering row, so it has to be renewed whenever the row changes; the
// remaining missiles then close up around the centre.
void TrackingMissile::UpdateIndexes() {
    DropGone(_idleMissiles);
    for (size_t i = 0; i < _idleMissiles.size(); ++i) _idleMissiles[i]->_index = static_cast<int>(i);
}

void TrackingMissile::Enqueue(TrackingMissile* missile) {
    DropGone(_pool);
    // A missile that exploded is already queued when the countdown queues it again. A second entry
    // would let AddMissiles hand out the same missile twice.
    if (std::none_of(_pool.begin(), _pool.end(), [missile](const auto& queued) { return queued.get() == missile; }))
        _pool.emplace_back(missile);
}

// ---- one missile -----------------------------------------------------------------------------------

void TrackingMissile::Prepare() {
    // The reset comes first because it disables the component and the mesh, which are then
    // switched on again. The missile must not be in the row already, as it is appended unchecked.
    ResetStatus();
    SetEnabled(true);
    if (meshRenderer) meshRenderer->SetEnabled(true);
    _idleMissiles.emplace_back(this);
    UpdateIndexes();
}

void TrackingMissile::ResetStatus() {
    if (!gameObject()->activeSelf()) gameObject()->SetActive(true);
    SetEnabled(false);
    if (meshRenderer) meshRenderer->SetEnabled(false);
    if (rigidBody) rigidBody->SetIsKinematic(true);
    _target.Reset();
    _degreeDelta = 0.0f;
    if (smoke) smoke->Stop();
    if (explosion) explosion->Stop();
}

// With factor 0.5, an attack of 5 gives 2.5 and so 2, while 7 gives 3.5 and so 4. Without a player
// car the damage is 0.
int TrackingMissile::GetDamage() const {
    const PlayerCar* car = PlayerCar::Instance();
    const float ranged = car ? static_cast<float>(car->RangedAttack()) : 0.0f;
    return static_cast<int>(Engine::Mathf::RoundHalfToEven(damageFactor * ranged));
}

void TrackingMissile::Launch(Enemy* target) {
    _target = target;
    // Shared by the row: after a launch at 10.0 s the next missile waits until 10.2 s with the
    // default interval, even if its Update runs in the same frame.
    _launchTime = Engine::Time::time();
    if (rigidBody) rigidBody->SetIsKinematic(false);
    if (smoke) smoke->Play();
    _idleMissiles.erase(std::remove_if(_idleMissiles.begin(), _idleMissiles.end(),
                                       [this](const auto& idle) { return idle.get() == this; }),
                        _idleMissiles.end());
    UpdateIndexes();
    // Announces the damage on its way to the target; Explode passes the negative amount before
    // dealing the real hit.
    if (target) target->AddFutureDamage(static_cast<float>(GetDamage()));
    if (PlayerCar* car = PlayerCar::Instance())
        CombatFeedback::PlayAttached(CombatFeedback::Sound::Missile, car->transform());
}

void TrackingMissile::Explode() {
    const int d = GetDamage();
    if (smoke) smoke->Stop();
    if (explosion) explosion->Play();
    Enemy* target = _target.get();
    if (target) {
        CombatFeedback::PlayAttached(CombatFeedback::Sound::Explosion, target->transform());
        target->AddFutureDamage(static_cast<float>(-d));
        target->Damage(_trans->position(), rigidBody ? rigidBody->velocity() : Engine::Vector3::zero(),
                       static_cast<float>(d), true, false);
    }
    Enqueue(this);
    // Stops Update and hides the mesh but leaves the object active, so the explosion can play on.
    // The old target stays set until the next ResetStatus.
    SetEnabled(false);
    if (meshRenderer) meshRenderer->SetEnabled(false);
    if (rigidBody) rigidBody->SetIsKinematic(true);
}

void TrackingMissile::Update() {
    // A flying missile whose target has gone also takes the Idle branch, and can pick a new target
    // there.
    if (_target)
        Homing();
    else
        Idle();
}

void TrackingMissile::Idle() {
    PlayerCar* car = PlayerCar::Instance();
    if (!car) return;
    const Engine::Transform* carTrans = car->transform();
    const float n = static_cast<float>(_idleMissiles.size());
    const float i = static_cast<float>(_index);
    // Centres the row on the car with 0.5 between neighbours: three missiles stand at -0.5, 0 and
    // 0.5.
    const float sideways = (i - (n - 1.0f) * 0.5f) * 0.5f;
    // Bobs between 0.8 and 1.2 above the car; adding the index shifts the phase so neighbours
    // don't move together.
    const float height = 1.0f + 0.2f * std::sin(i + 5.0f * Engine::Time::time());
    const Body* body = car->CurrentBody();
    // Half the body's length plus 0.5: a body 4 long puts the row 2.5 ahead of the car's position.
    const float forward = ((body ? body->size.z : 0.0f) + 1.0f) * 0.5f;
    const Engine::Vector3 position = carTrans->position() + carTrans->right() * sideways + carTrans->up() * height +
                                     carTrans->forward() * forward;
    _trans->SetPositionAndRotation(position, carTrans->rotation() * Engine::Quaternion::Euler(-30.0f, 180.0f, 0.0f));

    Enemy* target = Enemy::ClosestTarget();
    if (Engine::Time::time() - _launchTime >= interval && target && range > Enemy::ClosestDist()) Launch(target);
}

void TrackingMissile::Homing() {
    Engine::Rigidbody* targetBody = _target->Rigid();
    const Engine::Vector3 centre = targetBody ? targetBody->worldCenterOfMass() : _target->transform()->position();
    const Engine::Vector3 toTarget = centre - _trans->position();
    // Squared distance, so the missile explodes within 2 units of the target's centre. Returning
    // here also keeps a zero direction away from LookRotation.
    if (toTarget.sqrMagnitude() < 4.0f) {
        Explode();
        return;
    }
    const Engine::Quaternion desired = Engine::Quaternion::LookRotation(toTarget, Engine::Vector3::up());
    // Eases the turn limit from 0 towards angleDelta, so the missile leaves nearly straight and
    // then steers harder. At 0.02 s per frame the limit goes 0.6, 1.16 and so on towards 10. The
    // clamp keeps a long frame from overshooting.
    _degreeDelta += (angleDelta - _degreeDelta) * Engine::Mathf::Clamp(3.0f * Engine::Time::deltaTime(), 0.0f, 1.0f);
    const float targetSpeed = targetBody ? targetBody->velocity().magnitude() : 0.0f;
    const Engine::Quaternion turned = Engine::Quaternion::RotateTowards(_trans->rotation(), desired, _degreeDelta);
    if (rigidBody) {
        // Flies along its current heading, not straight at the target; adding the target's speed
        // lets it gain on a fast enemy.
        rigidBody->SetVelocity(_trans->forward() * (targetSpeed + minSpeed));
        rigidBody->MoveRotation(turned);
    } else {
        _trans->SetRotation(turned);
    }
}

// ---- race hooks ------------------------------------------------------------------------------------

void TrackingMissile::Awake() {
    _trans = transform();
    RaceFlow::OnCountdownStart.Add(Engine::Delegate<void()>(this, &TrackingMissile::OnCountdownStart));
    RaceFlow::OnGameOver.Add(Engine::Delegate<void()>(this, &TrackingMissile::OnGameOver));
}

void TrackingMissile::OnDestroy() {
    // The delegates must match those added in Awake, or the static events would go on calling a
    // destroyed missile.
    RaceFlow::OnCountdownStart.Remove(Engine::Delegate<void()>(this, &TrackingMissile::OnCountdownStart));
    RaceFlow::OnGameOver.Remove(Engine::Delegate<void()>(this, &TrackingMissile::OnGameOver));
}

// Runs on inactive missiles as well, since the subscription lasts from Awake to OnDestroy.
// Clearing the shared row again for each missile is harmless, because the handler only adds to the
// pool.
void TrackingMissile::OnCountdownStart() {
    ResetStatus();
    gameObject()->SetActive(false);
    Enqueue(this);
    _idleMissiles.clear();
    _launchTime = 0.0f;
}

void TrackingMissile::OnGameOver() {
    // The missile stays in whichever list it was in; the next countdown sorts it into the pool.
    ResetStatus();
    gameObject()->SetActive(false);
}

ENGINE_REFLECT_BASES(TrackingMissile, "Game.TrackingMissile", BASES(Engine::Component), FIELD(damageFactor),
                     FIELD(range), FIELD(minSpeed), FIELD(angleDelta), FIELD(interval), FIELD(rigidBody), FIELD(smoke),
                     FIELD(explosion), FIELD(meshRenderer));

} // namespace Game
