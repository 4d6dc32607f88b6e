#include "engine/physics/WheelCollider.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace Engine {

namespace {

bool Accept(const WheelCollider& wheel, float value, bool positive, const char* what) {
    if (std::isfinite(value) && (positive ? value > 0.0f : value >= 0.0f)) return true;
    Debug::LogError("WheelCollider on '" + wheel.gameObject()->name() + "': " + what + " must be a finite " +
                    (positive ? "positive" : "non-negative") + " number; it is ignored.");
    return false;
}

// The tyre's own grip, combined with the ground's material by the ground's rule.
constexpr float kTyreFriction = 1.0f;

} // namespace

void WheelCollider::SetRadius(float value) {
    if (Accept(*this, value, true, "the radius")) _radius = value;
}

void WheelCollider::SetSuspensionDistance(float value) {
    if (Accept(*this, value, false, "the suspension distance")) _suspensionDistance = value;
}

void WheelCollider::SetSuspensionSpring(const JointSpring& value) {
    if (!Accept(*this, value.spring, false, "the spring") || !Accept(*this, value.damper, false, "the damper") ||
        !std::isfinite(value.targetPosition))
        return;
    _suspensionSpring = value;
    _suspensionSpring.targetPosition = Mathf::Clamp01(value.targetPosition);
}

void WheelCollider::SetMass(float value) {
    if (Accept(*this, value, true, "the mass")) _mass = value;
}

void WheelCollider::SetMotorTorque(float value) {
    if (std::isfinite(value)) _motorTorque = value;
}

void WheelCollider::SetBrakeTorque(float value) {
    if (Accept(*this, value, false, "the brake torque")) _brakeTorque = value;
}

void WheelCollider::SetSteerAngle(float value) {
    if (std::isfinite(value)) _steerAngle = value;
}

bool WheelCollider::GetGroundHit(WheelHit& hit) const {
    if (!_grounded) return false;
    hit = _hit;
    return true;
}

void WheelCollider::GetWorldPose(Vector3& position, Quaternion& rotation) const {
    if (_poseValid) {
        position = _wheelCenter;
        rotation = _wheelRotation;
        return;
    }
    const Transform* t = transform();
    const Quaternion r = t->rotation();
    position = t->TransformPoint(_center) - (r * Vector3::up()) * _suspensionDistance;
    rotation = r * Quaternion::AngleAxis(_steerAngle, Vector3::up());
}

void WheelCollider::Simulate(PhysicsWorld& world, BodyState& body, float dt) {
    const Transform* t = transform();
    const Quaternion mount = t->rotation();
    const Vector3 up = mount * Vector3::up();
    const Vector3 top = t->TransformPoint(_center);
    const float travel = _suspensionDistance;
    const float previousCompression = _compression;
    const Quaternion steering = Quaternion::AngleAxis(_steerAngle, up);
    const Vector3 heading = steering * (mount * Vector3::forward());

    RaycastHit ground;
    const int mask = static_cast<int>(world.LayerCollisionMask(gameObject()->layer()));
    const bool grounded = world.Raycast(top, -up, travel + _radius, mask, false, &ground, &body);
    btRigidBody& rb = *body.body;
    const float spinInertia = 0.5f * _mass * _radius * _radius;
    _grounded = grounded;
    if (!grounded) {
        _compression = 0.0f;
        _hit = WheelHit();
        // Free in the air: torque spins the wheel up, the brake slows it down.
        _spinVelocity += _motorTorque / spinInertia * dt;
        const float brake = _brakeTorque / spinInertia * dt;
        _spinVelocity = _spinVelocity > 0 ? std::max(0.0f, _spinVelocity - brake) : std::min(0.0f, _spinVelocity + brake);
    } else {
        _compression = Mathf::Clamp(travel + _radius - ground.distance(), 0.0f, travel);
        const float compressionSpeed = (_compression - previousCompression) / dt;
        // The spring carries the wheel's share of the weight exactly at the target position.
        const float weight = _sprungMass * std::max(0.0f, -Vector3::Dot(world.gravity(), up));
        const float rest = _suspensionSpring.targetPosition * travel;
        float load = weight + _suspensionSpring.spring * (_compression - rest) + _suspensionSpring.damper * compressionSpeed;
        load = std::max(0.0f, load);

        const btVector3 contact = ToBt(ground.point());
        const btVector3 arm = contact - rb.getCenterOfMassPosition();
        rb.applyForce(ToBt(up * load), arm);

        // Tyre: sideways grip cancels sliding at the contact, the motor drives and the brake holds
        // along the heading; together they stay within the friction the load allows.
        const Vector3 normal = ground.normal();
        Vector3 forward = Vector3::ProjectOnPlane(heading, normal).normalized();
        if (forward == Vector3::zero()) forward = Vector3::ProjectOnPlane(mount * Vector3::forward(), normal).normalized();
        const Vector3 side = Vector3::Cross(normal, forward);
        Vector3 velocity = ToVector3(rb.getVelocityInLocalPoint(arm));
        if (Rigidbody* other = ground.rigidbody())
            if (const BodyState* o = PhysicsWorld::StateOf(*other); o && o->inWorld)
                velocity -= ToVector3(o->body->getVelocityInLocalPoint(contact - o->body->getCenterOfMassPosition()));
        // What gravity adds during the step is held back as well, so a parked car does not creep.
        const Vector3 drift = velocity + world.gravity() * dt;
        const float along = Vector3::Dot(velocity, forward);
        const float sideSpeed = Vector3::Dot(drift, side);
        const btScalar sideMass = rb.computeImpulseDenominator(contact, ToBt(side));
        float lateral = sideMass > 0 ? static_cast<float>(-sideSpeed / sideMass) : 0.0f;
        float longitudinal = _motorTorque / _radius * dt;
        if (_brakeTorque > 0.0f) {
            const btScalar forwardMass = rb.computeImpulseDenominator(contact, ToBt(forward));
            const float stop = forwardMass > 0 ? static_cast<float>(-Vector3::Dot(drift, forward) / forwardMass) : 0.0f;
            const float limit = _brakeTorque / _radius * dt;
            longitudinal += Mathf::Clamp(stop, -limit, limit);
        }
        const PhysicMaterial& surface = ground.collider() ? ground.collider()->material() : PhysicMaterial();
        const float mu = PhysicMaterial::Combine(kTyreFriction, PhysicMaterialCombine::Average,
                                                 surface.dynamicFriction(), surface.frictionCombine());
        const float grip = mu * load * dt;
        const float demand = std::sqrt(lateral * lateral + longitudinal * longitudinal);
        if (demand > grip && demand > 0.0f) {
            lateral *= grip / demand;
            longitudinal *= grip / demand;
        }
        if (lateral != 0.0f || longitudinal != 0.0f) rb.applyImpulse(ToBt(side * lateral + forward * longitudinal), arm);
        if (_motorTorque != 0.0f) rb.activate();
        _spinVelocity = along / _radius;

        _hit.SetCollider(ground.collider());
        _hit.SetPoint(ground.point());
        _hit.SetNormal(normal);
        _hit.SetForce(load);
    }
    _spinAngle = std::fmod(_spinAngle + _spinVelocity * dt * Mathf::Rad2Deg, 360.0f);
    _wheelCenter = top - up * (travel - _compression);
    _wheelRotation = mount * Quaternion::AngleAxis(_steerAngle, Vector3::up()) *
                     Quaternion::AngleAxis(_spinAngle, Vector3::right());
    _poseValid = true;
}

} // namespace Engine
