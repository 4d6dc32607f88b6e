/*
 * Looks up texture channels by number and judges whether geometry can make a collider, returning
 * the first problem it meets as a phrase.
 */
#include "engine/physics/PhysicsMeshData.h"

#include <cmath>

namespace Engine {

// The static list gives an unknown channel something to refer to that outlives the call.
const std::vector<Vector2>& PhysicsMeshData::GetUVs(int channel) const {
    static const std::vector<Vector2> none;
    return channel == 0 ? uv : channel == 1 ? uv2 : channel == 2 ? uv3 : none;
}

// Any number but 1 and 2 gives uv here, where GetUVs gives an empty list.
std::vector<Vector2>& PhysicsMeshData::UVs(int channel) {
    return channel == 1 ? uv2 : channel == 2 ? uv3 : uv;
}

std::string PhysicsMeshData::Validate() const {
    if (vertices.empty() || triangles.size() < 3) return "it has no triangles";
    if (triangles.size() % 3 != 0) return "its triangle list is not made of index triples";
    for (const Vector3& v : vertices)
        if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z))
            return "a vertex position is not a finite number";
    const auto count = static_cast<long long>(vertices.size());
    for (int index : triangles)
        if (index < 0 || index >= count) return "a triangle index is out of range";
    if (!uv.empty() && uv.size() != vertices.size()) return "its uv channel does not match its vertices";
    if (!uv2.empty() && uv2.size() != vertices.size()) return "its uv2 channel does not match its vertices";
    if (!uv3.empty() && uv3.size() != vertices.size()) return "its uv3 channel does not match its vertices";
    // The index check above keeps these lookups in range. One triangle with area is enough: the
    // cross product is twice the area, so 1e-18 squared means an area above 5e-10.
    for (size_t i = 0; i + 2 < triangles.size(); i += 3) {
        const Vector3& a = vertices[static_cast<size_t>(triangles[i])];
        const Vector3& b = vertices[static_cast<size_t>(triangles[i + 1])];
        const Vector3& c = vertices[static_cast<size_t>(triangles[i + 2])];
        if (Vector3::Cross(b - a, c - a).sqrMagnitude() > 1e-18f) return {};
    }
    return "all of its triangles have zero area";
}

} // namespace Engine
