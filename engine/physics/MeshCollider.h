#pragma once
// A collider made from a triangle mesh. A non-convex mesh is a static surface (or one carried by a
// kinematic body); its ray hits report the triangle and the texture coordinates there. A convex
// one uses the convex hull of the vertices and can be part of a moving body. A mesh that cannot
// make a collider is reported on the console and the collider stays out of the simulation.
//
// The mesh comes either as collider geometry (PhysicsMeshData) or as a render Mesh, which is copied
// when it is given: its vertices, every sub-mesh's triangles in order (so a hit's triangle index
// counts across sub-meshes) and its texture channels uv, uv2 and uv3. Scene and prefab files name a
// render mesh resource in the field "_mesh": {"resource": "Meshes/Road"}, as MeshFilter does.
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsMeshData.h"

#include <cstddef>
#include <memory>

namespace Engine {

class Mesh;

class MeshCollider final : public Collider {
public:
    MeshCollider() { SetName("MeshCollider"); }

    // The collider geometry is shared, not copied; change it by setting a new one.
    const std::shared_ptr<const PhysicsMeshData>& sharedMesh() const;
    void SetSharedMesh(std::shared_ptr<const PhysicsMeshData> value);
    // Copies a render mesh into collider geometry and keeps the mesh as mesh().
    void SetSharedMesh(std::shared_ptr<Mesh> value);
    void SetSharedMesh(std::nullptr_t) { SetSharedMesh(std::shared_ptr<const PhysicsMeshData>()); }
    // The render mesh the geometry was copied from; null when it was given as collider geometry.
    const std::shared_ptr<Mesh>& mesh() const { return _mesh; }
    bool convex() const { return _convex; }
    void SetConvex(bool value);

    // The collider geometry of a render mesh: positions, all sub-meshes' triangles, channels 0 to 2.
    static std::shared_ptr<const PhysicsMeshData> FromMesh(const Mesh& mesh);

private:
    ENGINE_REFLECT_ACCESS(MeshCollider);
    std::shared_ptr<Mesh> _mesh;
    // Made from _mesh on first use when the mesh was set by a file's field.
    mutable std::shared_ptr<const PhysicsMeshData> _sharedMesh;
    mutable const Mesh* _copiedFrom = nullptr;
    bool _convex = false;
};

} // namespace Engine
