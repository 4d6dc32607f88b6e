#include "engine/physics/PhysicsMeshData.h"

#include <cmath>

namespace Engine {

std::string PhysicsMeshData::Validate() const {
    if (vertices.empty() || triangles.size() < 3) return "it has no triangles";
    if (triangles.size() % 3 != 0) return "its triangle list is not made of index triples";
    for (const Vector3& v : vertices)
        if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z))
            return "a vertex position is not a finite number";
    const auto count = static_cast<long long>(vertices.size());
    for (int index : triangles)
        if (index < 0 || index >= count) return "a triangle index is out of range";
    if (!uv0.empty() && uv0.size() != vertices.size()) return "its uv0 channel does not match its vertices";
    if (!uv2.empty() && uv2.size() != vertices.size()) return "its uv2 channel does not match its vertices";
    for (size_t i = 0; i + 2 < triangles.size(); i += 3) {
        const Vector3& a = vertices[static_cast<size_t>(triangles[i])];
        const Vector3& b = vertices[static_cast<size_t>(triangles[i + 1])];
        const Vector3& c = vertices[static_cast<size_t>(triangles[i + 2])];
        if (Vector3::Cross(b - a, c - a).sqrMagnitude() > 1e-18f) return {};
    }
    return "all of its triangles have zero area";
}

} // namespace Engine
