#pragma once
// The collider geometry of a generated render mesh: every sub-mesh's triangles in order, and the
// texture channels 0 and 2 that ray hits report.
#include "engine/physics/PhysicsMeshData.h"
#include "engine/render/Mesh.h"

#include <memory>

namespace Game {

inline std::shared_ptr<Engine::PhysicsMeshData> TrackColliderData(const Engine::Mesh& mesh) {
    auto data = std::make_shared<Engine::PhysicsMeshData>();
    data->vertices = mesh.vertices();
    data->triangles = mesh.triangles();
    if (mesh.uv().size() == mesh.vertices().size()) data->uv0 = mesh.uv();
    if (mesh.uv3().size() == mesh.vertices().size()) data->uv2 = mesh.uv3();
    return data;
}

} // namespace Game
