/*
 * Finds the object on the other side of a contact, preferring the body's object to the collider's;
 * an empty Collision gives null.
 */
#include "engine/physics/Collision.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace Engine {

GameObject* Collision::gameObject() const {
    if (_rigidbody) return _rigidbody->gameObject();
    return _collider ? _collider->gameObject() : nullptr;
}

Transform* Collision::transform() const {
    GameObject* go = gameObject();
    return go ? go->transform() : nullptr;
}

} // namespace Engine
