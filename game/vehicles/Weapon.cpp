/*
 * Sets up a mounted weapon, switches it on and off and finds what it aims at. Init does the
 * one-time work and is called from the entry points that need the cached transform, so they also
 * work before Awake. Derived weapons build on SetActivated, which turns the component's frame step
 * on or off and then resets it.
 */
#include "game/vehicles/Weapon.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "game/core/RaceFlow.h"
#include "game/track/Layers.h"
#include "game/vehicles/Enemy.h"
#include "game/vehicles/PlayerCar.h"

namespace Game {

namespace {
// The weapons' shots and blades meet the other side only: the player's never the player car or a
// ghost, the enemies' never an enemy, and shots never each other.
void SeparateSides() {
    const int playerAmmo = Layers::PlayerAmmo();
    const int enemyAmmo = Layers::EnemyAmmo();
    // A negative index means the layer is absent; a missing ammo layer leaves the collision
    // settings alone.
    if (playerAmmo < 0 || enemyAmmo < 0) return;
    const int pairs[][2] = {{playerAmmo, Layers::Player()}, {playerAmmo, Layers::Ghost()}, {enemyAmmo, Layers::Enemy()},
                            {enemyAmmo, Layers::Ghost()},   {playerAmmo, playerAmmo},      {enemyAmmo, enemyAmmo},
                            {playerAmmo, enemyAmmo}};
    // The collision matrix is global and each weapon's Init comes through here, so pairs already
    // ignored are skipped.
    for (const auto& pair : pairs)
        if (pair[1] >= 0 && !Engine::Physics::GetIgnoreLayerCollision(pair[0], pair[1]))
            Engine::Physics::IgnoreLayerCollision(pair[0], pair[1], true);
}
} // namespace

void Weapon::Init() {
    // The cached transform doubles as the done flag. The owner must therefore be set before the
    // first call, as later changes don't move the colliders to another layer.
    if (_trans) return;
    SeparateSides();
    _trans = transform();
    _gameObj = gameObject();
    const int layer = owner == WeaponOwner::Player ? Layers::PlayerAmmo() : Layers::EnemyAmmo();
    if (layer < 0) return;
    for (const auto& collider : ammoColliders)
        if (collider) collider->gameObject()->SetLayer(layer);
}

void Weapon::Awake() {
    Init();
    SetActivated(false);
    RaceFlow::OnGameStart.Add(Engine::Delegate<void()>(this, &Weapon::OnGameStart));
}

void Weapon::OnDestroy() { RaceFlow::OnGameStart.Remove(Engine::Delegate<void()>(this, &Weapon::OnGameStart)); }

void Weapon::SetActive(bool active) {
    Init();
    if (_gameObj->activeSelf() != active) _gameObj->SetActive(active);
    // Comes after the object's activation: if that is what first runs Awake, Awake switches the
    // weapon off, and this line has the last word.
    SetActivated(active);
}

void Weapon::SetActivated(bool activated) {
    SetEnabled(activated);
    ResetStatus();
}

Engine::Rigidbody* Weapon::DetectTarget() {
    Init();
    if (owner == WeaponOwner::Enemy) {
        PlayerCar* car = PlayerCar::Instance();
        if (!car || !car->rigid) return nullptr;
        const float d2 = (car->transform()->position() - _trans->position()).sqrMagnitude();
        // Compares squares to spare the root: range 30 accepts squared distances below 900.
        // Exactly at the range counts as outside.
        return range <= 0.0f || d2 < range * range ? car->rigid.get() : nullptr;
    }
    Enemy* target = Enemy::ClosestTarget();
    if (!target || !(range <= 0.0f || Enemy::ClosestDist() < range)) return nullptr;
    return target->Rigid();
}

ENGINE_REFLECT_ENUM(WeaponOwner, "Game.WeaponOwner", VALUE(Enemy), VALUE(Player));
ENGINE_REFLECT_BASES(Weapon, "Game.Weapon", BASES(Engine::Component), FIELD(owner), FIELD(damage), FIELD(damageFactor),
                     FIELD(range), FIELD(ammoColliders));

} // namespace Game
