#pragma once
// A weapon mounted on a vehicle: on the player car through its attachments, or on an enemy. Its side
// decides what it aims at and the layer of its damaging colliders. It runs only while activated; every
// activation, deactivation and race start resets it.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <vector>

namespace Engine {
class Collider;
class GameObject;
class Rigidbody;
class Transform;
} // namespace Engine

namespace Game {

enum class WeaponOwner { Enemy = 0, Player = 1 };

class Weapon : public Engine::Component {
public:
    WeaponOwner owner = WeaponOwner::Enemy;
    float damage = 20.0f;      // an enemy weapon's damage (per projectile, per second for a saw, per blow)
    float damageFactor = 1.0f; // a player weapon's multiplier of the player car's attack value
    float range = 0.0f;        // detection range, metres; 0 or less: unlimited
    std::vector<Engine::Ref<Engine::Collider>> ammoColliders;

    Engine::Transform* Trans() const { return _trans; }
    Engine::GameObject* GameObj() const { return _gameObj; }

    // Caches the transform and object once and puts the damaging colliders on the side's ammo layer.
    void Init();
    // Shows or hides the weapon, and allows or stops its firing with it.
    virtual void SetActive(bool active);
    // Allows or stops firing (the per-frame step runs only while allowed); resets the weapon.
    virtual void SetActivated(bool activated);
    bool Activated() const { return enabled(); }
    virtual void ResetStatus() {}
    // What the weapon attacks now: for an enemy's weapon the player car within range, for the player's
    // the closest target within range; null when none.
    Engine::Rigidbody* DetectTarget();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnGameStart() { ResetStatus(); }

    Engine::Transform* _trans = nullptr;
    Engine::GameObject* _gameObj = nullptr;
};

} // namespace Game
