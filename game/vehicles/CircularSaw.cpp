/*
 * Spins the blade and, once per interval, damages what the trigger callbacks have counted as
 * touching. While the player car touches it, only the car is hit; otherwise the touching enemies
 * are. ResetStatus drops the contacts of both kinds.
 */
#include "game/vehicles/CircularSaw.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/track/Layers.h"
#include "game/vehicles/Enemy.h"
#include "game/vehicles/PlayerCar.h"

namespace Game {

void CircularSaw::ResetStatus() {
    _playerContacts = 0;
    _enemyContacts.clear();
}

int CircularSaw::EnemyContacts(Enemy* enemy) const {
    auto found = _enemyContacts.find(enemy);
    return found == _enemyContacts.end() ? 0 : found->second;
}

void CircularSaw::Update() {
    Engine::Transform* trans = transform();
    trans->SetLocalRotation(trans->localRotation() *
                            Engine::Quaternion::AngleAxis(angleDelta * Engine::Time::deltaTime(), Engine::Vector3::up()));
    const float now = Engine::Time::time();
    if (now - _damageTime < interval) return;
    if (_playerContacts >= 1) {
        if (PlayerCar* car = PlayerCar::Instance()) car->Damage(damage * interval);
    } else {
        PlayerCar* car = PlayerCar::Instance();
        // Halves round to the even number: a factor of 0.5 with a melee attack of 5 gives 2.5,
        // rounded to 2, and a tick of 0.1 s then passes 0.2 to each enemy hit.
        const float melee = Engine::Mathf::RoundHalfToEven(damageFactor * static_cast<float>(car ? car->MeleeAttack() : 0));
        // A blow may destroy an enemy whose wreck then leaves the map's contacts; copy the ones to hit.
        Enemy* hits[16];
        size_t count = 0;
        // An enemy that has left stays in the map with a count of 0, hence the check. One tick
        // hits at most 16 enemies.
        for (const auto& [enemy, contacts] : _enemyContacts)
            if (contacts >= 1 && count < std::size(hits)) hits[count++] = enemy;
        for (size_t i = 0; i < count; ++i)
            hits[i]->Damage(trans->position(), Engine::Vector3::zero(), interval * melee, true, true);
    }
    // The clock restarts even when nothing was touched, so a new contact may wait up to about one
    // interval for its first hit.
    _damageTime = now;
}

void CircularSaw::OnTriggerEnter(Engine::Collider* other) {
    if (!other || other->isTrigger()) return;
    Engine::Rigidbody* body = other->attachedRigidbody();
    if (!body) return;
    const int layer = other->gameObject()->layer();
    if (layer == Layers::Enemy()) {
        // Counts are per collider, so an enemy touching with two of them stays in contact until
        // both have left.
        if (Enemy* enemy = Enemy::Get(body->gameObject())) _enemyContacts[enemy] += 1;
    } else if (layer == Layers::Player()) {
        _playerContacts += 1;
    }
}

void CircularSaw::OnTriggerExit(Engine::Collider* other) {
    if (!other || other->isTrigger()) return;
    Engine::Rigidbody* body = other->attachedRigidbody();
    if (!body) return;
    const int layer = other->gameObject()->layer();
    if (layer == Layers::Enemy()) {
        if (Enemy* enemy = Enemy::Get(body->gameObject())) {
            auto found = _enemyContacts.find(enemy);
            // After ResetStatus a late exit finds no entry here and is dropped; the player's plain
            // counter needs its floor at 0 for the same case.
            if (found != _enemyContacts.end()) found->second -= 1;
        }
    } else if (layer == Layers::Player()) {
        _playerContacts = std::max(0, _playerContacts - 1);
    }
}

ENGINE_REFLECT_BASES(CircularSaw, "Game.CircularSaw", BASES(Weapon), FIELD(angleDelta), FIELD(interval));

} // namespace Game
