#pragma once
// One wheel of a car body: a suspension probe hung below its mount object. Each physics step it finds
// the ground under itself (a ray, the physics engine's own wheel, or a thin trigger that counts
// contacts), reports whether it is grounded, on which collider and with which normal, works out the
// suspension length and the spring and damper forces and, with a ray, pushes the car's rigid body up
// at the contact. The body puts its visual wheel where GetPosition says.
//
// Lengths are in the mount's local units and scaled by the mount's vertical world scale.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Vector3.h"
#include "engine/physics/RaycastHit.h"

#include <optional>

namespace Engine {
class BoxCollider;
class Collider;
class Rigidbody;
class Transform;
class WheelCollider;
} // namespace Engine

namespace Game {

class CarWheel final : public Engine::Component {
public:
    enum class Mode { Raycast = 0, PhysicsWheel = 1, Trigger = 2 };

    Mode mode = Mode::Raycast;
    float originDistance = 0.4f;
    float wheelRadius = 0.38f;
    float restLength = 0.5f;
    float springTravel = 0.1f;
    float springStiffness = 400000.0f;
    float damperStiffness = 8000.0f;
    // Layers the probe hits; 0 takes the game's ground layers (ground, drift areas, default).
    int raycastLayers = 0;
    // Further layers that count as ground while the mount is tilted less than maxGroundedAngle.
    int groundLayers = 0;
    float maxGroundedAngle = 45.0f;
    // Share of the spring and damper force that reaches the body. The stiffnesses are tuned for the body's
    // own mass; a car whose body is made lighter (a wreck) scales its wheels' push down with it, or the
    // springs would throw the light body into the sky.
    float forceScale = 1.0f;

    // Ground state of the last update.
    bool Grounded() const;
    Engine::Collider* GroundCollider() const;
    Engine::Vector3 GroundNormal() const;
    const std::optional<Engine::RaycastHit>& RaycastHit() const { return _raycastHit; }
    float SprintLength() const { return _sprintLength; }
    float SpringForce() const { return _springForce; }
    float DamperForce() const { return _damperForce; }
    int Contacts() const { return _contacts; }
    int GroundContacts() const { return _groundContacts; }

    float MinLength() const { return restLength - springTravel; }
    float MaxLength() const { return restLength + springTravel; }
    float Scale() const;
    Engine::Transform* Trans() const;
    Engine::Vector3 Origin() const;
    // The physics engine's wheel of PhysicsWheel mode; null in the other modes.
    Engine::WheelCollider* PhysicsWheelCollider() const { return _wheelCollider.get(); }

    // Recomputes the ground state, the suspension length and the forces.
    void UpdateWheel(bool forceUpdate);
    // The visual wheel's centre.
    Engine::Vector3 GetPosition(bool forceUpdate);
    // The point `length` below the origin, the length held inside the travel.
    Engine::Vector3 GetPosition(float length);
    // The contact point under the wheel (not held inside the travel).
    Engine::Vector3 GetGroundPosition() const;
    void OnCountdownStart();

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void FixedUpdate() override;
    void Update() override;
    void OnTriggerEnter(Engine::Collider* other) override;
    void OnTriggerExit(Engine::Collider* other) override;

private:
    int RaycastLayers() const;
    void Ungrounded(float length);

    mutable Engine::Ref<Engine::Transform> _trans;
    Engine::Ref<Engine::Rigidbody> _rigidBody;
    Engine::Ref<Engine::WheelCollider> _wheelCollider;
    Engine::Ref<Engine::BoxCollider> _trigger;
    bool _grounded = false;
    Engine::Ref<Engine::Collider> _groundCollider;
    Engine::Vector3 _groundNormal = Engine::Vector3::up();
    std::optional<Engine::RaycastHit> _raycastHit;
    float _lastLength = 0.0f;
    float _sprintLength = 0.0f;
    float _springVelocity = 0.0f;
    float _springForce = 0.0f;
    float _damperForce = 0.0f;
    int _contacts = 0;
    int _groundContacts = 0;
    Engine::Ref<Engine::Collider> _contactCollider;
    bool _subscribed = false;
};

} // namespace Game
