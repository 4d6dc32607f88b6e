#include "engine/physics/BoxCollider.h"

namespace Engine {

void BoxCollider::SetCenter(const Vector3& value) {
    _center = value;
    ShapeChanged();
}

void BoxCollider::SetSize(const Vector3& value) {
    _size = value;
    ShapeChanged();
}

} // namespace Engine
