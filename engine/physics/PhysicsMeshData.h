#pragma once
// The geometry a mesh collider is built from: positions, triangles as index triples (all sub-meshes
// one after the other, so a triangle's index counts across them), and the texture coordinates that
// ray hits report. uv0 is the first texture-coordinate channel; uv2 is the third one (channel 2).
// A channel is either empty or holds one entry per vertex.
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

#include <string>
#include <vector>

namespace Engine {

struct PhysicsMeshData {
    std::vector<Vector3> vertices;
    std::vector<int> triangles;
    std::vector<Vector2> uv0;
    std::vector<Vector2> uv2;

    int triangleCount() const { return static_cast<int>(triangles.size() / 3); }

    // Empty when the mesh can make a collider; otherwise what is wrong with it (no triangles, an
    // index out of range, a position that is not a finite number, only zero-area triangles, a
    // texture channel whose length does not match the vertices).
    std::string Validate() const;
};

} // namespace Engine
