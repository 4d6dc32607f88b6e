#pragma once
// A body moved by the physics simulation. Its colliders are the colliders on its object and on
// child objects that have no body of their own. Each fixed step the simulation writes the body's
// pose to its transform; moving the transform (or setting position/rotation) teleports the body.
// Velocities are in world space, angular velocity in radians per second about world axes.
#include "engine/core/Component.h"
#include "engine/core/ReflectAccess.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace Engine {

class PhysicsWorld;
struct BodyState;

enum class ForceMode {
    Force = 0,          // newtons over the next step, scaled by mass
    Impulse = 1,        // newton-seconds, at once, scaled by mass
    VelocityChange = 2, // metres per second, at once, mass ignored
    Acceleration = 5,   // metres per second squared over the next step, mass ignored
};

// Freezes movement along or rotation about world axes; a bit mask.
enum class RigidbodyConstraints : int {
    None = 0,
    FreezePositionX = 2,
    FreezePositionY = 4,
    FreezePositionZ = 8,
    FreezeRotationX = 16,
    FreezeRotationY = 32,
    FreezeRotationZ = 64,
    FreezePosition = 14,
    FreezeRotation = 112,
    FreezeAll = 126,
};
constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr RigidbodyConstraints operator&(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<int>(a) & static_cast<int>(b));
}

enum class CollisionDetectionMode {
    Discrete = 0,             // overlaps found at the end of each step; fast bodies can tunnel
    Continuous = 1,           // swept against static colliders and kinematic bodies
    ContinuousDynamic = 2,    // swept against everything solid
    ContinuousSpeculative = 3 // treated like ContinuousDynamic
};

enum class RigidbodyInterpolation {
    None = 0,        // the transform shows the pose of the last step
    Interpolate = 1, // between the last two steps' poses (one step behind, smooth)
    Extrapolate = 2, // the last pose carried forward by the velocity
};

class Rigidbody final : public Component {
public:
    Rigidbody();
    ~Rigidbody() override;

    Vector3 velocity() const;
    void SetVelocity(const Vector3& value);
    Vector3 angularVelocity() const;
    void SetAngularVelocity(const Vector3& value);

    // Kilograms. Zero, negative or non-finite masses are refused with a console error and keep the
    // body out of the simulation until a valid mass is set.
    float mass() const { return _mass; }
    void SetMass(float value);
    // Linear and angular damping per second.
    float drag() const { return _drag; }
    void SetDrag(float value);
    float angularDrag() const { return _angularDrag; }
    void SetAngularDrag(float value);

    // Centre of mass in the body's local space (position and rotation, no scale). Computed from the
    // colliders until set; ResetCenterOfMass goes back to the computed one.
    Vector3 centerOfMass() const;
    void SetCenterOfMass(const Vector3& value);
    void ResetCenterOfMass();
    Vector3 worldCenterOfMass() const;
    // Inertia from the colliders about the current centre of mass (principal moments).
    Vector3 inertiaTensor() const;
    void ResetInertiaTensor();

    bool isKinematic() const { return _isKinematic; }
    void SetIsKinematic(bool value);
    bool useGravity() const { return _useGravity; }
    void SetUseGravity(bool value);
    RigidbodyConstraints constraints() const { return _constraints; }
    void SetConstraints(RigidbodyConstraints value);
    CollisionDetectionMode collisionDetectionMode() const { return _collisionDetectionMode; }
    void SetCollisionDetectionMode(CollisionDetectionMode value);
    RigidbodyInterpolation interpolation() const { return _interpolation; }
    void SetInterpolation(RigidbodyInterpolation value);

    // The simulated pose; setting it teleports the body (the transform follows after the next step).
    Vector3 position() const;
    void SetPosition(const Vector3& value);
    Quaternion rotation() const;
    void SetRotation(const Quaternion& value);
    // Moves a kinematic body to the pose over the next step, pushing what is in the way; a
    // non-kinematic body is placed there at the next step.
    void MovePosition(const Vector3& position);
    void MoveRotation(const Quaternion& rotation);

    // Forces and torques act during the next step; impulses and velocity changes are applied when it
    // begins. Non-finite values are refused with a console error. Kinematic bodies ignore them.
    void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    void AddRelativeForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(const Vector3& force, const Vector3& position, ForceMode mode = ForceMode::Force);

    bool IsSleeping() const;
    void Sleep();
    void WakeUp();

protected:
    bool ReceivesFrameCallbacks() const override { return false; }
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    ENGINE_REFLECT_ACCESS(Rigidbody);

    float _mass = 1.0f;
    float _drag = 0.0f;
    float _angularDrag = 0.05f;
    bool _isKinematic = false;
    bool _useGravity = true;
    bool _customCenterOfMass = false;
    Vector3 _centerOfMass;
    RigidbodyConstraints _constraints = RigidbodyConstraints::None;
    CollisionDetectionMode _collisionDetectionMode = CollisionDetectionMode::Discrete;
    RigidbodyInterpolation _interpolation = RigidbodyInterpolation::None;
    // Values kept while the body is not in a scene.
    Vector3 _velocity;
    Vector3 _angularVelocity;

    PhysicsWorld* _world = nullptr;
    BodyState* _state = nullptr;
};

} // namespace Engine
