/*
 * Finds the transform a hit stands for, preferring the body's over the collider's and giving null
 * when both handles are empty.
 */
#include "engine/physics/RaycastHit.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace Engine {

Transform* RaycastHit::transform() const {
    if (Rigidbody* body = rigidbody()) return body->transform();
    if (Collider* c = collider()) return c->transform();
    return nullptr;
}

} // namespace Engine
