#pragma once
// The base of destructible opponents (AI cars, helicopters): health and destruction, the weapons
// mounted on the enemy, and the registries the player's weapons aim with: the enemy behind a scene
// object, the active targets (on screen and not doomed by damage on its way) and, once per frame, the
// closest target within 60° of the camera's view.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/math/Vector3.h"

#include <unordered_map>
#include <vector>

namespace Engine {
class GameObject;
class Rigidbody;
class Transform;
} // namespace Engine

namespace Game {

class VisibilityWatcher;
class Weapon;

class Enemy : public Engine::Component {
public:
    // The half angle of the view cone in which the closest target is chosen, degrees.
    static constexpr float TargetConeAngle = 60.0f;

    // Raised once, at the blow that takes the enemy to 0 health.
    Engine::Event<> OnDamaged;

    int hp = 10;
    Engine::Ref<Engine::Rigidbody> rigid;
    Engine::Ref<VisibilityWatcher> model;
    bool elite = false;

    Engine::Transform* Trans() const { return _trans; }
    Engine::GameObject* GameObj() const { return _gameObj; }
    float CurrentHp() const { return _currentHp; }
    float Hp() const { return _currentHp; }
    float FutureDamage() const { return _futureDamage; }
    bool Triggered() const { return _triggered; }
    bool Damaged() const { return _currentHp <= 0.0f; }
    bool ModelVisible() const;
    const std::vector<Engine::Ref<Weapon>>& Weapons() const { return _weapons; }

    // Damage on its way (missiles in flight); negative to release. Updates the target membership.
    void AddFutureDamage(float damage);
    // Wakes the enemy and switches its weapons on.
    virtual void Trigger();
    // The distance a launcher lays its track targets from; 0 for the base.
    virtual float GetTrackDistance() { return 0.0f; }
    // A blow at `point` by something moving at `velocity`; `manually` for the player's weapons,
    // `melee` for saws and hammers (their damage may heal the player car).
    virtual void Damage(const Engine::Vector3& point, const Engine::Vector3& velocity, float damage, bool manually,
                        bool melee);
    // A blow without a point or velocity, not by the player's hand.
    void Damage(float damage);
    // Back to the start state: alive, asleep, weapons off.
    virtual void ResetStatus();
    void SetWeaponsActivated(bool active);
    // Brings the enemy's place among the active targets up to date.
    void UpdateTarget();
    // Its body: `rigid`, or the first rigid body on it or its parents.
    Engine::Rigidbody* Rigid() const;

    // The registered enemy of `go` or of its nearest parent that is one; null when none.
    static Enemy* Get(const Engine::GameObject* go);
    static Enemy* ClosestTarget() { return _closestTarget.get(); }
    static float ClosestDist() { return _closestDist; }
    static void SetClosestTarget(Enemy* target, float distance) {
        _closestTarget = target;
        _closestDist = distance;
    }
    static const std::vector<Engine::Ref<Enemy>>& ActiveTargets() { return _activeTargets; }
    // The share of melee damage that heals the player car; the bloodthirst buff adds to it.
    static float Bloodthirsting() { return _bloodthirsting; }
    static void AddBloodthirsting(float value) { _bloodthirsting += value; }
    static void ResetBloodthirsting() { _bloodthirsting = 0.0f; }
    // Enemies destroyed by the player's hand (weapons and crashes) since the last countdown start.
    static int DestroyedByPlayer() { return _destroyedByPlayer; }
    // Chooses the closest target now, whether or not it was chosen this frame.
    static void ChooseClosestTarget();

protected:
    void Awake() override;
    void OnDestroy() override;
    void Update() override;
    void LateUpdate() override;
    virtual void OnVisibilityChange();
    virtual void OnCountdownStart();
    void SetTriggered(bool triggered) { _triggered = triggered; }

private:
    void RemoveTarget();

    Engine::Transform* _trans = nullptr;
    Engine::GameObject* _gameObj = nullptr;
    float _currentHp = 0.0f;
    float _futureDamage = 0.0f;
    bool _triggered = false;
    float _mass = 1.0f;
    bool _weaponsCollected = false;
    std::vector<Engine::Ref<Weapon>> _weapons;
    Engine::Ref<VisibilityWatcher> _watched;

    static inline Engine::Ref<Enemy> _closestTarget;
    static inline float _closestDist = 0.0f;
    static inline float _bloodthirsting = 0.0f;
    static inline bool _targetUpdated = false;
    static inline int _destroyedByPlayer = 0;
    static inline std::vector<Engine::Ref<Enemy>> _activeTargets;
    static inline std::unordered_map<const Engine::GameObject*, Enemy*> _targets;
};

} // namespace Game
