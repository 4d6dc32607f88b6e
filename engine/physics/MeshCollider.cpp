#include "engine/physics/MeshCollider.h"

namespace Engine {

void MeshCollider::SetSharedMesh(std::shared_ptr<const PhysicsMeshData> value) {
    _sharedMesh = std::move(value);
    ShapeChanged();
}

void MeshCollider::SetConvex(bool value) {
    if (_convex == value) return;
    _convex = value;
    ShapeChanged();
}

} // namespace Engine
