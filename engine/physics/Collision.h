#pragma once
// A contact between two colliders as one of them sees it, handed to OnCollisionEnter/Stay/Exit.
// It lives for the duration of the callback; copy the values you need.
#include "engine/math/Vector3.h"

#include <span>

namespace Engine {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

class ContactPoint {
public:
    ContactPoint() = default;
    ContactPoint(const Vector3& point, const Vector3& normal, float separation, Collider* thisCollider,
                 Collider* otherCollider)
        : _point(point), _normal(normal), _separation(separation), _thisCollider(thisCollider),
          _otherCollider(otherCollider) {}

    // World position of the contact.
    const Vector3& point() const { return _point; }
    // Unit normal pointing from the other collider towards this one.
    const Vector3& normal() const { return _normal; }
    // Distance between the surfaces along the normal; negative while they overlap.
    float separation() const { return _separation; }
    Collider* thisCollider() const { return _thisCollider; }
    Collider* otherCollider() const { return _otherCollider; }

private:
    Vector3 _point;
    Vector3 _normal;
    float _separation = 0.0f;
    Collider* _thisCollider = nullptr;
    Collider* _otherCollider = nullptr;
};

class Collision {
public:
    Collision() = default;
    Collision(Collider* collider, Rigidbody* rigidbody, const Vector3& relativeVelocity,
              const Vector3& impulse, std::span<const ContactPoint> contacts)
        : _collider(collider), _rigidbody(rigidbody), _relativeVelocity(relativeVelocity), _impulse(impulse),
          _contacts(contacts) {}

    // The other collider, and the body it belongs to (null for a collider without one).
    Collider* collider() const { return _collider; }
    Rigidbody* rigidbody() const { return _rigidbody; }
    // The other body's object, or the other collider's when it has no body.
    GameObject* gameObject() const;
    Transform* transform() const;
    // Velocity of the other side relative to this one when the step began (the approach speed of a
    // new contact).
    const Vector3& relativeVelocity() const { return _relativeVelocity; }
    // Sum of the impulses the contact applied to this side along its normals during the step.
    const Vector3& impulse() const { return _impulse; }

    int contactCount() const { return static_cast<int>(_contacts.size()); }
    const ContactPoint& GetContact(int index) const { return _contacts[static_cast<size_t>(index)]; }
    std::span<const ContactPoint> contacts() const { return _contacts; }

private:
    Collider* _collider = nullptr;
    Rigidbody* _rigidbody = nullptr;
    Vector3 _relativeVelocity;
    Vector3 _impulse;
    std::span<const ContactPoint> _contacts;
};

} // namespace Engine
