#pragma once
// The player's homing missiles, given by the missile buff: they hover in a row around the player car
// and, whenever an enemy is the current closest target and in range, leave one after another, at most
// one per `interval`, fly after it with a limited turn rate and explode on reaching it. A missile that
// has exploded returns to the pool; every missile goes back there at each countdown start.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <deque>
#include <memory>
#include <vector>

namespace Engine {
class MeshRenderer;
class ParticleSystem;
class Prefab;
class Rigidbody;
class Transform;
} // namespace Engine

namespace Game {

class Enemy;

class TrackingMissile final : public Engine::Component {
public:
    static constexpr const char* TemplatePath = "Prefabs/TrackingMissile";

    float damageFactor = 2.0f; // damage = factor × the player car's ranged attack
    float range = 100.0f;      // the farthest target distance a hovering missile launches at
    float minSpeed = 80.0f;    // metres per second above the target's speed
    float angleDelta = 10.0f;  // the turn limit, degrees per frame, that a flying missile ramps up to
    float interval = 0.2f;     // least seconds between two launches of any missiles
    Engine::Ref<Engine::Rigidbody> rigidBody;
    Engine::Ref<Engine::ParticleSystem> smoke;
    Engine::Ref<Engine::ParticleSystem> explosion;
    Engine::Ref<Engine::MeshRenderer> meshRenderer;

    // Adds `count` hovering missiles, reusing pooled ones before making copies of the template.
    static void AddMissiles(int count);
    static void UpdateIndexes();
    // A new race: no launch yet, so the first hovering missile may go at once. Each missile does this
    // at the countdown too, but a race that starts with none (the missiles of the last one went with
    // their world) must not wait out the previous race's last launch.
    static void ResetLaunches() { _launchTime = 0.0f; }
    static const std::deque<Engine::Ref<TrackingMissile>>& Pool() { return _pool; }
    static const std::vector<Engine::Ref<TrackingMissile>>& IdleMissiles() { return _idleMissiles; }

    void Prepare();
    void Launch(Enemy* target);
    void Explode();
    // damageFactor × the player car's ranged attack, rounded halves to even.
    int GetDamage() const;
    void ResetStatus();

    int Index() const { return _index; }
    Enemy* Target() const { return _target.get(); }

protected:
    void Awake() override;
    void OnDestroy() override;
    void Update() override;
    bool ReceivesFrameCallbacks() const override { return true; }

private:
    void Idle();
    void Homing();
    void OnCountdownStart();
    void OnGameOver();
    static void Enqueue(TrackingMissile* missile);

    int _index = 0;
    float _degreeDelta = 0.0f;
    Engine::Transform* _trans = nullptr;
    Engine::Ref<Enemy> _target;

    static inline std::deque<Engine::Ref<TrackingMissile>> _pool;
    static inline std::vector<Engine::Ref<TrackingMissile>> _idleMissiles;
    static inline std::shared_ptr<Engine::Prefab> _template;
    static inline float _launchTime = 0.0f;
};

} // namespace Game
