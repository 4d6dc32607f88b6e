#pragma once
// Builds the geometry of a graphic: vertices and triangles, added one by one or as quads and streams.
// Graphics fill one in their populate-mesh hook and mesh effects rework it. Clear keeps the capacity,
// so rebuilding the same graphic allocates nothing.
#include "engine/math/Color32.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"
#include "engine/ui/UIVertex.h"

#include <array>
#include <span>
#include <vector>

namespace Engine {

class VertexHelper {
public:
    void Clear() {
        _vertices.clear();
        _indices.clear();
    }
    int currentVertCount() const { return static_cast<int>(_vertices.size()); }
    int currentIndexCount() const { return static_cast<int>(_indices.size()); }

    void PopulateUIVertex(UIVertex& vertex, int index) const { vertex = _vertices[static_cast<size_t>(index)]; }
    void SetUIVertex(const UIVertex& vertex, int index) { _vertices[static_cast<size_t>(index)] = vertex; }

    void AddVert(const Vector3& position, const Color32& color, const Vector2& uv0);
    void AddVert(const Vector3& position, const Color32& color, const Vector2& uv0, const Vector2& uv1,
                 const Vector3& normal, const Vector4& tangent);
    void AddVert(const UIVertex& vertex) { _vertices.push_back(vertex); }
    void AddTriangle(int index0, int index1, int index2);
    // Two triangles over four vertices given clockwise or counter-clockwise around the quad.
    void AddUIVertexQuad(const std::array<UIVertex, 4>& quad);
    void AddUIVertexStream(std::span<const UIVertex> vertices, std::span<const int> indices);
    // Vertices taken three at a time as triangles.
    void AddUIVertexTriangleStream(std::span<const UIVertex> vertices);
    // The triangles as a list of three vertices each (what mesh effects work on).
    void GetUIVertexStream(std::vector<UIVertex>& stream) const;

    const std::vector<UIVertex>& vertices() const { return _vertices; }
    const std::vector<int>& indices() const { return _indices; }

private:
    std::vector<UIVertex> _vertices;
    std::vector<int> _indices;
};

} // namespace Engine
