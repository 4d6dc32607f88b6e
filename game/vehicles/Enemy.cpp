/*
 * Tracks an enemy's health and decides whether the player's weapons may aim at it. Awake enters
 * the enemy in a static map from scene object to enemy, which Get searches up the parent chain.
 * Visibility changes, the destroying blow, resets and expected damage go through UpdateTarget,
 * which adds the enemy to the shared list of active targets or drops it. While a race runs or has
 * just ended, the first enemy to update in a frame picks the closest target on behalf of them all,
 * and LateUpdate frees the flag for the next pick.
 */
#include "game/vehicles/Enemy.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "game/core/RaceFlow.h"
#include "game/core/RaceEvent.h"
#include "game/core/RaceEventManager.h"
#include "game/track/VisibilityWatcher.h"
#include "game/vehicles/PlayerCar.h"
#include "game/vehicles/RaceView.h"
#include "game/vehicles/Weapon.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string>

namespace Game {

namespace {
// Stands for "no target": the search starts from it, so that the first candidate wins whatever its
// distance.
constexpr float kLargest = std::numeric_limits<float>::max();
// An enemy on the cone's edge stays outside it, whatever the rounding of its angle.
constexpr float kAngleTolerance = 1e-3f;
} // namespace

void Enemy::Awake() {
    _trans = transform();
    _gameObj = gameObject();
    _currentHp = static_cast<float>(hp);
    // Kept because a destroyed enemy's body is set to mass 1; ResetStatus puts this value back.
    if (Engine::Rigidbody* body = Rigid()) _mass = body->mass();
    _targets[_gameObj] = this;
    // Remembers the watcher that was subscribed to, so that OnDestroy unsubscribes from the same
    // one even if `model` has been changed since.
    _watched = model;
    if (_watched)
        _watched->OnVisibilityChange.Add(Engine::Delegate<void()>(this, &Enemy::OnVisibilityChange));
    RaceFlow::OnCountdownStart.Add(Engine::Delegate<void()>(this, &Enemy::OnCountdownStart));
}

void Enemy::OnDestroy() {
    auto found = _targets.find(_gameObj);
    // Another enemy on the same scene object may have taken over the entry; only the enemy's own
    // entry is erased.
    if (found != _targets.end() && found->second == this) _targets.erase(found);
    RemoveTarget();
    if (_watched)
        _watched->OnVisibilityChange.Remove(Engine::Delegate<void()>(this, &Enemy::OnVisibilityChange));
    RaceFlow::OnCountdownStart.Remove(Engine::Delegate<void()>(this, &Enemy::OnCountdownStart));
}

bool Enemy::ModelVisible() const { return model && model->Visible(); }

Engine::Rigidbody* Enemy::Rigid() const {
    if (rigid) return rigid.get();
    for (const Engine::Transform* t = transform(); t; t = t->parent())
        if (auto* body = t->gameObject()->GetComponent<Engine::Rigidbody>()) return body;
    return nullptr;
}

Enemy* Enemy::Get(const Engine::GameObject* go) {
    for (const Engine::Transform* t = go ? go->transform() : nullptr; t; t = t->parent()) {
        auto found = _targets.find(t->gameObject());
        if (found != _targets.end()) return found->second;
    }
    return nullptr;
}

void Enemy::AddFutureDamage(float damage) {
    // With 10 health, missiles of 6 and 5 on their way leave -1, so the enemy stops being a
    // target; releasing the 5 leaves 4 and brings it back if it is visible.
    _futureDamage += damage;
    UpdateTarget();
}

void Enemy::Trigger() {
    _triggered = true;
    char line[160];
    std::snprintf(line, sizeof line, "Enemy %s woke", _gameObj->name().c_str());
    Engine::Debug::Log(line);
    SetWeaponsActivated(true);
}

void Enemy::SetWeaponsActivated(bool active) {
    // The weapons are gathered at the first call only; a weapon mounted later is not switched.
    if (!_weaponsCollected) {
        _weaponsCollected = true;
        std::vector<Weapon*> found;
        GetComponentsInChildren<Weapon>(found, false);
        _weapons.assign(found.begin(), found.end());
    }
    for (const auto& weapon : _weapons)
        if (weapon) weapon->SetActivated(active);
}

void Enemy::Damage(float damage) { Damage(_trans ? _trans->position() : Engine::Vector3::zero(), {}, damage, false, false); }

void Enemy::Damage(const Engine::Vector3& /*point*/, const Engine::Vector3& /*velocity*/, float damage, bool manually,
                   bool melee) {
    if (manually && melee) {
        if (PlayerCar* car = PlayerCar::Instance()) {
            // Must run before the health is reduced, because the heal is capped by what the enemy
            // had left: 4 health, a share of 0.5 and 20 damage heal min(4, 10) = 4. A wreck has 0
            // left and heals nothing.
            const float heal = std::min(_currentHp, _bloodthirsting * damage);
            if (heal > 0.0f) car->AddHp(heal);
        }
    }
    // Lets the destruction below run once; further blows to a wreck return before the counters and
    // events.
    const bool wasAlive = _currentHp > 0.0f;
    _currentHp = std::max(_currentHp - damage, 0.0f);
    if (wasAlive && manually) {
        char line[192];
        std::snprintf(line, sizeof line, "Enemy %s takes %.1f from the player, %.1f left", _gameObj->name().c_str(),
                      static_cast<double>(damage), static_cast<double>(_currentHp));
        Engine::Debug::Log(line);
    }
    if (!wasAlive || _currentHp > 0.0f) return;
    if (manually) ++_destroyedByPlayer;
    if (Engine::Rigidbody* body = Rigid()) body->SetMass(1.0f);
    // Needs the health already at 0, which is what makes it drop the enemy from the targets.
    UpdateTarget();
    SetWeaponsActivated(false);
    RaceEventManager::Trigger(RaceEvent::Type::DestroyEnemy, RaceEvent::State::Complete);
    if (elite) RaceEventManager::Trigger(RaceEvent::Type::DestroyElite, RaceEvent::State::Complete);
    OnDamaged.Invoke();
}

void Enemy::ResetStatus() {
    if (!_gameObj) return; // not yet created
    // OnVisibilityChange deactivates a wreck that has left the screen.
    if (!_gameObj->activeSelf()) _gameObj->SetActive(true);
    _futureDamage = 0.0f;
    _currentHp = static_cast<float>(hp);
    _triggered = false;
    _bloodthirsting = 0.0f;
    if (Engine::Rigidbody* body = Rigid()) body->SetMass(_mass);
    // `_triggered` was cleared above, so an enemy off screen goes back to sleep here.
    SetEnabled(ModelVisible());
    UpdateTarget();
    SetWeaponsActivated(false);
}

void Enemy::UpdateTarget() {
    if (ModelVisible() && _currentHp - _futureDamage > 0.0f) {
        // The list is shared and this method runs often, so an enemy already in it must not be
        // added twice.
        const bool present = std::any_of(_activeTargets.begin(), _activeTargets.end(),
                                         [this](const auto& target) { return target.get() == this; });
        if (!present) _activeTargets.emplace_back(this);
        return;
    }
    RemoveTarget();
}

void Enemy::RemoveTarget() {
    // Entries whose enemy no longer exists go out in the same pass.
    std::erase_if(_activeTargets, [this](const auto& target) { return !target || target.get() == this; });
    // Clears the choice at once, so that nothing aims at this enemy until the next pick.
    if (_closestTarget.get() == this) {
        _closestTarget.Reset();
        _closestDist = kLargest;
    }
}

void Enemy::OnVisibilityChange() {
    const bool visible = ModelVisible();
    // A triggered enemy keeps updating while off screen.
    SetEnabled(visible || _triggered);
    UpdateTarget();
    // A wreck that leaves the screen disappears until the next reset.
    if (!visible && _currentHp <= 0.0f) _gameObj->SetActive(false);
}

void Enemy::OnCountdownStart() {
    _destroyedByPlayer = 0;
    ResetStatus();
}

void Enemy::ChooseClosestTarget() {
    _closestTarget.Reset();
    PlayerCar* car = PlayerCar::Instance();
    float best = kLargest;
    if (car) {
        const Engine::Vector3 carPosition = car->transform()->position();
        const Engine::Transform* camera = RaceView::CameraTransform();
        const Engine::Vector3 cameraPosition = camera ? camera->position() : carPosition;
        // Without a camera the zero direction lets every active target through the cone test, and
        // only the distance to the car decides.
        const Engine::Vector3 forward = camera ? camera->forward() : Engine::Vector3::zero();
        for (const auto& target : _activeTargets) {
            Enemy* enemy = target.get();
            if (!enemy) continue;
            const Engine::Vector3 position = enemy->transform()->position();
            const Engine::Vector3 v = position - cameraPosition;
            // An angle needs two directions, so an enemy exactly at the camera counts as inside
            // the cone.
            const bool inCone = v.sqrMagnitude() == 0.0f || forward.sqrMagnitude() == 0.0f ||
                                Engine::Vector3::Angle(forward, v) < TargetConeAngle - kAngleTolerance;
            if (!inCone) continue;
            // The cone is seen from the camera, but closeness is measured from the car. Squared
            // distances order the same way as distances, so one root at the end is enough.
            const float d2 = (position - carPosition).sqrMagnitude();
            if (d2 < best) {
                best = d2;
                _closestTarget = enemy;
            }
        }
    }
    // With no target this gives about 1.8e19, still far beyond any real distance.
    _closestDist = std::sqrt(best);
}

void Enemy::Update() {
    // The flag is static: once one enemy has chosen, the others skip the search for this frame.
    if (_targetUpdated) return;
    const GameState state = RaceFlow::CurrentState();
    if (state != GameState::Gameplay && state != GameState::RaceEnd) return;
    ChooseClosestTarget();
    _targetUpdated = true;
}

void Enemy::LateUpdate() { _targetUpdated = false; }

ENGINE_REFLECT_BASES(Enemy, "Game.Enemy", BASES(Engine::Component), FIELD(hp), FIELD(rigid), FIELD(model),
                     FIELD(elite));

} // namespace Game
