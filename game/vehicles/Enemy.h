#pragma once
// The base of destructible opponents. For now what the track and the weapons use: hit points, the
// event raised once at the hit that takes them from above 0 to 0, the registry that finds the enemy
// of a scene object, the damage reserved by missiles on their way, and the current closest target.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/math/Vector3.h"

namespace Engine {
class GameObject;
class Rigidbody;
} // namespace Engine

namespace Game {

class Enemy : public Engine::Component {
public:
    float maxHp = 100.0f;

    Engine::Event<> OnDamaged;

    float Hp() const { return _hp; }
    // Takes hit points off, never below 0; raises OnDamaged at the hit that reaches 0.
    void Damage(float damage);
    // A hit at `point` by something moving at `velocity`; `melee` for saws and hammers.
    void Damage(const Engine::Vector3& point, const Engine::Vector3& velocity, float damage, bool manually, bool melee);
    // Back to the start state: full hit points, nothing reserved.
    virtual void ResetStatus() {
        _hp = maxHp;
        _futureDamage = 0.0f;
    }

    // Damage on its way (missiles in flight); added, and released with a negative amount.
    void AddFutureDamage(float damage) { _futureDamage += damage; }
    float FutureDamage() const { return _futureDamage; }
    // Its body: the first rigid body on it or its parents.
    Engine::Rigidbody* Rigid() const;

    // The registered enemy on `go` or its parents; null when none.
    static Enemy* Get(const Engine::GameObject* go);
    // The target the player's weapons aim at, and its distance; none until the target registry sets one.
    static Enemy* ClosestTarget() { return _closestTarget.get(); }
    // The share of melee damage that heals the player car; the bloodthirst buff adds to it.
    static float Bloodthirsting() { return _bloodthirsting; }
    static void AddBloodthirsting(float value) { _bloodthirsting += value; }
    static void ResetBloodthirsting() { _bloodthirsting = 0.0f; }
    static float ClosestDist() { return _closestDist; }
    static void SetClosestTarget(Enemy* target, float distance) {
        _closestTarget = target;
        _closestDist = distance;
    }

protected:
    void Awake() override { _hp = maxHp; }

private:
    float _hp = 0.0f;
    float _futureDamage = 0.0f;
    static inline Engine::Ref<Enemy> _closestTarget;
    static inline float _closestDist = 0.0f;
    static inline float _bloodthirsting = 0.0f;
};

} // namespace Game
