/*
 * Collects a mesh as a vertex list plus triangle indices into it. The quad and stream calls take
 * the vertex count before appending and offset their indices by it, so pieces can be added one
 * after another.
 */
#include "engine/ui/VertexHelper.h"

namespace Engine {

void VertexHelper::AddVert(const Vector3& position, const Color32& color, const Vector2& uv0) {
    UIVertex v;
    v.position = position;
    v.color = color;
    v.uv0 = uv0;
    _vertices.push_back(v);
}

void VertexHelper::AddVert(const Vector3& position, const Color32& color, const Vector2& uv0, const Vector2& uv1,
                           const Vector3& normal, const Vector4& tangent) {
    UIVertex v;
    v.position = position;
    v.color = color;
    v.uv0 = uv0;
    v.uv1 = uv1;
    v.normal = normal;
    v.tangent = tangent;
    _vertices.push_back(v);
}

void VertexHelper::AddTriangle(int index0, int index1, int index2) {
    _indices.push_back(index0);
    _indices.push_back(index1);
    _indices.push_back(index2);
}

// With 4 vertices already present the indices are 4, 5, 6 and 6, 7, 4: both triangles share the
// diagonal and keep the same winding.
void VertexHelper::AddUIVertexQuad(const std::array<UIVertex, 4>& quad) {
    const int start = currentVertCount();
    for (const UIVertex& v : quad) _vertices.push_back(v);
    AddTriangle(start, start + 1, start + 2);
    AddTriangle(start + 2, start + 3, start);
}

// Indices count from the start of `vertices`, not of the whole mesh. The span must not view this
// helper's own vertices, as inserting may move them.
void VertexHelper::AddUIVertexStream(std::span<const UIVertex> vertices, std::span<const int> indices) {
    const int start = currentVertCount();
    _vertices.insert(_vertices.end(), vertices.begin(), vertices.end());
    for (int i : indices) _indices.push_back(start + i);
}

void VertexHelper::AddUIVertexTriangleStream(std::span<const UIVertex> vertices) {
    const int start = currentVertCount();
    _vertices.insert(_vertices.end(), vertices.begin(), vertices.end());
    // Seven vertices give six indices; the leftover vertex is stored but belongs to no triangle.
    const int count = static_cast<int>(vertices.size()) / 3 * 3;
    for (int i = 0; i < count; ++i) _indices.push_back(start + i);
}

// Shared vertices are repeated, so a quad's 4 vertices become 6.
void VertexHelper::GetUIVertexStream(std::vector<UIVertex>& stream) const {
    stream.clear();
    stream.reserve(_indices.size());
    for (int i : _indices) stream.push_back(_vertices[static_cast<size_t>(i)]);
}

} // namespace Engine
