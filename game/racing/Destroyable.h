#pragma once
// An obstacle (a barrel, a fence, a sign) that stands as a trigger volume until a car, a ghost, an
// enemy or flying debris runs into it; it then turns into a free body that is knocked away, hurts the
// player car on a later hit (at most once per damageInterval) and vanishes once off screen.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

#include <vector>

namespace Engine {
class Rigidbody;
}

namespace Game {

class VisibilityWatcher;

class Destroyable final : public Engine::Component {
public:
    // The contact point and the velocity of the hit.
    Engine::Event<Engine::Vector3, Engine::Vector3> OnDestroyed;

    // Scale of the knock-away force.
    float forceFactor = 100.0f;
    // What a hit by the obstacle costs the player car, and how often.
    int damage = 1;
    bool constantDamage = false;
    float damageInterval = 3.0f;
    Engine::Ref<VisibilityWatcher> model;

    // Obstacles destroyed by the player in this race.
    static int DestroyedCount() { return _destroyedCount; }

    // Knocks the obstacle away; `manually` means the player did it.
    void Destroy(const Engine::Vector3& point, const Engine::Vector3& velocity, float forceFactor,
                 bool manually);
    // Hurts the player car, at most once per damageInterval.
    void Damage();
    void SetDamageTime(float time) { _damageTime = time; }

    // Knocked away and not yet back in place.
    bool Flying() const { return _flying; }
    Engine::Rigidbody* Body() const { return _rigidBody.get(); }

protected:
    void Awake() override;
    void OnDestroy() override;
    void OnTriggerEnter(Engine::Collider* other) override;
    void OnCollisionEnter(const Engine::Collision& collision) override;
    bool ReceivesFrameCallbacks() const override { return false; }

private:
    void OnCountdownStart();
    void OnGameOver();
    void OnVisibilityChange();
    void SetTriggers(bool triggers);

    Engine::Ref<Engine::Transform> _trans;
    Engine::Ref<Engine::Transform> _parent;
    Engine::Ref<Engine::Rigidbody> _rigidBody;
    std::vector<Engine::Ref<Engine::Collider>> _colliders;
    Engine::Vector3 _position = Engine::Vector3::zero();
    Engine::Quaternion _rotation = Engine::Quaternion::identity();
    float _damageTime = 0.0f;
    // Marks a flying obstacle. The component itself stays enabled: a disabled component would no
    // longer hear what enters its trigger volume or hits it.
    bool _flying = false;

    static inline int _destroyedCount = 0;
};

} // namespace Game
