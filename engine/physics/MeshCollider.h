#pragma once
// A collider made from a triangle mesh. A non-convex mesh is a static surface (or one carried by a
// kinematic body); its ray hits report the triangle and the texture coordinates there. A convex
// one uses the convex hull of the vertices and can be part of a moving body. A mesh that cannot
// make a collider is reported on the console and the collider stays out of the simulation.
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsMeshData.h"

#include <memory>

namespace Engine {

class MeshCollider final : public Collider {
public:
    MeshCollider() { SetName("MeshCollider"); }

    // The mesh is shared, not copied; change it by setting a new one.
    const std::shared_ptr<const PhysicsMeshData>& sharedMesh() const { return _sharedMesh; }
    void SetSharedMesh(std::shared_ptr<const PhysicsMeshData> value);
    bool convex() const { return _convex; }
    void SetConvex(bool value);

private:
    ENGINE_REFLECT_ACCESS(MeshCollider);
    std::shared_ptr<const PhysicsMeshData> _sharedMesh;
    bool _convex = false;
};

} // namespace Engine
