/*
 * Keeps the collision geometry of a mesh collider in step with its source, which is either ready
 * geometry or a render mesh copied by FromMesh. The setters replace the source and rebuild the
 * shape at once, while sharedMesh makes the copy late for a _mesh that was filled in without a
 * setter.
 */
#include "engine/physics/MeshCollider.h"

#include "engine/core/Reflect.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderResourceTraits.h"

namespace Engine {

ENGINE_REFLECT_BASES(MeshCollider, "Engine.MeshCollider", BASES(Collider), SERIALIZED_FIELD(_convex),
                     SERIALIZED_FIELD(_mesh));

const std::shared_ptr<const PhysicsMeshData>& MeshCollider::sharedMesh() const {
    // A file's field sets _mesh directly; the geometry follows it.
    if (_mesh && _copiedFrom != _mesh.get()) {
        _sharedMesh = FromMesh(*_mesh);
        _copiedFrom = _mesh.get();
    }
    return _sharedMesh;
}

void MeshCollider::SetSharedMesh(std::shared_ptr<const PhysicsMeshData> value) {
    // A _mesh left in place would make sharedMesh replace the given geometry with a copy.
    _mesh = nullptr;
    _copiedFrom = nullptr;
    _sharedMesh = std::move(value);
    ShapeChanged();
}

void MeshCollider::SetSharedMesh(std::shared_ptr<Mesh> value) {
    _sharedMesh = value ? FromMesh(*value) : nullptr;
    // The address must be taken before the move below empties value.
    _copiedFrom = value.get();
    _mesh = std::move(value);
    ShapeChanged();
}

std::shared_ptr<const PhysicsMeshData> MeshCollider::FromMesh(const Mesh& mesh) {
    auto data = std::make_shared<PhysicsMeshData>();
    data->vertices = mesh.vertices();
    data->triangles = mesh.triangles();
    for (int channel = 0; channel < PhysicsMeshData::UVChannelCount; ++channel)
        mesh.GetUVs(channel, data->UVs(channel));
    return data;
}

void MeshCollider::SetConvex(bool value) {
    // An unchanged value does not cost a rebuild of the shape.
    if (_convex == value) return;
    _convex = value;
    ShapeChanged();
}

} // namespace Engine
