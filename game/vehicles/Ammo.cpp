/*
 * Keeps the pools of projectiles, one per template, and carries a projectile through its life.
 * GetFrom hands out an idle copy or makes a new one; Prepare puts it at the muzzle with model and
 * colliders off, Launch turns them on and frees the body, and Recycle deactivates it and queues it
 * again. In between, the contact callbacks sort a hit by layer and pass it to the OnHit family,
 * with a time gate limiting how often damage is dealt. Projectiles placed in a level skip the
 * pools and are launched from their start pose at each countdown.
 */
#include "game/vehicles/Ammo.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Reflect.h"
#include "engine/core/SceneFile.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "game/core/RaceFlow.h"
#include "game/track/Layers.h"
#include "game/vehicles/CombatFeedback.h"
#include "game/vehicles/Enemy.h"
#include "game/vehicles/PlayerCar.h"

#include <algorithm>
#include <cstdio>
#include <limits>

namespace Game {

namespace {

std::map<std::shared_ptr<Engine::Prefab>, std::vector<Engine::Ref<Ammo>>>& Pools() {
    static std::map<std::shared_ptr<Engine::Prefab>, std::vector<Engine::Ref<Ammo>>> pools;
    return pools;
}

// Per template: how many pooled projectiles exist (waiting or in flight), and how many the launchers
// alive have asked for.
struct PoolCounts {
    int made = 0;
    int reserved = 0;
    // Only ever raised: it keeps its value when the copies that set it are destroyed.
    float flight = 0.0f; // the longest flight of the copies made
};

// Kept past static destruction: projectiles still alive at exit count themselves out of it.
std::map<std::shared_ptr<Engine::Prefab>, PoolCounts>& Counts() {
    static auto* counts = new std::map<std::shared_ptr<Engine::Prefab>, PoolCounts>();
    return *counts;
}

} // namespace

// ---- pools -----------------------------------------------------------------------------------------

std::vector<Engine::Ref<Ammo>>& Ammo::GetPool(const std::shared_ptr<Engine::Prefab>& templ) {
    // The first request for a template creates its empty pool.
    std::vector<Engine::Ref<Ammo>>& pool = Pools()[templ];
    // Projectiles that went with their world (a test's) leave the pool.
    pool.erase(std::remove_if(pool.begin(), pool.end(), [](const auto& ammo) { return !ammo; }), pool.end());
    return pool;
}

// The new copy is not queued: GetFrom passes it straight to a launcher, while Reserve recycles it
// into the pool itself.
Ammo* Ammo::MakePooled(const std::shared_ptr<Engine::Prefab>& templ) {
    Engine::GameObject* go = Engine::Instantiate(templ);
    if (!go) return nullptr;
    Ammo* ammo = go->GetComponent<Ammo>();
    if (!ammo) {
        // Thrown away before it is counted, so `made` stays the number of real projectiles.
        Engine::Object::Destroy(go);
        return nullptr;
    }
    Engine::Object::DontDestroyOnLoad(go);
    ammo->_recyclable = true;
    ammo->_template = templ;
    PoolCounts& counts = Counts()[templ];
    ++counts.made;
    counts.flight = std::max(counts.flight, ammo->FlightTime());
    return ammo;
}

// An empty pool does not refuse a shot: it grows by one copy, and `made` may then exceed
// `reserved`.
Ammo* Ammo::GetFrom(const std::shared_ptr<Engine::Prefab>& templ) {
    if (!templ) return nullptr;
    std::vector<Engine::Ref<Ammo>>& pool = GetPool(templ);
    if (pool.empty()) return MakePooled(templ);
    // First in, first out; a vector, not a deque, so that the queue's storage stays put as projectiles
    // come and go.
    Ammo* ammo = pool.front().get();
    pool.erase(pool.begin());
    return ammo;
}

// Claims add up over launchers that share a template. With claims of 6 and then 4, the first call
// makes 6 copies and the second makes 4 more to reach 10; copies already made by GetFrom count
// towards the total.
void Ammo::Reserve(const std::shared_ptr<Engine::Prefab>& templ, int count) {
    if (!templ || count <= 0) return;
    PoolCounts& counts = Counts()[templ];
    counts.reserved += count;
    while (counts.made < counts.reserved) {
        Ammo* ammo = MakePooled(templ);
        // Without this return the loop would never end, since a failed copy does not raise `made`.
        if (!ammo) return;
        ammo->Recycle();
    }
}

void Ammo::Unreserve(const std::shared_ptr<Engine::Prefab>& templ, int count) {
    if (!templ || count <= 0) return;
    PoolCounts& counts = Counts()[templ];
    // Lowers the claim only. Copies already made stay in the pool, and a later Reserve makes fewer
    // new ones because of them.
    counts.reserved = std::max(0, counts.reserved - count);
}

float Ammo::LongestFlight(const std::shared_ptr<Engine::Prefab>& templ) {
    if (!templ) return 0.0f;
    const auto it = Counts().find(templ);
    // Uses find rather than the index operator, so that asking about an unknown template adds no
    // entry.
    return it == Counts().end() ? 0.0f : it->second.flight;
}

void Ammo::Recycle(Ammo* ammo) {
    if (!ammo || !ammo->_recyclable || !ammo->_template) return;
    std::vector<Engine::Ref<Ammo>>& pool = GetPool(ammo->_template);
    // A projectile queued twice would be handed to two shots at once. The check matters because
    // OnGameOver also recycles projectiles that are already waiting.
    if (std::none_of(pool.begin(), pool.end(), [ammo](const auto& queued) { return queued.get() == ammo; }))
        pool.emplace_back(ammo);
}

// ---- state -----------------------------------------------------------------------------------------

void Ammo::SetLayer(int layer) {
    // The object's own layer stands for the colliders' layers too, so a reused shot fired by the
    // same side skips the loop.
    if (gameObject()->layer() == layer) return;
    gameObject()->SetLayer(layer);
    for (const auto& collider : colliders)
        if (collider) collider->gameObject()->SetLayer(layer);
}

void Ammo::SetScale(const Engine::Vector3& scale) {
    transform()->SetLocalScale(scale);
}

// Leaves the object itself active, unlike SetObjectActive.
void Ammo::SetActive(bool active) {
    if (model && model->activeSelf() != active) model->SetActive(active);
    for (const auto& collider : colliders)
        if (collider) collider->SetEnabled(active);
}

void Ammo::SetObjectActive(bool active) {
    if (gameObject()->activeSelf() == active) return;
    // Runs on activation as well as deactivation, so a reused projectile carries no speed or spin
    // over from its last flight.
    if (rigid) {
        rigid->SetIsKinematic(true);
        rigid->SetVelocity(Engine::Vector3::zero());
        rigid->SetAngularVelocity(Engine::Vector3::zero());
        rigid->ResetInertiaTensor();
    }
    gameObject()->SetActive(active);
}

// The owner is the transform the shot leaves from; OnHitPlayer later looks up the shooter through
// its object. Transform and body are both posed, so the two agree from the start.
void Ammo::Prepare(Engine::Transform* owner, Engine::Rigidbody* target) {
    _owner = owner;
    _targetRigid = target;
    if (owner) {
        transform()->SetPositionAndRotation(owner->position(), owner->rotation());
        if (rigid) {
            rigid->SetPosition(owner->position());
            rigid->SetRotation(owner->rotation());
        }
    }
    // Virtual, so an override finds the pose and the target already set.
    Prepare();
}

void Ammo::Prepare(Engine::Transform* owner, const Engine::Vector3& position, const Engine::Quaternion& rotation) {
    _owner = owner;
    if (owner) {
        transform()->SetPositionAndRotation(owner->position(), owner->rotation());
        if (rigid) {
            rigid->SetPosition(owner->position());
            rigid->SetRotation(owner->rotation());
        }
    }
    _targetPosition = position;
    _targetRotation = rotation;
    Prepare();
}

void Ammo::Prepare() {
    // Hidden before the object is activated, so that the model and colliders do not come on with
    // it ahead of Launch.
    SetActive(false);
    SetObjectActive(true);
    _state = State::Preparing;
}

void Ammo::Launch() {
    SetActive(true);
    if (rigid) {
        rigid->SetIsKinematic(false);
        rigid->SetCollisionDetectionMode(collisionDetectionMode);
    }
    // Reopens the damage gate, which may still stand at infinity from the previous flight.
    _nextDamageTime = 0.0f;
    _state = State::Launched;
}

// Ends the flight but neither deactivates the object nor queues it; that takes Recycle. From here
// the contact callbacks return at once.
void Ammo::Destroy() {
    SetActive(false);
    _owner.Reset();
    _targetRigid.Reset();
    if (rigid) rigid->SetIsKinematic(true);
    _state = State::Destroyed;
}

// For a placed projectile this only deactivates the object, as the static Recycle ignores what has
// no pool.
void Ammo::Recycle() {
    SetObjectActive(false);
    Recycle(this);
}

// ---- hits ------------------------------------------------------------------------------------------

void Ammo::OnHit(const Hit& /*hit*/) {}

void Ammo::OnHitPlayer(const Hit& hit) {
    // Before the hit, which may end the projectile and forget its owner.
    const Enemy* shooter = _owner ? Enemy::Get(_owner->gameObject()) : nullptr;
    OnHit(hit);
    if (PlayerCar* car = PlayerCar::Instance()) {
        car->Damage(damage);
        CombatFeedback::RigidImpact();
        // With `decel` 0.25 a car at 200 drops to 150, and with 1 it stops. A car standing still
        // or with negative speed keeps its speed.
        if (car->CurrentSpeed() > 0.0f) car->SetSpeed(car->CurrentSpeed() * (1.0f - decel));
        // Written in place: a hit allocates nothing.
        char line[224];
        std::snprintf(line, sizeof line, "%s%s%s hits the player car: %.1f damage, %.1f left", shooter ? "Enemy " : "",
                      shooter ? shooter->GameObj()->name().c_str() : "", shooter ? "'s shot" : "A shot",
                      static_cast<double>(damage), static_cast<double>(car->CurrentHp()));
        Engine::Debug::Log(line);
    }
    DamageGate();
}

// The enemy is given the body's velocity as it stands after OnHit, or zero without a body.
void Ammo::OnHitEnemy(const Hit& hit, Enemy* enemy) {
    OnHit(hit);
    if (enemy) enemy->Damage(hit.point, rigid ? rigid->velocity() : Engine::Vector3::zero(), damage, true, false);
    DamageGate();
}

// Neither checks nor closes the damage gate, so touching scenery does not use up the damaging hit.
void Ammo::OnHitOthers(const Hit& hit) {
    OnHit(hit);
}

// With an interval of 0.5 a hit at 10 s blocks damage until just after 10.5 s. With 0 or less the
// gate stays shut until the next Launch.
void Ammo::DamageGate() {
    _nextDamageTime = damageInterval > 0.0f ? Engine::Time::time() + damageInterval
                                            : std::numeric_limits<float>::infinity();
}

bool Ammo::DamageAllowed() const {
    return Engine::Time::time() > _nextDamageTime;
}

void Ammo::OnTriggerEnter(Engine::Collider* other) {
    if (_state == State::Destroyed || !other || other->isTrigger()) return;
    Engine::Rigidbody* body = other->attachedRigidbody();
    // Colliders without a body, such as fixed scenery, do not count as hits for a trigger
    // projectile.
    if (!body) return;
    Hit hit;
    hit.rigidbody = body;
    hit.collider = other;
    // A trigger contact brings no contact points, so the nearest point on the other collider's
    // bounds stands in.
    hit.point = other->ClosestPointOnBounds(transform()->position());
    hit.impulse = -transform()->forward();
    const int layer = body->gameObject()->layer();
    if (layer == Layers::Player()) {
        // A closed gate drops the contact altogether: OnHit is not called either.
        if (DamageAllowed()) OnHitPlayer(hit);
    } else if (layer == Layers::Enemy()) {
        if (DamageAllowed())
            if (Enemy* enemy = Enemy::Get(body->gameObject())) OnHitEnemy(hit, enemy);
    }
}

void Ammo::OnCollisionEnter(const Engine::Collision& collision) {
    if (_state == State::Destroyed) return;
    Hit hit;
    hit.rigidbody = collision.rigidbody();
    hit.collider = collision.collider();
    hit.point = collision.contactCount() > 0 ? collision.GetContact(0).point() : transform()->position();
    hit.impulse = collision.impulse();
    Engine::GameObject* go = collision.gameObject();
    const int layer = go ? go->layer() : -1;
    if (layer == Layers::Player()) {
        if (DamageAllowed()) OnHitPlayer(hit);
    } else if (layer == Layers::Enemy()) {
        if (DamageAllowed())
            if (Enemy* enemy = Enemy::Get(go)) OnHitEnemy(hit, enemy);
    } else {
        // Reached by layer alone. A player car or enemy touched while the gate is closed does not
        // end up here.
        OnHitOthers(hit);
    }
}

// ---- race hooks ------------------------------------------------------------------------------------

void Ammo::Awake() {
    _trans = transform();
    _gameObj = gameObject();
    // The start pose is kept for OnCountdownStart and also serves as the target until Prepare sets
    // another.
    _targetPosition = _startPosition = _trans->position();
    _targetRotation = _startRotation = _trans->rotation();
    RaceFlow::OnCountdownStart.Add(Engine::Delegate<void()>(this, &Ammo::OnCountdownStart));
    RaceFlow::OnGameOver.Add(Engine::Delegate<void()>(this, &Ammo::OnGameOver));
}

void Ammo::OnDestroy() {
    // Matches the increment in MakePooled, so that a later Reserve replaces the lost copy. Placed
    // projectiles were never counted.
    if (_recyclable && _template) --Counts()[_template].made;
    RaceFlow::OnCountdownStart.Remove(Engine::Delegate<void()>(this, &Ammo::OnCountdownStart));
    RaceFlow::OnGameOver.Remove(Engine::Delegate<void()>(this, &Ammo::OnGameOver));
}

void Ammo::OnCountdownStart() {
    // Pooled projectiles wait for a launcher instead of flying off at the start.
    if (_recyclable) return;
    // A placed projectile spent in the last race is back on its object too.
    gameObject()->SetActive(true);
    _trans->SetPositionAndRotation(_startPosition, _startRotation);
    if (rigid) {
        rigid->SetPosition(_startPosition);
        rigid->SetRotation(_startRotation);
    }
    // Goes straight to Launch without Prepare, so a placed projectile has no owner and its hits
    // are logged without a shooter.
    Launch();
}

void Ammo::OnGameOver() {
    // Brings shots still in flight back to their pools; placed ones stay as they are until the
    // next countdown.
    if (_recyclable) Recycle();
}

ENGINE_REFLECT_ENUM(Ammo::State, "Game.Ammo.State", VALUE(Preparing), VALUE(Launched), VALUE(Destroyed));
// Lists the parts and tuning values. Owner, target, template and damage gate are set at run time
// and are left out.
ENGINE_REFLECT_BASES(Ammo, "Game.Ammo", BASES(Engine::Component), FIELD(model), FIELD(colliders), FIELD(rigid),
                     FIELD(decel), FIELD(damage), FIELD(damageInterval), FIELD(collisionDetectionMode));

} // namespace Game
