/*
 * Stores a box's centre and size; each setter writes its field before ShapeChanged(), which tells
 * the world of a registered collider.
 */
#include "engine/physics/BoxCollider.h"

#include "engine/core/Reflect.h"

namespace Engine {

ENGINE_REFLECT_BASES(BoxCollider, "Engine.BoxCollider", BASES(Collider), SERIALIZED_FIELD(_center),
                     SERIALIZED_FIELD(_size));

void BoxCollider::SetCenter(const Vector3& value) {
    _center = value;
    ShapeChanged();
}

void BoxCollider::SetSize(const Vector3& value) {
    _size = value;
    ShapeChanged();
}

} // namespace Engine
