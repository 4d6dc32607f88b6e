#pragma once
// Geometry built at run time or loaded: vertex channels (positions, normals, tangents, colours, three
// texture-coordinate channels) and one triangle list per sub-mesh. The GPU copy is made on first
// draw and remade only after a change. Triangles are clockwise when seen from their front.
#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "engine/math/Color32.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace Engine {

class Mesh;

enum class PrimitiveType { Sphere = 0, Capsule = 1, Cylinder = 2, Cube = 3, Plane = 4, Quad = 5 };

// One part of a combined mesh: a mesh, the matrix placing it and the sub-mesh taken from it.
struct CombineInstance {
    std::shared_ptr<Mesh> mesh;
    Matrix4x4 transform;
    int subMeshIndex = 0;
};

class Mesh : public std::enable_shared_from_this<Mesh> {
public:
    Mesh();
    // A copy of another mesh's data (not of its GPU copy).
    Mesh(const Mesh& source);
    Mesh& operator=(const Mesh&) = delete;
    ~Mesh();

    // A shared primitive: cube (1 m), sphere (1 m across), capsule and cylinder (1 m across, 2 m high,
    // along y), plane (10 × 10 m, facing up) or quad (1 × 1 m, facing -Z).
    static std::shared_ptr<Mesh> GetPrimitive(PrimitiveType type);

    const std::string& name() const { return _name; }
    void SetName(std::string value) { _name = std::move(value); }

    int vertexCount() const { return static_cast<int>(_vertices.size()); }
    const std::vector<Vector3>& vertices() const { return _vertices; }
    void SetVertices(std::span<const Vector3> vertices);
    const std::vector<Vector3>& normals() const { return _normals; }
    void SetNormals(std::span<const Vector3> normals);
    const std::vector<Vector4>& tangents() const { return _tangents; }
    void SetTangents(std::span<const Vector4> tangents);
    const std::vector<Color>& colors() const { return _colors; }
    void SetColors(std::span<const Color> colors);
    // Every vertex gets the one colour, written over the colours already held (no allocation once the
    // mesh has held a colour for each vertex).
    void FillColors(const Color& color);
    std::vector<Color32> colors32() const;
    void SetColors32(std::span<const Color32> colors);
    // Texture coordinates: channel 0 is uv, 1 is uv2, 2 is uv3.
    const std::vector<Vector2>& uv() const { return _uv[0]; }
    void SetUV(std::span<const Vector2> uv) { SetUVs(0, uv); }
    const std::vector<Vector2>& uv2() const { return _uv[1]; }
    void SetUV2(std::span<const Vector2> uv) { SetUVs(1, uv); }
    const std::vector<Vector2>& uv3() const { return _uv[2]; }
    void SetUV3(std::span<const Vector2> uv) { SetUVs(2, uv); }
    void SetUVs(int channel, std::span<const Vector2> uvs);
    void GetUVs(int channel, std::vector<Vector2>& out) const;

    int subMeshCount() const { return static_cast<int>(_subMeshes.size()); }
    void SetSubMeshCount(int count);
    // The triangles of a sub-mesh (empty for an index out of range).
    const std::vector<int>& GetTriangles(int subMesh) const;
    // Every sub-mesh's triangles, one after the other.
    std::vector<int> triangles() const;
    // Sets the triangles of all sub-meshes at once (one sub-mesh).
    void SetTriangles(std::span<const int> triangles) { SetSubMeshCount(1), SetTriangles(triangles, 0); }
    // False, with nothing changed, when the count is not a multiple of 3, an index lies outside the
    // vertices or the sub-mesh does not exist.
    bool SetTriangles(std::span<const int> triangles, int subMesh, bool calculateBounds = true);

    const Bounds& bounds() const { return _bounds; }
    void SetBounds(const Bounds& value) { _bounds = value; }
    void RecalculateBounds();
    // Area-weighted normals of the triangles meeting at each vertex.
    void RecalculateNormals();

    // Empties the mesh (vertices, channels and triangles; the sub-mesh count becomes 0).
    void Clear();
    // Rebuilds this mesh from the instances: vertices placed by their matrices (mirroring matrices
    // reverse the winding so faces stay outwards), one sub-mesh in all or one per instance.
    void CombineMeshes(std::span<const CombineInstance> instances, bool mergeSubMeshes = true,
                       bool useMatrices = true);

    // The mesh changes often: its GPU copy is updated in place, and its channels grow by doubling.
    void MarkDynamic() { _dynamic = true; }
    bool isReadable() const { return _readable; }
    // Sends the data to the GPU now; with markNoLongerReadable the CPU copy is dropped.
    void UploadMeshData(bool markNoLongerReadable);

    // Counts changes; renderers use it to see that the mesh changed.
    std::uint32_t version() const { return _version; }

    // Renderer internals: binds the vertex arrays (uploading when needed); false when the mesh has
    // nothing to draw. DrawSubMesh issues the draw of the bound mesh.
    bool Bind();
    void DrawSubMesh(int subMesh) const;
    int GetIndexCount(int subMesh) const;

private:
    void Changed();
    void Upload();
    void DestroyGpu();

    std::string _name;
    std::vector<Vector3> _vertices;
    std::vector<Vector3> _normals;
    std::vector<Vector4> _tangents;
    std::vector<Color> _colors;
    std::vector<Vector2> _uv[3];
    std::vector<std::vector<int>> _subMeshes;
    std::vector<std::vector<int>> _spareSubMeshes; // cleared sub-meshes' index lists, kept for reuse
    Bounds _bounds;
    bool _readable = true;
    bool _dynamic = false;
    bool _dirty = true;
    std::uint32_t _version = 1;

    struct Range {
        int offset;
        int count;
    };
    unsigned int _vao = 0;
    unsigned int _vbo = 0;
    unsigned int _ibo = 0;
    std::uint32_t _generation = 0;
    std::vector<Range> _ranges;
    std::vector<float> _staging;
    std::vector<std::uint32_t> _indexStaging;
    std::uint8_t _presentChannels = 0;
    int _uploads = 0;
};

} // namespace Engine
