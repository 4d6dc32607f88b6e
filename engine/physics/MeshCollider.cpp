#include "engine/physics/MeshCollider.h"

#include "engine/core/Reflect.h"

namespace Engine {

ENGINE_REFLECT_BASES(MeshCollider, "Engine.MeshCollider", BASES(Collider), SERIALIZED_FIELD(_convex));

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
