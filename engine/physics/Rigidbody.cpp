/*
 * Holds a body's settings and passes them, with velocities, poses and forces, to the physics
 * world. OnEnable registers the body and OnDisable removes it; in between, _state gives access to
 * the Bullet body. Most methods branch on _state: without it they use the stored fields or the
 * transform, with it they read or change the simulated body and tell _world what kind of change
 * was made. Forces and move targets are only collected in _state for the coming step, while
 * velocities go straight to Bullet.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsScene.h"
#include "engine/physics/PhysicsWorld.h"

#include <cmath>
#include <string>

namespace Engine {

namespace {

// Builds the start of each console message; the body must already sit on a game object, since its
// name is read.
std::string Name(const Rigidbody& rb) {
    return "Rigidbody on '" + rb.gameObject()->name() + "'";
}

// Returns true when the vector was refused, so callers leave at once and their old value stays;
// `what` names the argument in the message.
bool RefuseNonFinite(const Rigidbody& rb, const Vector3& v, const char* what) {
    if (IsFinite(v)) return false;
    Debug::LogError(Name(rb) + ": " + what + " is not a finite vector; it is ignored.");
    return true;
}

} // namespace

ENGINE_REFLECT_ENUM(RigidbodyConstraints, "Engine.RigidbodyConstraints", VALUE(None), VALUE(FreezePositionX),
                    VALUE(FreezePositionY), VALUE(FreezePositionZ), VALUE(FreezeRotationX),
                    VALUE(FreezeRotationY), VALUE(FreezeRotationZ), VALUE(FreezePosition),
                    VALUE(FreezeRotation), VALUE(FreezeAll));
ENGINE_REFLECT_ENUM(CollisionDetectionMode, "Engine.CollisionDetectionMode", VALUE(Discrete),
                    VALUE(Continuous), VALUE(ContinuousDynamic), VALUE(ContinuousSpeculative));
ENGINE_REFLECT_ENUM(RigidbodyInterpolation, "Engine.RigidbodyInterpolation", VALUE(None), VALUE(Interpolate),
                    VALUE(Extrapolate));
ENGINE_REFLECT_ENUM(ForceMode, "Engine.ForceMode", VALUE(Force), VALUE(Impulse), VALUE(VelocityChange),
                    VALUE(Acceleration));
// Only settings are serialized; _velocity, _angularVelocity, _world and _state are left out
// because they belong to the running simulation.
ENGINE_REFLECT_BASES(Rigidbody, "Engine.Rigidbody", BASES(Component), SERIALIZED_FIELD(_mass),
                     SERIALIZED_FIELD(_drag), SERIALIZED_FIELD(_angularDrag), SERIALIZED_FIELD(_isKinematic),
                     SERIALIZED_FIELD(_useGravity), SERIALIZED_FIELD(_customCenterOfMass),
                     SERIALIZED_FIELD(_centerOfMass), SERIALIZED_FIELD(_constraints),
                     SERIALIZED_FIELD(_collisionDetectionMode), SERIALIZED_FIELD(_interpolation));

Rigidbody::Rigidbody() {
    SetName("Rigidbody");
}
Rigidbody::~Rigidbody() = default;

void Rigidbody::OnEnable() {
    PhysicsScene::Current().world().AddBody(*this);
}

void Rigidbody::OnDisable() {
    // Both pointers start out null, so a body that was never added to a world has nothing to
    // remove.
    if (_world && _state) _world->RemoveBody(*this);
}

// ---- velocities -------------------------------------------------------------------------------

Vector3 Rigidbody::velocity() const {
    // While simulated, Bullet's value is the true one, because _velocity is written only by the
    // setter and does not follow collisions or gravity.
    return _state ? ToVector3(_state->body->getLinearVelocity()) : _velocity;
}

void Rigidbody::SetVelocity(const Vector3& value) {
    if (!IsFinite(value)) {
        Debug::LogError(Name(*this) + ": the velocity is not a finite vector; the body is kept out of the "
                                      "simulation until it gets a valid one.");
        // The bad value is kept in the field but never handed to Bullet, where a NaN would spread
        // through the solver. The flag is set before the world is told, so that it sees the new
        // state.
        _velocity = value;
        if (_state) {
            _state->badVelocity = true;
            _world->BodyValidityChanged(*_state);
        }
        return;
    }
    _velocity = value;
    if (!_state) return;
    // The linear factor scales each axis, so a factor of (1, 0, 1) turns (3, 4, 5) into (3, 0, 5).
    // _velocity keeps the full value.
    _state->body->setLinearVelocity(ToBt(value) * _state->body->getLinearFactor());
    // Bullet does not move a sleeping body, so without waking it the new velocity would have no
    // effect.
    if (!_isKinematic) _state->body->activate(true);
    // A finite velocity also clears a divergence, which gives a body that was taken out a way back
    // into the simulation.
    if (_state->badVelocity || _state->diverged) {
        _state->badVelocity = false;
        _state->diverged = false;
        _world->BodyValidityChanged(*_state);
    }
}

Vector3 Rigidbody::angularVelocity() const {
    return _state ? ToVector3(_state->body->getAngularVelocity()) : _angularVelocity;
}

// Works like SetVelocity, with the angular factor masking the axes, and shares its badVelocity
// flag.
void Rigidbody::SetAngularVelocity(const Vector3& value) {
    if (!IsFinite(value)) {
        Debug::LogError(Name(*this) +
                        ": the angular velocity is not a finite vector; the body is kept out of "
                        "the simulation until it gets a valid one.");
        _angularVelocity = value;
        if (_state) {
            _state->badVelocity = true;
            _world->BodyValidityChanged(*_state);
        }
        return;
    }
    _angularVelocity = value;
    if (!_state) return;
    _state->body->setAngularVelocity(ToBt(value) * _state->body->getAngularFactor());
    if (!_isKinematic) _state->body->activate(true);
    if (_state->badVelocity || _state->diverged) {
        _state->badVelocity = false;
        _state->diverged = false;
        _world->BodyValidityChanged(*_state);
    }
}

// ---- mass -------------------------------------------------------------------------------------

void Rigidbody::SetMass(float value) {
    // Written as a negated comparison because NaN fails every comparison: NaN > 0 is false, so it
    // counts as bad. Infinity passes the first test and is caught by the second.
    const bool bad = !(value > 0.0f) || !std::isfinite(value);
    if (bad)
        Debug::LogError(Name(*this) + ": the mass must be a positive finite number (got " +
                        std::to_string(value) +
                        "); the body is kept out of the simulation until it has one.");
    // Stored even when bad, so mass() returns what was set; badMass is what makes AddForce and
    // AddTorque skip the body.
    _mass = value;
    if (!_state) return;
    _state->badMass = bad;
    _world->BodyValidityChanged(*_state);
}

void Rigidbody::SetDrag(float value) {
    // The negated test also catches NaN. Unlike a bad mass, a bad drag is dropped and the old one
    // stays.
    if (!(value >= 0.0f) || !std::isfinite(value)) {
        Debug::LogError(Name(*this) + ": drag must be a finite number of zero or more; it is ignored.");
        return;
    }
    _drag = value;
}

void Rigidbody::SetAngularDrag(float value) {
    if (!(value >= 0.0f) || !std::isfinite(value)) {
        Debug::LogError(Name(*this) +
                        ": angular drag must be a finite number of zero or more; it is ignored.");
        return;
    }
    _angularDrag = value;
}

Vector3 Rigidbody::centerOfMass() const {
    if (_customCenterOfMass) return _centerOfMass;
    if (!_state) return Vector3::zero();
    // Flush comes first so that changes still waiting in the world are worked into the computed
    // centre before it is read.
    _world->Flush();
    return _state->computedCenterOfMass;
}

void Rigidbody::SetCenterOfMass(const Vector3& value) {
    if (RefuseNonFinite(*this, value, "the centre of mass")) return;
    _customCenterOfMass = true;
    _centerOfMass = value;
    if (_state) _world->BodyMassChanged(*_state);
}

// The old custom value stays in _centerOfMass but is no longer read once the flag is false.
void Rigidbody::ResetCenterOfMass() {
    _customCenterOfMass = false;
    if (_state) _world->BodyMassChanged(*_state);
}

Vector3 Rigidbody::worldCenterOfMass() const {
    if (!_state) return transform()->TransformPoint(centerOfMass());
    _world->Flush();
    // Bullet places a body's origin at its centre of mass, so this position needs no offset added.
    return ToVector3(_state->body->getCenterOfMassPosition());
}

Vector3 Rigidbody::inertiaTensor() const {
    // Before the body is simulated there is no computed inertia, so a unit tensor stands in.
    if (!_state) return Vector3::one();
    _world->Flush();
    return _state->inertia;
}

void Rigidbody::ResetInertiaTensor() {
    if (_state) _world->BodyMassChanged(*_state);
}

// ---- kinds and settings -----------------------------------------------------------------------

void Rigidbody::SetIsKinematic(bool value) {
    if (_isKinematic == value) return;
    _isKinematic = value;
    if (_state) _world->BodyKindChanged(*_state);
}

void Rigidbody::SetUseGravity(bool value) {
    if (_useGravity == value) return;
    _useGravity = value;
    if (_state) _world->BodySettingsChanged(*_state);
}

void Rigidbody::SetConstraints(RigidbodyConstraints value) {
    // The mask drops bits that are not freeze flags: 255 & 126 gives 126, and 1 gives None.
    _constraints = value & RigidbodyConstraints::FreezeAll;
    if (_state) _world->BodySettingsChanged(*_state);
}

// Only the field changes here; the world gets no notice, unlike with the constraints or gravity.
void Rigidbody::SetCollisionDetectionMode(CollisionDetectionMode value) {
    _collisionDetectionMode = value;
}

void Rigidbody::SetInterpolation(RigidbodyInterpolation value) {
    _interpolation = value;
}

// ---- pose -------------------------------------------------------------------------------------

Vector3 Rigidbody::position() const {
    if (!_state) return transform()->position();
    Vector3 p;
    Quaternion q;
    _world->BodyPose(*_state, p, q);
    return p;
}

void Rigidbody::SetPosition(const Vector3& value) {
    if (!_state) {
        if (!RefuseNonFinite(*this, value, "the position")) transform()->SetPosition(value);
        return;
    }
    Vector3 p;
    Quaternion q;
    // A teleport takes a whole pose, so the current rotation is read first and passed back
    // unchanged.
    _world->BodyPose(*_state, p, q);
    _world->TeleportBody(*_state, value, q);
}

Quaternion Rigidbody::rotation() const {
    if (!_state) return transform()->rotation();
    Vector3 p;
    Quaternion q;
    _world->BodyPose(*_state, p, q);
    return q;
}

void Rigidbody::SetRotation(const Quaternion& value) {
    if (!_state) {
        if (IsFinite(value))
            transform()->SetRotation(value);
        else
            Debug::LogError(Name(*this) + ": the rotation is not a finite quaternion; it is ignored.");
        return;
    }
    Vector3 p;
    Quaternion q;
    _world->BodyPose(*_state, p, q);
    _world->TeleportBody(*_state, p, value);
}

void Rigidbody::MovePosition(const Vector3& value) {
    if (RefuseNonFinite(*this, value, "the target position")) return;
    if (!_state) {
        transform()->SetPosition(value);
        return;
    }
    // Only a request is recorded; a second call before it is used replaces the first. Position and
    // rotation have separate flags, so one can be moved without the other.
    _state->hasMovePosition = true;
    _state->movePosition = value;
}

void Rigidbody::MoveRotation(const Quaternion& value) {
    if (!IsFinite(value)) {
        Debug::LogError(Name(*this) + ": the target rotation is not a finite quaternion; it is ignored.");
        return;
    }
    if (!_state) {
        transform()->SetRotation(value);
        return;
    }
    _state->hasMoveRotation = true;
    _state->moveRotation = value;
}

// ---- forces -----------------------------------------------------------------------------------

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
    if (RefuseNonFinite(*this, force, "the force")) return;
    // The badMass test also protects the division by _mass below.
    if (!_state || _isKinematic || _state->badMass) return;
    BodyState& b = *_state;
    // Everything ends up as a force or a velocity change. With mass 2 and an input of 10, Force
    // adds 10 and Acceleration 20 to the force, while Impulse adds 5 and VelocityChange 10 to the
    // velocity change. Calls add up.
    switch (mode) {
    case ForceMode::Force:
        b.force += force;
        break;
    case ForceMode::Acceleration:
        b.force += force * _mass;
        break;
    case ForceMode::Impulse:
        b.velocityChange += force / _mass;
        break;
    case ForceMode::VelocityChange:
        b.velocityChange += force;
        break;
    }
}

void Rigidbody::AddRelativeForce(const Vector3& force, ForceMode mode) {
    // Turns the local vector into world space: for a body turned half round about up, (0, 0, 10)
    // becomes (0, 0, -10).
    AddForce(rotation() * force, mode);
}

void Rigidbody::AddTorque(const Vector3& torque, ForceMode mode) {
    if (RefuseNonFinite(*this, torque, "the torque")) return;
    if (!_state || _isKinematic || _state->badMass) return;
    BodyState& b = *_state;
    // The order matters: Flush brings the mass data up to date, then updateInertiaTensor turns the
    // inverse inertia to the body's present orientation. Reading it earlier could give a stale
    // tensor.
    _world->Flush();
    b.body->updateInertiaTensor();
    const btMatrix3x3& inverseInertia = b.body->getInvInertiaTensorWorld();
    // Here inertia plays the part of mass. With 0.4 about an axis, an Impulse of 2 adds 5 rad/s,
    // and an Acceleration of 2 adds a torque of 0.8.
    switch (mode) {
    case ForceMode::Force:
        b.torque += torque;
        break;
    case ForceMode::Acceleration:
        b.torque += ToVector3(inverseInertia.inverse() * ToBt(torque));
        break;
    case ForceMode::Impulse:
        b.angularChange += ToVector3(inverseInertia * ToBt(torque));
        break;
    case ForceMode::VelocityChange:
        b.angularChange += torque;
        break;
    }
}

void Rigidbody::AddForceAtPosition(const Vector3& force, const Vector3& position, ForceMode mode) {
    if (RefuseNonFinite(*this, force, "the force") || RefuseNonFinite(*this, position, "the force position"))
        return;
    if (!_state || _isKinematic || _state->badMass) return;
    // The turning part goes in with the same mode as the push.
    AddForce(force, mode);
    // The lever arm runs from the centre of mass: a force (0, 0, 10) applied at (1, 0, 0) from it
    // gives a torque of (0, -10, 0). A force through the centre gives none.
    AddTorque(Vector3::Cross(position - worldCenterOfMass(), force), mode);
}

// ---- sleeping ---------------------------------------------------------------------------------

bool Rigidbody::IsSleeping() const {
    // Bodies outside the world and kinematic ones never count as sleeping.
    return _state && _state->inWorld && !_isKinematic && !_state->body->isActive();
}

void Rigidbody::Sleep() {
    if (!_state || !_state->inWorld || _isKinematic) return;
    // The velocities are cleared so that the body does not carry on with its old motion when it
    // wakes.
    _state->body->setLinearVelocity(btVector3(0, 0, 0));
    _state->body->setAngularVelocity(btVector3(0, 0, 0));
    // The forced call sets the state even where Bullet's ordinary setter would leave it alone, as
    // with a body whose deactivation is disabled.
    _state->body->forceActivationState(ISLAND_SLEEPING);
}

void Rigidbody::WakeUp() {
    if (_state && _state->inWorld && !_isKinematic) _state->body->activate(true);
}

} // namespace Engine
