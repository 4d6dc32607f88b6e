#pragma once
// A flying enemy. It waits until the player car comes within its range, then follows a point at a
// fixed offset (world axes) from the player car, reaches it, hovers there firing its weapons for a set
// time, picks a new offset and starts again. It flies by setting its body's velocity and rotation each
// physics step; destroyed, it explodes at once and falls.
#include "engine/core/Object.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "game/vehicles/Enemy.h"

#include <vector>

namespace Engine {
class ParticleSystem;
}

namespace Game {

class LifeBar;

class Helicopter final : public Enemy {
public:
    enum class State { Flying = 0, Reaching = 1, Firing = 2 };

    // The target point stops following the player car once the helicopter is within the distance the
    // player car covers in this many seconds (plus the offset's z).
    static constexpr float ReachLeadTime = 1.0f;

    float range = 100.0f;       // wake distance, metres
    float topSpeed = 80.0f;     // m/s
    float acceleration = 3.0f;  // the largest change of speed in one physics step, m/s
    float angleDelta = 90.0f;   // the largest turn, degrees per second
    float fireDuration = 5.0f;  // seconds of firing at each stop
    std::vector<Engine::Vector3> targetOffsets{Engine::Vector3{0.0f, 6.0f, 20.0f}};
    Engine::Ref<Engine::Transform> mainRotor;
    Engine::Ref<Engine::Transform> tailRotor;
    Engine::Ref<LifeBar> lifeBar;
    Engine::Ref<Engine::GameObject> lifeBarObj;
    Engine::Ref<Engine::Transform> lifeBarTrans;
    Engine::Ref<Engine::ParticleSystem> explosion;

    void Trigger() override;
    float GetTrackDistance() override { return _targetDistance; }
    void Damage(const Engine::Vector3& point, const Engine::Vector3& velocity, float damage, bool manually,
                bool melee) override;
    void ResetStatus() override;
    void UpdateTargetPoint();
    void PickTargetOffset();
    void Explode();

    State CurrentState() const { return _state; }
    float CurrentSpeed() const { return _currentSpeed; }
    float RotorTorque() const { return _rotorTorque; }
    const Engine::Vector3& TargetPosition() const { return _targetPosition; }
    const Engine::Vector3& TargetOffset() const { return _targetOffset; }
    int RotorSource() const { return _sfx; }

protected:
    void Awake() override;
    void OnDestroy() override;
    void Update() override;
    void FixedUpdate() override;

private:
    void OnGameOver();

    Engine::Vector3 _startPosition = Engine::Vector3::zero();
    Engine::Vector3 _startRotation = Engine::Vector3::zero();
    State _state = State::Flying;
    float _fireTime = 0.0f;
    float _currentSpeed = 0.0f;
    float _rotorTorque = 0.0f;
    float _targetDistance = 0.0f;
    Engine::Vector3 _targetOffset = Engine::Vector3::zero();
    Engine::Vector3 _targetPosition = Engine::Vector3::zero();
    Engine::Quaternion _targetRotation = Engine::Quaternion::identity();
    int _sfx = -1;
};

} // namespace Game
