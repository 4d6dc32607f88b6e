/*
 * Finds the ground under one wheel and turns the suspension length into spring and damper forces.
 * UpdateWheel is the hub: FixedUpdate calls it with the mode's own probe, while Update calls it
 * during replay playback with a forced ray that pushes nothing. The trigger callbacks just keep
 * contact counts, which the next fixed step reads. In PhysicsWheel mode the ground queries go to
 * the wheel collider instead of the stored state. Awake must run first, as it sets the starting
 * length.
 */
#include "game/vehicles/CarWheel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "game/core/RaceFlow.h"
#include "game/core/ReplayState.h"
#include "game/track/Layers.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace Game {

using Engine::Vector3;

namespace {

int Bit(int layer) {
    return layer >= 0 ? 1 << (layer % 32) : 0;
}

// Degrees between two vectors; 0 when either is of near-zero length.
float Angle(const Vector3& a, const Vector3& b) {
    const float lengths = std::sqrt(a.sqrMagnitude() * b.sqrMagnitude());
    if (lengths < 1e-15f) return 0.0f;
    // Rounding can push the quotient slightly past 1 for parallel vectors, where acos would return
    // NaN, so it is clamped.
    return std::acos(std::clamp(Vector3::Dot(a, b) / lengths, -1.0f, 1.0f)) * Engine::Mathf::Rad2Deg;
}

} // namespace

bool CarWheel::Grounded() const {
    // The physics engine's wheel reports its own last step, read when asked.
    if (mode == Mode::PhysicsWheel && _wheelCollider) return _wheelCollider->isGrounded();
    return _grounded;
}

Engine::Collider* CarWheel::GroundCollider() const {
    if (mode == Mode::PhysicsWheel && _wheelCollider) {
        Engine::WheelHit hit;
        return _wheelCollider->GetGroundHit(hit) ? hit.collider() : nullptr;
    }
    return _groundCollider.get();
}

Vector3 CarWheel::GroundNormal() const {
    if (mode == Mode::PhysicsWheel && _wheelCollider) {
        Engine::WheelHit hit;
        return _wheelCollider->GetGroundHit(hit) ? hit.normal() : Vector3::up();
    }
    return _groundNormal;
}

float CarWheel::Scale() const {
    return Trans()->lossyScale().y;
}

Engine::Transform* CarWheel::Trans() const {
    if (!_trans) _trans = transform();
    return _trans.get();
}

Vector3 CarWheel::Origin() const {
    Engine::Transform* trans = Trans();
    return trans->position() + trans->up() * (originDistance * Scale());
}

int CarWheel::RaycastLayers() const {
    return raycastLayers != 0 ? raycastLayers : Bit(Layers::Ground()) | Bit(Layers::DriftArea()) | Bit(Layers::Default());
}

void CarWheel::Awake() {
    // Starting from 0 would make the first ray step see a huge jump: (0 - 0.5) / 0.02 = -25, times
    // 8000 gives a damper force of -200000.
    _sprintLength = restLength;
    if (mode == Mode::Trigger) {
        auto* box = gameObject()->AddComponent<Engine::BoxCollider>();
        box->SetIsTrigger(true);
        // The box reaches as deep as the ray: with the defaults its centre is at 0.4 - 0.5 = -0.1
        // and its half height is 0.48, so its bottom lies at -0.58, where a ray from 0.4 with a
        // reach of 0.98 also ends.
        box->SetCenter({0.0f, originDistance - restLength, 0.0f});
        box->SetSize({0.1f, 2.0f * (wheelRadius + springTravel), 0.1f});
        _trigger = box;
        RaceFlow::OnCountdownStart.Add(Engine::Delegate<void()>(this, &CarWheel::OnCountdownStart));
        _subscribed = true;
    } else if (mode == Mode::PhysicsWheel) {
        // A wheel component the mount already carries keeps its rest point.
        auto* wheel = GetComponent<Engine::WheelCollider>();
        if (!wheel) wheel = gameObject()->AddComponent<Engine::WheelCollider>();
        Engine::JointSpring spring = wheel->suspensionSpring();
        spring.spring = springStiffness;
        spring.damper = damperStiffness;
        wheel->SetSuspensionSpring(spring);
        wheel->SetRadius(wheelRadius);
        wheel->SetSuspensionDistance(springTravel);
        _wheelCollider = wheel;
    }
}

void CarWheel::Start() {
    _rigidBody = GetComponentInParent<Engine::Rigidbody>();
}

void CarWheel::OnEnable() {
    if (_wheelCollider) _wheelCollider->SetEnabled(true);
}

void CarWheel::OnDisable() {
    if (_wheelCollider) _wheelCollider->SetEnabled(false);
}

void CarWheel::OnDestroy() {
    if (_subscribed) RaceFlow::OnCountdownStart.Remove(Engine::Delegate<void()>(this, &CarWheel::OnCountdownStart));
    _subscribed = false;
}

void CarWheel::FixedUpdate() {
    if (!ReplayState::Playback()) UpdateWheel(false);
}

void CarWheel::Update() {
    if (ReplayState::Playback()) UpdateWheel(true);
}

void CarWheel::Ungrounded(float length) {
    _groundCollider.Reset();
    _grounded = false;
    _groundNormal = Vector3::up();
    _raycastHit.reset();
    _sprintLength = length;
}

// With forceUpdate the mode is ignored: the ray is used whatever the mode, and no force is added.
// Playback and GetPosition rely on this to place the wheel without disturbing the body.
void CarWheel::UpdateWheel(bool forceUpdate) {
    const Vector3 up = Trans()->up();
    const float dt = Engine::Time::fixedDeltaTime();
    if (!forceUpdate && mode == Mode::Trigger) {
        if (_contacts < 1) {
            Ungrounded(MaxLength());
            return;
        }
        _groundCollider = _contactCollider;
        // A contact on a layer outside groundLayers sets the ground collider but leaves the wheel
        // ungrounded.
        _grounded = _groundContacts > 0;
        _raycastHit.reset();
        _groundNormal = up;
        _lastLength = _sprintLength;
        // A trigger measures no distance, so the rest length is assumed and the spring force is 0.
        // The damper value is non-zero on the first step after a gap, (0.6 - 0.5) / dt, but this
        // mode adds no force to the body.
        _sprintLength = restLength;
        _springVelocity = (_lastLength - _sprintLength) / dt;
        _springForce = springStiffness * (restLength - _sprintLength);
        _damperForce = _springVelocity * damperStiffness;
        return;
    }
    if (!forceUpdate && mode == Mode::PhysicsWheel) {
        Engine::WheelHit hit;
        if (_wheelCollider && _wheelCollider->GetGroundHit(hit)) {
            _grounded = true;
            _groundCollider = hit.collider();
            _groundNormal = hit.normal();
            _raycastHit.reset();
        } else {
            Ungrounded(_sprintLength);
        }
        return;
    }
    // Without a rigid body above it the wheel counts as standing on the ground at rest length, and
    // no ray is cast.
    if (!_rigidBody) {
        Ungrounded(restLength);
        _grounded = true;
        return;
    }
    const float scale = Scale();
    Engine::RaycastHit hit;
    if (!Engine::Physics::Raycast(Origin(), -up, hit, scale * (restLength + springTravel + wheelRadius), RaycastLayers(),
                                  Engine::QueryTriggerInteraction::Ignore)) {
        Ungrounded(MaxLength());
        return;
    }
    _groundCollider = hit.collider();
    const int layer = hit.collider() ? hit.collider()->gameObject()->layer() : -1;
    const bool drift = layer >= 0 && layer == Layers::DriftArea();
    // Ground and drift layers count at any tilt. Other layers must be in groundLayers, and the
    // tilt tested is the mount's against world up, not the slope of the surface.
    if (layer >= 0 && (layer == Layers::Ground() || drift))
        _grounded = true;
    else
        _grounded = Layers::Contains(groundLayers, layer) && Angle(up, Vector3::up()) < maxGroundedAngle;
    _groundNormal = hit.normal();
    _raycastHit = hit;
    _lastLength = _sprintLength;
    // The hit distance is a world length, so the scale is divided out before the local radius
    // comes off. At scale 1 a hit at 0.83 gives 0.45 and a spring force of 400000 * 0.05 = 20000.
    // On a drift area the extra 0.1 makes it 0.55, the force becomes -20000 and the car rides
    // lower.
    _sprintLength = hit.distance() / scale - wheelRadius + (drift ? 0.1f : 0.0f);
    _springVelocity = (_lastLength - _sprintLength) / dt;
    _springForce = springStiffness * (restLength - _sprintLength);
    _damperForce = _springVelocity * damperStiffness;
    if (!forceUpdate && !_rigidBody->isKinematic())
        _rigidBody->AddForceAtPosition(_groundNormal * ((_springForce + _damperForce) * forceScale), hit.point());
}

Vector3 CarWheel::GetPosition(bool forceUpdate) {
    // Without a car body to simulate (a body on the garage stand) the wheel hangs at rest length.
    if (mode == Mode::PhysicsWheel && _wheelCollider && _rigidBody) {
        Vector3 position;
        Engine::Quaternion rotation;
        _wheelCollider->GetWorldPose(position, rotation);
        return position;
    }
    if (forceUpdate) UpdateWheel(true);
    return GetPosition(_sprintLength);
}

Vector3 CarWheel::GetPosition(float length) {
    // With the defaults the length is held between 0.4 and 0.6, so the drawn wheel stays inside
    // its travel even when the measured length does not.
    return Origin() - Trans()->up() * (Scale() * std::clamp(length, MinLength(), MaxLength()));
}

Vector3 CarWheel::GetGroundPosition() const {
    if (mode == Mode::PhysicsWheel && _wheelCollider) {
        Engine::WheelHit hit;
        if (_wheelCollider->GetGroundHit(hit)) return hit.point();
    }
    return Origin() - Trans()->up() * (Scale() * (_sprintLength + wheelRadius));
}

void CarWheel::OnCountdownStart() {
    // An exit for a contact made before this reset may still arrive; OnTriggerExit holds the
    // counts at 0 so that it cannot turn them negative.
    _contacts = 0;
    _groundContacts = 0;
}

void CarWheel::OnTriggerEnter(Engine::Collider* other) {
    if (mode != Mode::Trigger || !other) return;
    const int layer = other->gameObject()->layer();
    // The two counts use different masks, so one collider can raise both, either or neither.
    // Colliders are counted singly, so leaving one road piece while still on another keeps the
    // wheel in contact.
    if (Layers::Contains(RaycastLayers(), layer)) {
        _contactCollider = other;
        ++_contacts;
    }
    if (Layers::Contains(groundLayers, layer)) ++_groundContacts;
}

void CarWheel::OnTriggerExit(Engine::Collider* other) {
    if (mode != Mode::Trigger || !other) return;
    const int layer = other->gameObject()->layer();
    if (Layers::Contains(RaycastLayers(), layer)) _contacts = std::max(0, _contacts - 1);
    if (Layers::Contains(groundLayers, layer)) _groundContacts = std::max(0, _groundContacts - 1);
}

ENGINE_REFLECT_ENUM(CarWheel::Mode, "Game.CarWheel+Mode", VALUE(Raycast), VALUE(PhysicsWheel), VALUE(Trigger));

ENGINE_REFLECT_BASES(CarWheel, "Game.CarWheel", BASES(Engine::Component), FIELD(mode), FIELD(originDistance),
                     FIELD(wheelRadius), FIELD(restLength), FIELD(springTravel), FIELD(springStiffness),
                     FIELD(damperStiffness), FIELD(raycastLayers), FIELD(groundLayers), FIELD(maxGroundedAngle));

} // namespace Game
