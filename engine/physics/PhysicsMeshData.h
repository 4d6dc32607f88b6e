#pragma once
// The geometry a mesh collider is built from: positions, triangles as index triples (all sub-meshes
// one after the other, so a triangle's index counts across them), and the texture coordinates that
// ray hits report. The channels are named as on a render Mesh: channel 0 is uv, 1 is uv2, 2 is uv3.
// A channel is either empty or holds one entry per vertex.
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

#include <string>
#include <vector>

namespace Engine {

struct PhysicsMeshData {
    std::vector<Vector3> vertices;
    std::vector<int> triangles;
    std::vector<Vector2> uv;
    std::vector<Vector2> uv2;
    std::vector<Vector2> uv3;

    static constexpr int UVChannelCount = 3;

    int triangleCount() const { return static_cast<int>(triangles.size() / 3); }
    // A channel by number (0-2); an empty list for any other number.
    const std::vector<Vector2>& GetUVs(int channel) const;
    std::vector<Vector2>& UVs(int channel);

    // Empty when the mesh can make a collider; otherwise what is wrong with it (no triangles, an
    // index out of range, a position that is not a finite number, only zero-area triangles, a
    // texture channel whose length does not match the vertices).
    std::string Validate() const;
};

} // namespace Engine
