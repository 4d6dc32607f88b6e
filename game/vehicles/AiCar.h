#pragma once
// An enemy car placed in a level. It sleeps until the player car comes within its range, then drives
// with an arcade model of its own, set on its body each physics step: a speed (km/h) eased towards a
// target speed taken from the player car, a direction of travel that follows its nose (+z) and a yaw
// rate that steers it. Its kind decides the steering: a Smasher rams the player car, a Racer drives on
// and only avoids obstacles, a Blocker avoids obstacles and cuts in front of the player car, a
// TrackMover rolls along a track path. Crashing into the player car hurts both; at 0 health the car
// explodes and tumbles. Its pace reuses the player car's tuning.
#include "engine/core/Object.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/RenderResourceTraits.h"
#include "game/vehicles/Enemy.h"

#include <array>
#include <memory>
#include <vector>

namespace Engine {
class Collision;
class Mesh;
class MeshFilter;
class ParticleSystem;
} // namespace Engine

namespace Game {

class CarWheel;
class LifeBar;
class PlayerCar;
class SplineTrack;

class AiCar final : public Enemy {
public:
    enum class Type { Smasher = 0, Racer = 1, Blocker = 2, TrackMover = 3 };
    struct Wheel {
        Engine::Ref<Engine::Transform> trans;
        Engine::Ref<CarWheel> collider;
        Engine::Ref<Engine::MeshFilter> meshFilter;
    };

    int damage = 10;               // crash damage
    float maxTorque = 2.3f;        // the largest steering yaw rate, rad/s
    float topSpeedFactor = 1.2f;
    float decelSpeedFactor = 0.8f;
    float range = 50.0f;           // wake distance, metres
    float stopRange = 200.0f;      // beyond it the target speed is 0
    float decelRange = 30.0f;      // lag distance behind the player car, and lead of the target point
    float sleepRange = 300.0f;     // beyond it a woken car sleeps again
    Engine::Vector3 bodySize{2.0f, 2.0f, 2.0f}; // width, height, length
    Engine::Vector2 castExtents{1.0f, 10.0f};   // extra half-width and length of the obstacle probe
    Type type = Type::Smasher;
    Engine::Ref<SplineTrack> track;
    float trackDistance = 0.0f;
    float circularDistance = -1.0f; // where a TrackMover continues after its path's end; negative: no wrap
    std::vector<Wheel> wheels;      // at most four
    // The parts of this car's wheel; the first AI car built combines them into the wheel every AI car
    // shows.
    std::vector<std::shared_ptr<Engine::Mesh>> wheelMeshes;
    Engine::Ref<LifeBar> lifeBar;
    Engine::Ref<Engine::GameObject> lifeBarObj;
    Engine::Ref<Engine::Transform> lifeBarTrans;
    Engine::Ref<Engine::ParticleSystem> smokeFront;
    Engine::Ref<Engine::ParticleSystem> smokeRear;
    Engine::Ref<Engine::ParticleSystem> explosion;
    float maxSmokeEmission = 1000.0f;

    // The wheel mesh shared by every AI car; null until an AI car with wheel meshes is built.
    static const std::shared_ptr<Engine::Mesh>& SharedWheelMesh() { return s_wheelMesh; }

    void Trigger() override;
    void Damage(const Engine::Vector3& point, const Engine::Vector3& velocity, float damage, bool manually,
                bool melee) override;
    void ResetStatus() override;
    void Sleep();
    void Explode();
    void SetWheelForceScale(float scale);

    // The change of speed for one physics step, km/h.
    float GetAcceleration();
    // The target yaw rate, rad/s.
    float GetTorque();
    Engine::Vector3 GetTargetPosition();
    Engine::Vector3 GetGroundNormal();

    float CurrentSpeed() const { return _currentSpeed; }
    void SetCurrentSpeed(float speed) { _currentSpeed = speed; }
    const Engine::Vector3& VelocityDir() const { return _velocityDir; }
    float TrackPosition() const { return _trackDistance; }
    int CollisionSignX() const { return _collisionSignX; }

protected:
    void Awake() override;
    void OnDestroy() override;
    void Update() override;
    void FixedUpdate() override;
    void OnCollisionEnter(const Engine::Collision& collision) override;
    void OnCollisionStay(const Engine::Collision& collision) override;
    void OnCollisionExit(const Engine::Collision& collision) override;

private:
    void BuildWheels();
    int GroundedWheels() const;
    void UpdateWheels();
    void SetWheels(bool active);
    void SetSmokeEmission(float emission);
    void OnGameOver();
    void WallTest(const Engine::Collision& collision, const Engine::Vector3& n, bool count);
    void AfterContact(const Engine::Collision& collision, bool ground, bool hitting);
    void UndoContact();
    void PlaceOnTrack();

    Engine::Vector3 _startPosition = Engine::Vector3::zero();
    Engine::Vector3 _startRotation = Engine::Vector3::zero();
    std::array<int, 4> _skidmarkIds{};
    float _trackDistance = 0.0f;
    Engine::Vector3 _velocityDir = Engine::Vector3::forward();
    float _currentSpeed = 0.0f;
    Engine::Vector3 _currentTorque = Engine::Vector3::zero();
    bool _slipping = false;
    float _signedSlipAngle = 0.0f;
    bool _grounded = true;
    bool _allGrounded = true;
    Engine::Vector3 _groundNormal = Engine::Vector3::up();
    bool _jumping = false;
    float _jumpAngleZ = 0.0f;
    float _desiredAngleZ = 0.0f;
    int _groundContacts = 0;
    int _playerContacts = 0;
    int _collisionContacts = 0;
    int _collisionSignX = 0;
    bool _crashingPlayer = false;
    Engine::Vector3 _wheelAngles = Engine::Vector3::zero();
    static inline std::shared_ptr<Engine::Mesh> s_wheelMesh;
};

} // namespace Game
