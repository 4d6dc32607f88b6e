#include "engine/physics/SphereCollider.h"

namespace Engine {

void SphereCollider::SetCenter(const Vector3& value) {
    _center = value;
    ShapeChanged();
}

void SphereCollider::SetRadius(float value) {
    _radius = value;
    ShapeChanged();
}

} // namespace Engine
