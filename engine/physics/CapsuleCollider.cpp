/*
 * Stores a capsule's dimensions; each setter writes its field first, then calls ShapeChanged(), so
 * a registered world is told afterwards.
 */
#include "engine/physics/CapsuleCollider.h"

#include "engine/core/Reflect.h"

namespace Engine {

ENGINE_REFLECT_BASES(CapsuleCollider, "Engine.CapsuleCollider", BASES(Collider), SERIALIZED_FIELD(_center),
                     SERIALIZED_FIELD(_radius), SERIALIZED_FIELD(_height), SERIALIZED_FIELD(_direction));

void CapsuleCollider::SetCenter(const Vector3& value) {
    _center = value;
    ShapeChanged();
}

void CapsuleCollider::SetRadius(float value) {
    _radius = value;
    ShapeChanged();
}

void CapsuleCollider::SetHeight(float value) {
    _height = value;
    ShapeChanged();
}

// Out-of-range axes are clamped, not rejected: -3 becomes 0 and 5 becomes 2.
void CapsuleCollider::SetDirection(int value) {
    _direction = value < 0 ? 0 : (value > 2 ? 2 : value);
    ShapeChanged();
}

} // namespace Engine
