#pragma once
// A raycast wheel on a body: each step a ray from the suspension top (`center`) down the object's
// -up axis finds the ground; the suspension spring and damper push the body up at the contact, the
// tyre drives, brakes and holds the body sideways. It has no shape of its own: queries and contacts
// never see it. The suspension rests where the spring holds the wheel's share of the body's weight
// at suspensionSpring.targetPosition.
#include "engine/core/Object.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Collider.h"

namespace Engine {

struct BodyState;

struct JointSpring {
    float spring = 35000.0f;     // newtons per metre of compression away from the target
    float damper = 4500.0f;      // newtons per metre per second of compression speed
    float targetPosition = 0.5f; // rest point along the travel: 0 fully extended, 1 fully compressed
};

class WheelHit {
public:
    Collider* collider() const { return _collider.get(); }
    void SetCollider(Collider* value) { _collider = value; }
    const Vector3& point() const { return _point; }
    void SetPoint(const Vector3& value) { _point = value; }
    const Vector3& normal() const { return _normal; }
    void SetNormal(const Vector3& value) { _normal = value; }
    // The suspension force pushing the body at the contact, newtons.
    float force() const { return _force; }
    void SetForce(float value) { _force = value; }

private:
    Ref<Collider> _collider;
    Vector3 _point;
    Vector3 _normal;
    float _force = 0.0f;
};

class WheelCollider final : public Collider {
public:
    WheelCollider() { SetName("WheelCollider"); }

    // Top of the suspension in the object's local space.
    const Vector3& center() const { return _center; }
    void SetCenter(const Vector3& value) { _center = value; }
    float radius() const { return _radius; }
    void SetRadius(float value);
    // Suspension travel, metres.
    float suspensionDistance() const { return _suspensionDistance; }
    void SetSuspensionDistance(float value);
    const JointSpring& suspensionSpring() const { return _suspensionSpring; }
    void SetSuspensionSpring(const JointSpring& value);
    // Mass of the wheel, kilograms: how quickly torque spins it up in the air.
    float mass() const { return _mass; }
    void SetMass(float value);
    // Newton-metres; positive motor torque drives forward.
    float motorTorque() const { return _motorTorque; }
    void SetMotorTorque(float value);
    float brakeTorque() const { return _brakeTorque; }
    void SetBrakeTorque(float value);
    // Degrees about the object's up axis; positive steers right.
    float steerAngle() const { return _steerAngle; }
    void SetSteerAngle(float value);

    bool isGrounded() const { return _grounded; }
    // The share of the body's mass this wheel carries.
    float sprungMass() const { return _sprungMass; }
    // Fills hit with the ground contact of the last step; false when the wheel was in the air.
    bool GetGroundHit(WheelHit& hit) const;
    // The wheel's centre and its rotation (steering and rolling): on the mount where it stands now, at
    // the suspension's compression and the spin of the last step.
    void GetWorldPose(Vector3& position, Quaternion& rotation) const;

private:
    friend class PhysicsWorld;
    ENGINE_REFLECT_ACCESS(WheelCollider);
    // One step on `body`, before the simulation step: Suspend finds the ground and pushes the body
    // up; Grip, run a few times over all the body's wheels, shares out the tyre forces; Roll spins
    // the wheel and places it.
    void Suspend(PhysicsWorld& world, BodyState& body, float dt);
    void Grip(BodyState& body, const Vector3& gravity, float dt);
    void Roll(float dt);

    Vector3 _center;
    float _radius = 0.5f;
    float _suspensionDistance = 0.3f;
    JointSpring _suspensionSpring;
    float _mass = 20.0f;
    float _motorTorque = 0.0f;
    float _brakeTorque = 0.0f;
    float _steerAngle = 0.0f;

    // Results of the last step.
    bool _grounded = false;
    float _sprungMass = 0.0f;
    float _compression = 0.0f;  // metres, 0 fully extended
    float _spinVelocity = 0.0f; // radians per second about the axle
    float _spinAngle = 0.0f;    // degrees
    WheelHit _hit;

    // The tyre contact of the current step.
    Vector3 _contact, _forward, _side, _groundVelocity;
    float _sideMass = 0.0f, _forwardMass = 0.0f; // impulse denominators along the two directions
    float _gripLimit = 0.0f;                     // largest tyre impulse this step
    float _lateral = 0.0f, _longitudinal = 0.0f; // impulses applied so far this step
    float _braking = 0.0f;                       // the brake's part of the longitudinal one
};

} // namespace Engine
