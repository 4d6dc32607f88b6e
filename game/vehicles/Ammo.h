#pragma once
// Everything a launcher fires and every loose projectile placed in a level: a physics body with a
// visible model, colliders and a damage value. The kinds share the life cycle (prepare, launch, hit,
// destroy, recycle), the dispatch of a hit by the layer of what was hit, and the pools, one per
// template, from which launchers take projectiles and to which spent ones return.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Rigidbody.h"

#include <map>
#include <memory>
#include <vector>

namespace Engine {
class Collider;
class GameObject;
class Prefab;
class Transform;
} // namespace Engine

namespace Game {

class Enemy;

class Ammo : public Engine::Component {
public:
    enum class State { Preparing = 0, Launched = 1, Destroyed = 2 };

    // What was hit: its body and collider, where, and a direction or impulse (the projectile's
    // backward direction for a trigger contact, the collision's total impulse for a collision).
    struct Hit {
        Engine::Rigidbody* rigidbody = nullptr;
        Engine::Collider* collider = nullptr;
        Engine::Vector3 point = Engine::Vector3::zero();
        Engine::Vector3 impulse = Engine::Vector3::zero();
    };

    Engine::Ref<Engine::GameObject> model;                  // shown only while launched
    std::vector<Engine::Ref<Engine::Collider>> colliders;   // on only while launched
    Engine::Ref<Engine::Rigidbody> rigid;
    float decel = 0.0f;          // share of the player car's speed taken on a hit (1: full stop)
    float damage = 0.0f;         // per hit; launchers set it before each shot
    float damageInterval = 0.0f; // seconds between damaging hits; 0 or less: once per launch
    Engine::CollisionDetectionMode collisionDetectionMode = Engine::CollisionDetectionMode::Discrete;

    Engine::Transform* Trans() const { return _trans; }
    Engine::GameObject* GameObj() const { return _gameObj; }
    Engine::Transform* Owner() const { return _owner.get(); }
    State CurrentState() const { return _state; }
    Engine::Rigidbody* TargetRigid() const { return _targetRigid.get(); }
    Engine::Vector3 TargetPosition() const { return _targetPosition; }
    Engine::Quaternion TargetRotation() const { return _targetRotation; }
    bool Recyclable() const { return _recyclable; }

    // A projectile of `T` from the pool of `templ`: the oldest idle one, or a new copy of the template
    // when the pool is empty. Null when the template holds no `T`.
    template <class T> static T* Get(const std::shared_ptr<Engine::Prefab>& templ) {
        return dynamic_cast<T*>(GetFrom(templ));
    }
    static Ammo* GetFrom(const std::shared_ptr<Engine::Prefab>& templ);
    // The idle projectiles of a template, oldest first.
    static std::vector<Engine::Ref<Ammo>>& GetPool(const std::shared_ptr<Engine::Prefab>& templ);
    // Queues a pooled projectile into its template's pool unless it is there already.
    static void Recycle(Ammo* ammo);
    // A launcher's claim on the template's pool: the pool is filled up front until it holds as many
    // projectiles (waiting or in flight) as the launchers alive have claimed, so that their magazines
    // instantiate nothing in the race; a launcher gives its claim back when it goes.
    static void Reserve(const std::shared_ptr<Engine::Prefab>& templ, int count);
    static void Unreserve(const std::shared_ptr<Engine::Prefab>& templ, int count);
    // The longest a projectile of the template stays out of its pool once fired, in seconds, as its
    // made copies tell; 0 while none is made or when its kind does not know.
    static float LongestFlight(const std::shared_ptr<Engine::Prefab>& templ);

    void SetLayer(int layer);
    void SetScale(const Engine::Vector3& scale);
    // Shows or hides the model and switches the colliders.
    void SetActive(bool active);
    // Activates or deactivates the object, its body held still and kinematic.
    void SetObjectActive(bool active);
    void Prepare(Engine::Transform* owner, Engine::Rigidbody* target);
    void Prepare(Engine::Transform* owner, const Engine::Vector3& position, const Engine::Quaternion& rotation);

    virtual void OnHit(const Hit& hit);
    virtual void OnHitPlayer(const Hit& hit);
    virtual void OnHitEnemy(const Hit& hit, Enemy* enemy);
    virtual void OnHitOthers(const Hit& hit);
    virtual void Prepare();
    virtual void Launch();
    virtual void Destroy();
    virtual void Recycle();
    // The longest this projectile stays out of its pool once fired (its flight and its end effect),
    // in seconds; 0 when not known beforehand.
    virtual float FlightTime() const { return 0.0f; }

protected:
    void Awake() override;
    void OnDestroy() override;
    void OnTriggerEnter(Engine::Collider* other) override;
    void OnCollisionEnter(const Engine::Collision& collision) override;
    bool ReceivesFrameCallbacks() const override { return false; }

    // After a hit on the player car or an enemy: the earliest time of the next damaging hit.
    void DamageGate();
    bool DamageAllowed() const;

private:
    // A fresh projectile of the template for its pool, counted as made; null when the template holds none.
    static Ammo* MakePooled(const std::shared_ptr<Engine::Prefab>& templ);

    friend struct AmmoTestAccess;

    void OnCountdownStart();
    void OnGameOver();

    Engine::Transform* _trans = nullptr;
    Engine::GameObject* _gameObj = nullptr;
    Engine::Ref<Engine::Transform> _owner;
    State _state = State::Preparing;
    Engine::Ref<Engine::Rigidbody> _targetRigid;
    Engine::Vector3 _targetPosition = Engine::Vector3::zero();
    Engine::Quaternion _targetRotation = Engine::Quaternion::identity();
    Engine::Vector3 _startPosition = Engine::Vector3::zero();
    Engine::Quaternion _startRotation = Engine::Quaternion::identity();
    bool _recyclable = false;
    float _nextDamageTime = 0.0f;
    std::shared_ptr<Engine::Prefab> _template; // the pool it returns to; none for a placed projectile
};

} // namespace Game
