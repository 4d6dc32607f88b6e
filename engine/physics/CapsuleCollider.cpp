#include "engine/physics/CapsuleCollider.h"

namespace Engine {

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

void CapsuleCollider::SetDirection(int value) {
    _direction = value < 0 ? 0 : (value > 2 ? 2 : value);
    ShapeChanged();
}

} // namespace Engine
