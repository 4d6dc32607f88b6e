/*
 * Writes the sphere's centre or radius, then calls ShapeChanged; the write comes first so that the
 * new value is already in place.
 */
#include "engine/physics/SphereCollider.h"

#include "engine/core/Reflect.h"

namespace Engine {

ENGINE_REFLECT_BASES(SphereCollider, "Engine.SphereCollider", BASES(Collider), SERIALIZED_FIELD(_center),
                     SERIALIZED_FIELD(_radius));

void SphereCollider::SetCenter(const Vector3& value) {
    _center = value;
    ShapeChanged();
}

void SphereCollider::SetRadius(float value) {
    _radius = value;
    ShapeChanged();
}

} // namespace Engine
