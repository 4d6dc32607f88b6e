#include "engine/physics/WheelCollider.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace Engine {

ENGINE_REFLECT(JointSpring, "Engine.JointSpring", FIELD(spring), FIELD(damper), FIELD(targetPosition));
ENGINE_REFLECT_BASES(WheelCollider, "Engine.WheelCollider", BASES(Collider), SERIALIZED_FIELD(_center),
                     SERIALIZED_FIELD(_radius), SERIALIZED_FIELD(_suspensionDistance),
                     SERIALIZED_FIELD(_suspensionSpring), SERIALIZED_FIELD(_mass),
                     SERIALIZED_FIELD(_motorTorque), SERIALIZED_FIELD(_brakeTorque),
                     SERIALIZED_FIELD(_steerAngle));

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
    if (!Accept(*this, value.spring, false, "the spring") ||
        !Accept(*this, value.damper, false, "the damper") || !std::isfinite(value.targetPosition))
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
    // Hung from the mount as it stands now, at the last step's compression and spin: the wheel goes
    // wherever its body goes between steps (drawn where the interpolation puts it, moved by its
    // transform while kinematic, turned over in the air), never left where the last step found it.
    const Transform* t = transform();
    const Quaternion r = t->rotation();
    position = t->TransformPoint(_center) - (r * Vector3::up()) * (_suspensionDistance - _compression);
    rotation = r * Quaternion::AngleAxis(_steerAngle, Vector3::up()) * Quaternion::AngleAxis(_spinAngle, Vector3::right());
}

void WheelCollider::Suspend(PhysicsWorld& world, BodyState& body, float dt) {
    const Transform* t = transform();
    const Quaternion mount = t->rotation();
    const Vector3 up = mount * Vector3::up();
    const Vector3 top = t->TransformPoint(_center);
    const float travel = _suspensionDistance;

    RaycastHit ground;
    const int mask = static_cast<int>(world.LayerCollisionMask(gameObject()->layer()));
    _grounded = world.Raycast(top, -up, travel + _radius, mask, false, &ground, &body);
    _lateral = _longitudinal = _braking = 0.0f;
    if (!_grounded) {
        _compression = 0.0f;
        _hit = WheelHit();
        _gripLimit = 0.0f;
        return;
    }
    btRigidBody& rb = *body.body;
    _compression = Mathf::Clamp(travel + _radius - ground.distance(), 0.0f, travel);
    _contact = ground.point();
    const btVector3 contact = ToBt(_contact);
    _groundVelocity = Vector3::zero();
    if (Rigidbody* other = ground.rigidbody())
        if (const BodyState* o = PhysicsWorld::StateOf(*other); o && o->inWorld)
            _groundVelocity =
                ToVector3(o->body->getVelocityInLocalPoint(contact - o->body->getCenterOfMassPosition()));
    const Vector3 velocity =
        ToVector3(rb.getVelocityInLocalPoint(contact - rb.getCenterOfMassPosition())) - _groundVelocity;

    // The spring carries the wheel's share of the weight exactly at the target position. The
    // damper acts on the speed the step will end with (implicit), so stiff dampers on light bodies
    // stay stable.
    const float weight = _sprungMass * std::max(0.0f, -Vector3::Dot(world.gravity(), up));
    const float rest = _suspensionSpring.targetPosition * travel;
    const float springForce = weight + _suspensionSpring.spring * (_compression - rest);
    const float compressionSpeed = -Vector3::Dot(velocity, up);
    const auto upMass = static_cast<float>(rb.computeImpulseDenominator(contact, ToBt(up)));
    const float damper = _suspensionSpring.damper;
    const float load =
        std::max(0.0f, springForce + damper * compressionSpeed / (1.0f + damper * dt * upMass));
    rb.applyImpulse(ToBt(up * (load * dt)), contact - rb.getCenterOfMassPosition());

    // The tyre's frame on the ground: heading turned by the steering, and its right-hand side.
    const Vector3 normal = ground.normal();
    const Vector3 heading = Quaternion::AngleAxis(_steerAngle, up) * (mount * Vector3::forward());
    _forward = Vector3::ProjectOnPlane(heading, normal).normalized();
    if (_forward == Vector3::zero())
        _forward = Vector3::ProjectOnPlane(mount * Vector3::forward(), normal).normalized();
    _side = Vector3::Cross(normal, _forward);
    _sideMass = static_cast<float>(rb.computeImpulseDenominator(contact, ToBt(_side)));
    _forwardMass = static_cast<float>(rb.computeImpulseDenominator(contact, ToBt(_forward)));
    const PhysicMaterial surface = ground.collider() ? ground.collider()->material() : PhysicMaterial();
    const float mu = PhysicMaterial::Combine(kTyreFriction, PhysicMaterialCombine::Average,
                                             surface.dynamicFriction(), surface.frictionCombine());
    _gripLimit = mu * load * dt;
    // The motor's push does not depend on how the others turn out: every wheel gives it first, so
    // the order of the wheels does not steer the car.
    if (_motorTorque != 0.0f) {
        _longitudinal = Mathf::Clamp(_motorTorque / _radius * dt, -_gripLimit, _gripLimit);
        rb.applyImpulse(ToBt(_forward * _longitudinal), contact - rb.getCenterOfMassPosition());
        rb.activate();
    }

    _hit.SetCollider(ground.collider());
    _hit.SetPoint(ground.point());
    _hit.SetNormal(normal);
    _hit.SetForce(load);
}

void WheelCollider::Grip(BodyState& body, const Vector3& gravity, float dt) {
    if (!_grounded || _gripLimit <= 0.0f) return;
    btRigidBody& rb = *body.body;
    const btVector3 contact = ToBt(_contact);
    const btVector3 arm = contact - rb.getCenterOfMassPosition();
    // What gravity adds during the step is held back as well, so a parked car does not creep.
    const Vector3 drift = ToVector3(rb.getVelocityInLocalPoint(arm)) - _groundVelocity + gravity * dt;
    // Sideways the tyre holds; along the heading the motor drives and the brake holds up to its
    // torque; together within the friction circle of the load.
    float lateral = _lateral + (_sideMass > 0.0f ? -Vector3::Dot(drift, _side) / _sideMass : 0.0f);
    const float drive = _longitudinal - _braking;
    float braking = _braking;
    if (_brakeTorque > 0.0f && _forwardMass > 0.0f) {
        const float limit = _brakeTorque / _radius * dt;
        braking = Mathf::Clamp(braking - Vector3::Dot(drift, _forward) / _forwardMass, -limit, limit);
    }
    float longitudinal = drive + braking;
    const float demand = std::sqrt(lateral * lateral + longitudinal * longitudinal);
    if (demand > _gripLimit) {
        lateral *= _gripLimit / demand;
        longitudinal *= _gripLimit / demand;
    }
    const float dLateral = lateral - _lateral;
    const float dLongitudinal = longitudinal - _longitudinal;
    if (dLateral != 0.0f || dLongitudinal != 0.0f)
        rb.applyImpulse(ToBt(_side * dLateral + _forward * dLongitudinal), arm);
    _lateral = lateral;
    _longitudinal = longitudinal;
    _braking = braking;
}

void WheelCollider::Roll(float dt) {
    if (_grounded) {
        // The wheel rolls with the ground under it.
        const Rigidbody* body = attachedRigidbody();
        const BodyState* b = body ? PhysicsWorld::StateOf(*body) : nullptr;
        if (b) {
            const btVector3 contact = ToBt(_contact);
            const Vector3 v =
                ToVector3(b->body->getVelocityInLocalPoint(contact - b->body->getCenterOfMassPosition()));
            _spinVelocity = Vector3::Dot(v - _groundVelocity, _forward) / _radius;
        }
    } else {
        // Free in the air: torque spins the wheel up, the brake slows it down.
        const float inertia = 0.5f * _mass * _radius * _radius;
        _spinVelocity += _motorTorque / inertia * dt;
        const float brake = _brakeTorque / inertia * dt;
        _spinVelocity =
            _spinVelocity > 0 ? std::max(0.0f, _spinVelocity - brake) : std::min(0.0f, _spinVelocity + brake);
    }
    _spinAngle = std::fmod(_spinAngle + _spinVelocity * dt * Mathf::Rad2Deg, 360.0f);
}

} // namespace Engine
