/*
 * Mesh data lives first in CPU vectors, where the setters store it, mark the mesh dirty and raise
 * its version. Bind then calls Upload if the mesh is dirty or the render surface's generation has
 * moved on; Upload packs the channels into one vertex buffer and the triangles into one index
 * buffer, and records a range per sub-mesh that DrawSubMesh reads. Vertices have to be set before
 * triangles, because SetTriangles checks indices against the current vertex count. The JSON loader
 * and the primitive builders go through the same setters, so their meshes follow the same rules.
 * Once UploadMeshData has dropped the CPU copy, the setters do nothing and only the uploaded data
 * can be drawn.
 */
#include "engine/render/Mesh.h"

#include "engine/core/Reflect.h"

#include "engine/core/Debug.h"
#include "engine/io/Resources.h"
#include "engine/math/Mathf.h"
#include "engine/render/RenderSurface.h"

#include <GLES3/gl3.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

namespace Engine {
namespace {

// Bits of _presentChannels, one per optional channel; positions need none. The three Uv bits must
// stay consecutive, since Upload finds them by shifting: Uv0Channel << 2 is 32, which is
// Uv2Channel.
enum Channel : std::uint8_t {
    NormalChannel = 1,
    TangentChannel = 2,
    ColorChannel = 4,
    Uv0Channel = 8,
    Uv1Channel = 16,
    Uv2Channel = 32,
};

// GetTriangles returns a reference, so the empty answer has to be an object that outlives the
// call.
const std::vector<int>& EmptyTriangles() {
    static const std::vector<int> empty;
    return empty;
}

// Reads a flat number array of `width` floats per item; false when the JSON is not such an array.
template <class T>
bool ReadItems(const nlohmann::json& json, const char* key, int width, std::vector<T>& out) {
    // The item count comes from the array size: 6 numbers at width 3 give 2 items, while 7 give
    // false. T must consist of exactly `width` packed floats, because the values are written
    // through a float pointer.
    auto it = json.find(key);
    // A missing key counts as success and leaves `out` empty, which makes every channel optional.
    if (it == json.end()) return true;
    if (!it->is_array() || it->size() % static_cast<size_t>(width) != 0) return false;
    out.resize(it->size() / static_cast<size_t>(width));
    for (size_t i = 0; i < it->size(); ++i) {
        if (!(*it)[i].is_number()) return false;
        reinterpret_cast<float*>(out.data())[i] = (*it)[i].get<float>();
    }
    return true;
}

// Packaged meshes in the engine's JSON form: {"name", "vertices": [x, y, z, ...], "normals",
// "tangents" (4 per vertex), "colors" (4 per vertex), "uv", "uv2", "uv3" (2 per vertex),
// "subMeshes": [[i0, i1, i2, ...], ...]}. Anything malformed loads nothing.
std::shared_ptr<Mesh> LoadMeshJson(const ResourceFile& file) {
    // With exceptions turned off, a parse error yields a discarded value, which is not an object
    // and so ends at the next check.
    nlohmann::json json = nlohmann::json::parse(file.bytes.begin(), file.bytes.end(), nullptr, false);
    if (!json.is_object()) return nullptr;
    std::vector<Vector3> vertices, normals;
    std::vector<Vector4> tangents;
    std::vector<Color> colors;
    std::vector<Vector2> uvs[3];
    if (!ReadItems(json, "vertices", 3, vertices) || !ReadItems(json, "normals", 3, normals) ||
        !ReadItems(json, "tangents", 4, tangents) || !ReadItems(json, "colors", 4, colors) ||
        !ReadItems(json, "uv", 2, uvs[0]) || !ReadItems(json, "uv2", 2, uvs[1]) ||
        !ReadItems(json, "uv3", 2, uvs[2]))
        return nullptr;
    // Vertices go in before the sub-meshes so that SetTriangles can check the indices. Channel
    // lengths are not compared with the vertex count here; Upload leaves out a channel whose
    // length differs.
    auto mesh = std::make_shared<Mesh>();
    mesh->SetName(json.value("name", file.file.stem().string()));
    mesh->SetVertices(vertices);
    mesh->SetNormals(normals);
    mesh->SetTangents(tangents);
    mesh->SetColors(colors);
    for (int c = 0; c < 3; ++c)
        mesh->SetUVs(c, uvs[c]);
    auto subMeshes = json.find("subMeshes");
    if (subMeshes != json.end()) {
        if (!subMeshes->is_array()) return nullptr;
        // The slots must exist before the loop, because SetTriangles refuses a sub-mesh index at
        // or beyond the count.
        mesh->SetSubMeshCount(static_cast<int>(subMeshes->size()));
        for (size_t s = 0; s < subMeshes->size(); ++s) {
            const nlohmann::json& list = (*subMeshes)[s];
            if (!list.is_array()) return nullptr;
            std::vector<int> triangles;
            triangles.reserve(list.size());
            for (const auto& index : list) {
                // A number written as 1.0 parses as floating point and is refused, even though its
                // value is whole.
                if (!index.is_number_integer()) return nullptr;
                triangles.push_back(index.get<int>());
            }
            if (!mesh->SetTriangles(triangles, static_cast<int>(s))) return nullptr;
        }
    }
    // Has to wait for the triangles, from which the normals are summed.
    if (normals.empty()) mesh->RecalculateNormals();
    mesh->RecalculateBounds();
    return mesh;
}

// The initialiser runs the registration for its side effect, and the comma expression then
// supplies `true` as the value. This happens during static initialisation, whose order between
// source files is not fixed, so RegisterLoader cannot count on other files' globals being
// constructed yet.
[[maybe_unused]] const bool s_loaderRegistered =
    (Resources::RegisterLoader<Mesh>(ResourceKind::Mesh, &LoadMeshJson), true);

// Turns triangles whose front does not face along their vertices' normals the other way round.
void FaceOutwards(std::vector<Vector3>& v, const std::vector<Vector3>& n, std::vector<int>& t) {
    for (size_t i = 0; i + 2 < t.size(); i += 3) {
        const Vector3 a = v[t[i]], b = v[t[i + 1]], c = v[t[i + 2]];
        const Vector3 faceNormal = Vector3::Cross(b - a, c - a);
        const Vector3 expected = n[t[i]] + n[t[i + 1]] + n[t[i + 2]];
        if (Vector3::Dot(faceNormal, expected) < 0) std::swap(t[i + 1], t[i + 2]);
    }
}

// Appends four vertices of its own, so neighbouring quads can have different normals and texture
// coordinates at a shared corner. `normal` and `up` should be perpendicular unit vectors; if they
// were parallel, `right` would be zero and the quad would collapse to a line. For normal (0, 0,
// -1) and up (0, 1, 0), `right` comes out as (1, 0, 0).
void AddQuad(std::vector<Vector3>& v, std::vector<Vector3>& n, std::vector<Vector2>& uv, std::vector<int>& t,
             const Vector3& center, const Vector3& normal, const Vector3& up, float halfWidth,
             float halfHeight) {
    // Seen from the front (looking along -normal) `right` points right and `up` up.
    const Vector3 right = Vector3::Cross(up, -normal);
    const int base = static_cast<int>(v.size());
    const Vector3 corners[4] = {
        center - right * halfWidth - up * halfHeight, center - right * halfWidth + up * halfHeight,
        center + right * halfWidth + up * halfHeight, center + right * halfWidth - up * halfHeight};
    const Vector2 uvs[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    for (int i = 0; i < 4; ++i) {
        v.push_back(corners[i]);
        n.push_back(normal);
        uv.push_back(uvs[i]);
    }
    // The corners run lower left, upper left, upper right, lower right, so both triangles are
    // clockwise from the front and share the diagonal from corner 0 to corner 2.
    t.insert(t.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

// Shared last step of the primitive builders. Winding is settled before the triangles are stored,
// and the one-argument SetTriangles creates sub-mesh 0 and computes the bounds from the vertices
// set just before.
std::shared_ptr<Mesh> Finish(const char* name, std::vector<Vector3> v, std::vector<Vector3> n,
                             std::vector<Vector2> uv, std::vector<int> t) {
    FaceOutwards(v, n, t);
    auto mesh = std::make_shared<Mesh>();
    mesh->SetName(name);
    mesh->SetVertices(v);
    mesh->SetNormals(n);
    mesh->SetUV(uv);
    mesh->SetTriangles(t);
    return mesh;
}

std::shared_ptr<Mesh> MakeCube() {
    std::vector<Vector3> v, n;
    std::vector<Vector2> uv;
    std::vector<int> t;
    const Vector3 normals[6] = {Vector3::forward(), Vector3::back(), Vector3::right(),
                                Vector3::left(),    Vector3::up(),   Vector3::down()};
    for (const Vector3& normal : normals) {
        // The top and bottom faces need another up vector, since Vector3::up() is parallel to
        // their normals.
        const Vector3 up = std::abs(normal.y) > 0.5f ? Vector3::forward() : Vector3::up();
        AddQuad(v, n, uv, t, normal * 0.5f, normal, up, 0.5f, 0.5f);
    }
    return Finish("Cube", v, n, uv, t);
}

// A grid of 17 rings with 25 vertices each. The last vertex of a ring repeats the position of the
// first with u = 1 instead of 0; without it the final column would run the texture backwards from
// 23/24 to 0.
std::shared_ptr<Mesh> MakeSphere() {
    constexpr int Longitude = 24, Latitude = 16;
    std::vector<Vector3> v, n;
    std::vector<Vector2> uv;
    std::vector<int> t;
    for (int lat = 0; lat <= Latitude; ++lat) {
        const float theta = Mathf::PI * static_cast<float>(lat) / Latitude;
        for (int lon = 0; lon <= Longitude; ++lon) {
            const float phi = 2.0f * Mathf::PI * static_cast<float>(lon) / Longitude;
            const Vector3 dir{std::sin(theta) * std::cos(phi), std::cos(theta),
                              std::sin(theta) * std::sin(phi)};
            v.push_back(dir * 0.5f);
            n.push_back(dir);
            uv.push_back({static_cast<float>(lon) / Longitude, 1.0f - static_cast<float>(lat) / Latitude});
        }
    }
    for (int lat = 0; lat < Latitude; ++lat)
        for (int lon = 0; lon < Longitude; ++lon) {
            // `a` and `b` are the same column on two neighbouring rings, 25 vertices apart: lat 1,
            // lon 0 gives a = 25 and b = 50.
            const int a = lat * (Longitude + 1) + lon, b = a + Longitude + 1;
            // Every vertex of the first ring lies on one pole, and of the last ring on the other.
            // The triangle with two corners on a pole would have no area, so each end row gets one
            // triangle per cell instead of two, 720 in all.
            if (lat > 0) t.insert(t.end(), {a, a + 1, b});
            if (lat < Latitude - 1) t.insert(t.end(), {a + 1, b + 1, b});
        }
    return Finish("Sphere", v, n, uv, t);
}

std::shared_ptr<Mesh> MakeCylinder() {
    constexpr int Sides = 24;
    std::vector<Vector3> v, n;
    std::vector<Vector2> uv;
    std::vector<int> t;
    for (int i = 0; i <= Sides; ++i) {
        const float a = 2.0f * Mathf::PI * static_cast<float>(i) / Sides;
        const Vector3 dir{std::cos(a), 0, std::sin(a)};
        // Each step adds a bottom and then a top vertex, so column i has its bottom at index 2i
        // and its top at 2i + 1. The side triangles below depend on this order.
        for (float y : {-1.0f, 1.0f}) {
            v.push_back(dir * 0.5f + Vector3{0, y, 0});
            n.push_back(dir);
            uv.push_back({static_cast<float>(i) / Sides, y > 0 ? 1.0f : 0.0f});
        }
    }
    for (int i = 0; i < Sides; ++i) {
        const int a = i * 2;
        t.insert(t.end(), {a, a + 1, a + 3, a, a + 3, a + 2});
    }
    // The caps get vertices of their own because their normals point along y, while those of the
    // side point outwards; sharing them would shade the rim as if it were round.
    for (float y : {-1.0f, 1.0f}) {
        const int center = static_cast<int>(v.size());
        const Vector3 normal{0, y, 0};
        // The cap's centre is (0, y, 0) with y = ±1, which happens to equal its unit normal, so
        // one vector serves as both.
        v.push_back(normal);
        n.push_back(normal);
        uv.push_back({0.5f, 0.5f});
        for (int i = 0; i <= Sides; ++i) {
            const float a = 2.0f * Mathf::PI * static_cast<float>(i) / Sides;
            v.push_back(Vector3{std::cos(a) * 0.5f, y, std::sin(a) * 0.5f});
            n.push_back(normal);
            uv.push_back({0.5f + std::cos(a) * 0.5f, 0.5f + std::sin(a) * 0.5f});
        }
        // Both caps are fanned in the same direction, which faces down. FaceOutwards, called from
        // Finish, turns the top one over.
        for (int i = 0; i < Sides; ++i)
            t.insert(t.end(), {center, center + 1 + i, center + 2 + i});
    }
    return Finish("Cylinder", v, n, uv, t);
}

// Radius 0.5 and 2 high along y, as the cylinder: two half spheres round (0, ±0.5, 0) and the side
// between their equators.
std::shared_ptr<Mesh> MakeCapsule() {
    constexpr int Longitude = 24, Latitude = 16; // Latitude even: each cap has half the rings
    std::vector<Vector3> v, n;
    std::vector<Vector2> uv;
    std::vector<int> t;
    constexpr int Rings = Latitude + 2; // the equator is a ring of each cap
    for (int ring = 0; ring < Rings; ++ring) {
        const bool top = ring <= Latitude / 2;
        // Rings 8 and 9 both get lat 8, the equator, but around centres at y = 0.5 and y = -0.5.
        // The strip between them is the straight side. From ring 9 on, lat lags the ring number by
        // one, so the last ring, 17, reaches lat 16 at the lower pole.
        const int lat = top ? ring : ring - 1;
        const float theta = Mathf::PI * static_cast<float>(lat) / Latitude;
        const Vector3 center{0, top ? 0.5f : -0.5f, 0};
        for (int lon = 0; lon <= Longitude; ++lon) {
            const float phi = 2.0f * Mathf::PI * static_cast<float>(lon) / Longitude;
            const Vector3 dir{std::sin(theta) * std::cos(phi), std::cos(theta),
                              std::sin(theta) * std::sin(phi)};
            const Vector3 point = center + dir * 0.5f;
            v.push_back(point);
            n.push_back(dir);
            // v follows height rather than angle, so the side is not squeezed into a single
            // texture row: the equators at y = 0.5 and y = -0.5 get v = 0.75 and 0.25.
            uv.push_back({static_cast<float>(lon) / Longitude, (point.y + 1.0f) * 0.5f});
        }
    }
    for (int ring = 0; ring < Rings - 1; ++ring)
        for (int lon = 0; lon < Longitude; ++lon) {
            const int a = ring * (Longitude + 1) + lon, b = a + Longitude + 1;
            // The first and last strips touch a pole and leave out the triangle that would have no
            // area there, as in MakeSphere.
            if (ring > 0) t.insert(t.end(), {a, a + 1, b});
            if (ring < Rings - 2) t.insert(t.end(), {a + 1, b + 1, b});
        }
    return Finish("Capsule", v, n, uv, t);
}

std::shared_ptr<Mesh> MakePlane() {
    constexpr int Cells = 10;
    std::vector<Vector3> v, n;
    std::vector<Vector2> uv;
    std::vector<int> t;
    for (int z = 0; z <= Cells; ++z)
        for (int x = 0; x <= Cells; ++x) {
            // x and z fall from 5 to -5 as u and v rise from 0 to 1, so uv (0, 0) lies at (5, 0,
            // 5).
            v.push_back({5.0f - static_cast<float>(x), 0, 5.0f - static_cast<float>(z)});
            n.push_back(Vector3::up());
            uv.push_back({static_cast<float>(x) / Cells, static_cast<float>(z) / Cells});
        }
    for (int z = 0; z < Cells; ++z)
        for (int x = 0; x < Cells; ++x) {
            const int a = z * (Cells + 1) + x, b = a + Cells + 1;
            // Already faces up: `b` lies towards -z from `a` and `a + 1` towards -x, and the cross
            // product of those edges points along +y.
            t.insert(t.end(), {a, b, b + 1, a, b + 1, a + 1});
        }
    return Finish("Plane", v, n, uv, t);
}

std::shared_ptr<Mesh> MakeQuad() {
    std::vector<Vector3> v, n;
    std::vector<Vector2> uv;
    std::vector<int> t;
    AddQuad(v, n, uv, t, Vector3::zero(), Vector3::back(), Vector3::up(), 0.5f, 0.5f);
    return Finish("Quad", v, n, uv, t);
}

} // namespace

Mesh::Mesh() = default;

// The GPU names, ranges and upload count keep their initial values, so the copy builds its own
// buffers on its first Bind. It also starts out readable and dirty at version 1, whatever the
// source's state; if the source has dropped its CPU copy, the new mesh has no geometry but does
// take over the bounds.
Mesh::Mesh(const Mesh& source)
    : std::enable_shared_from_this<Mesh>(), _name(source._name), _vertices(source._vertices),
      _normals(source._normals), _tangents(source._tangents),
      _colors(source._colors), _uv{source._uv[0], source._uv[1], source._uv[2]},
      _subMeshes(source._subMeshes), _bounds(source._bounds), _dynamic(source._dynamic) {}

Mesh::~Mesh() {
    DestroyGpu();
}

// Each primitive is built on its first request and then kept for the rest of the program. Callers
// share the same object, so a change made through one pointer shows everywhere; copy the mesh
// before altering it. A value outside the enum gives null.
std::shared_ptr<Mesh> Mesh::GetPrimitive(PrimitiveType type) {
    switch (type) {
    case PrimitiveType::Cube: {
        static const std::shared_ptr<Mesh> mesh = MakeCube();
        return mesh;
    }
    case PrimitiveType::Sphere: {
        static const std::shared_ptr<Mesh> mesh = MakeSphere();
        return mesh;
    }
    case PrimitiveType::Cylinder: {
        static const std::shared_ptr<Mesh> mesh = MakeCylinder();
        return mesh;
    }
    case PrimitiveType::Plane: {
        static const std::shared_ptr<Mesh> mesh = MakePlane();
        return mesh;
    }
    case PrimitiveType::Quad: {
        static const std::shared_ptr<Mesh> mesh = MakeQuad();
        return mesh;
    }
    case PrimitiveType::Capsule: {
        static const std::shared_ptr<Mesh> mesh = MakeCapsule();
        return mesh;
    }
    }
    return nullptr;
}

namespace {

// A dynamic mesh is rewritten often, at sizes that creep up (particles, skid marks): its channels grow
// by doubling, so that the rewrites soon stop allocating.
template <class T>
void AssignChannel(std::vector<T>& channel, std::span<const T> values, bool dynamic) {
    // With a capacity of 100, writing 120 values reserves 200; writing 500 reserves 500, as
    // doubling would not be enough. Shrinking keeps the storage.
    if (dynamic && values.size() > channel.capacity()) channel.reserve(std::max(values.size(), channel.capacity() * 2));
    channel.assign(values.begin(), values.end());
}

} // namespace

// Two separate marks: _dirty is for this mesh's own upload and is cleared by it, while _version
// only counts up, so that several observers can each compare it with the value they last saw.
void Mesh::Changed() {
    _dirty = true;
    ++_version;
}

// Leaves the other channels, the triangles and the bounds untouched. Until a channel has as many
// entries as there are vertices, Upload leaves it out.
void Mesh::SetVertices(std::span<const Vector3> vertices) {
    if (!_readable) return;
    AssignChannel(_vertices, vertices, _dynamic);
    Changed();
}

void Mesh::SetNormals(std::span<const Vector3> normals) {
    if (!_readable) return;
    AssignChannel(_normals, normals, _dynamic);
    Changed();
}

void Mesh::SetTangents(std::span<const Vector4> tangents) {
    if (!_readable) return;
    AssignChannel(_tangents, tangents, _dynamic);
    Changed();
}

void Mesh::SetColors(std::span<const Color> colors) {
    if (!_readable) return;
    AssignChannel(_colors, colors, _dynamic);
    Changed();
}

void Mesh::FillColors(const Color& color) {
    if (!_readable) return;
    _colors.assign(_vertices.size(), color);
    Changed();
}

// Colours are held as Color, so the list is converted anew on each call.
std::vector<Color32> Mesh::colors32() const {
    std::vector<Color32> out;
    out.reserve(_colors.size());
    for (const Color& c : _colors)
        out.push_back(Color32::FromColor(c));
    return out;
}

void Mesh::SetColors32(std::span<const Color32> colors) {
    if (!_readable) return;
    _colors.resize(colors.size());
    for (size_t i = 0; i < colors.size(); ++i)
        _colors[i] = colors[i].ToColor();
    Changed();
}

void Mesh::SetUVs(int channel, std::span<const Vector2> uvs) {
    if (!_readable || channel < 0 || channel > 2) return;
    AssignChannel(_uv[channel], uvs, _dynamic);
    Changed();
}

// `out` is emptied first, so a channel outside 0 to 2 gives an empty list rather than leaving old
// contents.
void Mesh::GetUVs(int channel, std::vector<Vector2>& out) const {
    out.clear();
    if (channel >= 0 && channel <= 2) out = _uv[channel];
}

// A negative count is taken as 0. Sub-meshes below the new count keep their triangles, and those
// above it are discarded without going to the spares, which only Clear fills.
void Mesh::SetSubMeshCount(int count) {
    if (!_readable) return;
    const auto wanted = static_cast<size_t>(std::max(0, count));
    // Index lists of sub-meshes cleared away before are taken up again, storage and all.
    while (_subMeshes.size() < wanted && !_spareSubMeshes.empty()) {
        _subMeshes.push_back(std::move(_spareSubMeshes.back()));
        _spareSubMeshes.pop_back();
    }
    _subMeshes.resize(wanted);
    Changed();
}

const std::vector<int>& Mesh::GetTriangles(int subMesh) const {
    if (subMesh < 0 || subMesh >= subMeshCount()) return EmptyTriangles();
    return _subMeshes[static_cast<size_t>(subMesh)];
}

// The borders between sub-meshes are lost in the joined list; use GetTriangles where they matter.
std::vector<int> Mesh::triangles() const {
    std::vector<int> all;
    for (const auto& s : _subMeshes)
        all.insert(all.end(), s.begin(), s.end());
    return all;
}

bool Mesh::SetTriangles(std::span<const int> triangles, int subMesh, bool calculateBounds) {
    if (!_readable || subMesh < 0) return false;
    if (subMesh >= subMeshCount()) {
        Debug::LogError("Mesh.SetTriangles: the sub-mesh index is out of range");
        return false;
    }
    if (triangles.size() % 3 != 0) {
        Debug::LogError("Mesh.SetTriangles: the number of indices must be a multiple of 3");
        return false;
    }
    const int count = vertexCount();
    // The whole list is checked before anything is stored, so a refused call leaves the old
    // triangles in place. With 4 vertices, indices 0 to 3 are accepted.
    for (int index : triangles)
        if (index < 0 || index >= count) {
            Debug::LogError("Mesh.SetTriangles: an index refers to a vertex the mesh does not have");
            return false;
        }
    AssignChannel(_subMeshes[static_cast<size_t>(subMesh)], triangles, _dynamic);
    if (calculateBounds) RecalculateBounds();
    Changed();
    return true;
}

// Does not mark the mesh changed, as bounds are not part of the upload; the callers here that
// alter geometry call Changed themselves.
void Mesh::RecalculateBounds() {
    // Starting from the first vertex needs at least one; without vertices the bounds return to
    // their default.
    if (_vertices.empty()) {
        _bounds = Bounds();
        return;
    }
    Vector3 lo = _vertices[0], hi = _vertices[0];
    for (const Vector3& p : _vertices) {
        lo = Vector3::Min(lo, p);
        hi = Vector3::Max(hi, p);
    }
    _bounds.SetMinMax(lo, hi);
}

void Mesh::RecalculateNormals() {
    if (!_readable) return;
    _normals.assign(_vertices.size(), Vector3::zero());
    for (const auto& s : _subMeshes)
        for (size_t i = 0; i + 2 < s.size(); i += 3) {
            const int a = s[i], b = s[i + 1], c = s[i + 2];
            // The cross product is left unnormalised on purpose: its length is twice the
            // triangle's area, so larger triangles weigh more in the sum. Normalising happens
            // once, after all have been added. Vertices that share a position but not an index are
            // not averaged, so edges split that way stay hard.
            const Vector3 face = Vector3::Cross(_vertices[b] - _vertices[a], _vertices[c] - _vertices[a]);
            _normals[a] += face;
            _normals[b] += face;
            _normals[c] += face;
        }
    for (Vector3& n : _normals)
        n = n.normalized();
    Changed();
}

void Mesh::Clear() {
    if (!_readable) return;
    _vertices.clear();
    _normals.clear();
    _tangents.clear();
    _colors.clear();
    for (auto& uv : _uv)
        uv.clear();
    // The index lists keep their storage for the mesh's next triangles: a mesh rebuilt every frame
    // allocates nothing.
    for (auto& subMesh : _subMeshes) {
        // Emptying a vector keeps its capacity, and moving it into the spares hands that storage
        // on to SetSubMeshCount. The name and the dynamic mark survive a Clear.
        subMesh.clear();
        _spareSubMeshes.push_back(std::move(subMesh));
    }
    _subMeshes.clear();
    _bounds = Bounds();
    Changed();
}

// The result is built in local vectors and moved in at the end, so the mesh may itself be among
// the instances. An instance without a mesh or with a sub-mesh index out of range is skipped; that
// includes a mesh whose CPU copy was dropped, as it has no sub-meshes left.
void Mesh::CombineMeshes(std::span<const CombineInstance> instances, bool mergeSubMeshes, bool useMatrices) {
    if (!_readable) return;
    // Which channels any part has; parts without one get defaults so channels stay aligned.
    bool hasNormals = false, hasTangents = false, hasColors = false, hasUv[3] = {false, false, false};
    for (const CombineInstance& ci : instances) {
        if (!ci.mesh) continue;
        hasNormals |= !ci.mesh->_normals.empty();
        hasTangents |= !ci.mesh->_tangents.empty();
        hasColors |= !ci.mesh->_colors.empty();
        for (int c = 0; c < 3; ++c)
            hasUv[c] |= !ci.mesh->_uv[c].empty();
    }
    std::vector<Vector3> vertices, normals;
    std::vector<Vector4> tangents;
    std::vector<Color> colors;
    std::vector<Vector2> uvs[3];
    std::vector<std::vector<int>> subMeshes;
    // A merged result has this one list from the start, so `subMeshes.back()` below refers to it
    // for every instance. Otherwise each used instance appends its own; skipped ones append none,
    // so sub-mesh numbers can fall behind instance positions.
    if (mergeSubMeshes) subMeshes.emplace_back();
    for (const CombineInstance& ci : instances) {
        if (!ci.mesh || ci.subMeshIndex < 0 || ci.subMeshIndex >= ci.mesh->subMeshCount()) continue;
        const Mesh& m = *ci.mesh;
        // Where this instance's vertices begin. All vertices of its mesh are copied, not just
        // those its sub-mesh uses, so source indices stay right by adding `base`: with 24 vertices
        // already present, index 3 becomes 27.
        const int base = static_cast<int>(vertices.size());
        const size_t n = m._vertices.size();
        // Normals need the inverse transpose to stay perpendicular under uneven scaling. Scaling x
        // by 2 turns the direction (-1, 1, 0) of a slope into (-2, 1, 0); its normal (1, 1, 0)
        // becomes (0.5, 1, 0), and their dot product is still 0.
        const Matrix4x4 normalMatrix = ci.transform.inverse().transpose();
        for (size_t i = 0; i < n; ++i) {
            vertices.push_back(useMatrices ? ci.transform.MultiplyPoint3x4(m._vertices[i]) : m._vertices[i]);
            if (hasNormals) {
                Vector3 normal = i < m._normals.size() ? m._normals[i] : Vector3::zero();
                if (useMatrices) normal = normalMatrix.MultiplyVector(normal).normalized();
                normals.push_back(normal);
            }
            if (hasTangents) {
                Vector4 t = i < m._tangents.size() ? m._tangents[i] : Vector4{1, 0, 0, 1};
                if (useMatrices) {
                    // Tangents lie in the surface, so they are turned by the matrix itself and not
                    // by normalMatrix. w is carried over unchanged.
                    const Vector3 d = ci.transform.MultiplyVector({t.x, t.y, t.z}).normalized();
                    t = {d.x, d.y, d.z, t.w};
                }
                tangents.push_back(t);
            }
            if (hasColors) colors.push_back(i < m._colors.size() ? m._colors[i] : Color::white());
            for (int c = 0; c < 3; ++c)
                if (hasUv[c]) uvs[c].push_back(i < m._uv[c].size() ? m._uv[c][i] : Vector2{0, 0});
        }
        if (!mergeSubMeshes) subMeshes.emplace_back();
        std::vector<int>& target = subMeshes.back();
        const std::vector<int>& source = m._subMeshes[static_cast<size_t>(ci.subMeshIndex)];
        // A negative determinant means the matrix mirrors, for instance a scale of -1 along x,
        // which would turn the front of each triangle into its back. Swapping the last two indices
        // undoes that.
        const bool mirrored = useMatrices && ci.transform.determinant() < 0;
        for (size_t i = 0; i + 2 < source.size(); i += 3) {
            target.push_back(base + source[i]);
            target.push_back(base + source[mirrored ? i + 2 : i + 1]);
            target.push_back(base + source[mirrored ? i + 1 : i + 2]);
        }
    }
    _vertices = std::move(vertices);
    _normals = std::move(normals);
    _tangents = std::move(tangents);
    _colors = std::move(colors);
    for (int c = 0; c < 3; ++c)
        _uv[c] = std::move(uvs[c]);
    _subMeshes = std::move(subMeshes);
    RecalculateBounds();
    Changed();
}

void Mesh::UploadMeshData(bool markNoLongerReadable) {
    // Without a current surface nothing is sent, and the CPU copy is kept even if dropping it was
    // asked for.
    if (!RenderSurface::Current()) return;
    Upload();
    if (markNoLongerReadable && _readable) {
        // Comes after Upload, which returns early for an unreadable mesh. _ranges and
        // _presentChannels are kept, because Bind and DrawSubMesh still need them; subMeshCount
        // and vertexCount become 0.
        _readable = false;
        _vertices = {};
        _normals = {};
        _tangents = {};
        _colors = {};
        for (auto& uv : _uv)
            uv = {};
        _subMeshes = {};
        _spareSubMeshes = {};
        _staging = {};
        _indexStaging = {};
    }
}

void Mesh::DestroyGpu() {
    // GL names mean something only in the context that made them. Names from another generation
    // are just forgotten, since the same number could belong to a different object in the current
    // context.
    if (_generation == RenderSurface::Generation() && RenderSurface::Current()) {
        GLuint name;
        if (_vao) name = _vao, glDeleteVertexArrays(1, &name);
        if (_vbo) name = _vbo, glDeleteBuffers(1, &name);
        if (_ibo) name = _ibo, glDeleteBuffers(1, &name);
    }
    _vao = _vbo = _ibo = 0;
}

// Needs a current surface, which both callers check first.
void Mesh::Upload() {
    // After a change of generation the old names are dropped, so that new objects are made below.
    // An unreadable mesh has nothing to rebuild from and stays at _vao 0, which makes Bind return
    // false.
    if (_generation != RenderSurface::Generation()) {
        _vao = _vbo = _ibo = 0;
        _generation = RenderSurface::Generation();
    }
    if (!_readable) return;
    const size_t n = _vertices.size();
    // One buffer holding each channel as a block; channels of the wrong length are left out.
    _presentChannels = 0;
    // Positions are counted up front and each accepted channel adds its block. Four vertices with
    // normals and one uv channel take 12 + 12 + 8 = 32 floats.
    size_t floats = n * 3;
    auto present = [&](size_t size, std::uint8_t bit, size_t width) {
        if (size == n && n > 0) {
            _presentChannels |= bit;
            floats += n * width;
        }
    };
    present(_normals.size(), NormalChannel, 3);
    present(_tangents.size(), TangentChannel, 4);
    present(_colors.size(), ColorChannel, 4);
    present(_uv[0].size(), Uv0Channel, 2);
    present(_uv[1].size(), Uv1Channel, 2);
    present(_uv[2].size(), Uv2Channel, 2);
    _staging.resize(floats);
    float* out = _staging.data();
    auto copy = [&](const void* data, size_t count) {
        std::copy_n(static_cast<const float*>(data), count, out);
        out += count;
    };
    // The blocks must be written in the same order as the `attribute` calls below, which work out
    // their offsets by adding up widths in turn.
    copy(_vertices.data(), n * 3);
    if (_presentChannels & NormalChannel) copy(_normals.data(), n * 3);
    if (_presentChannels & TangentChannel) copy(_tangents.data(), n * 4);
    if (_presentChannels & ColorChannel) copy(_colors.data(), n * 4);
    for (int c = 0; c < 3; ++c)
        if (_presentChannels & (Uv0Channel << c)) copy(_uv[c].data(), n * 2);

    _ranges.clear();
    _indexStaging.clear();
    for (const auto& s : _subMeshes) {
        // Triangles left pointing past the vertices (the vertices shrank afterwards) are not drawn.
        const bool valid =
            std::all_of(s.begin(), s.end(), [n](int i) { return i >= 0 && static_cast<size_t>(i) < n; });
        if (!valid)
            Debug::LogError("Mesh '" + _name + "': triangles refer to vertices the mesh does not have");
        // A refused sub-mesh still gets an entry, with count 0, so that _ranges keeps the
        // numbering of _subMeshes. Sub-meshes of 6 and 3 indices give {0, 6} and {6, 3}.
        _ranges.push_back({static_cast<int>(_indexStaging.size()), valid ? static_cast<int>(s.size()) : 0});
        if (valid)
            for (int i : s)
                _indexStaging.push_back(static_cast<std::uint32_t>(i));
    }

    if (_vao == 0) {
        GLuint name = 0;
        glGenVertexArrays(1, &name);
        _vao = name;
        glGenBuffers(1, &name);
        _vbo = name;
        glGenBuffers(1, &name);
        _ibo = name;
    }
    ++_uploads;
    // A mesh that was not marked dynamic is treated as such from its third upload on.
    const GLenum usage = (_dynamic || _uploads > 2) ? GL_DYNAMIC_DRAW : GL_STATIC_DRAW;
    // The vertex array must be bound before the index buffer, since that binding is stored in it.
    // The array buffer is instead captured by each glVertexAttribPointer call, so it has to be
    // bound before those.
    glBindVertexArray(_vao);
    glBindBuffer(GL_ARRAY_BUFFER, _vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_staging.size() * sizeof(float)), _staging.data(),
                 usage);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(_indexStaging.size() * sizeof(std::uint32_t)), _indexStaging.data(),
                 usage);
    size_t offset = 0;
    // Stride 0 means tightly packed values. With the 32-float example, normals start at float 12,
    // byte 48, and uv at float 24, byte 96. A missing channel is disabled explicitly, because the
    // vertex array remembers what an earlier upload enabled.
    auto attribute = [&](GLuint location, int width, bool enabled) {
        if (enabled) {
            glEnableVertexAttribArray(location);
            glVertexAttribPointer(location, width, GL_FLOAT, GL_FALSE, 0,
                                  reinterpret_cast<const void*>(offset * sizeof(float)));
            offset += n * static_cast<size_t>(width);
        } else {
            glDisableVertexAttribArray(location);
        }
    };
    attribute(0, 3, true);
    attribute(1, 3, _presentChannels & NormalChannel);
    attribute(2, 4, _presentChannels & TangentChannel);
    attribute(3, 4, _presentChannels & ColorChannel);
    attribute(4, 2, _presentChannels & Uv0Channel);
    attribute(5, 2, _presentChannels & Uv1Channel);
    attribute(6, 2, _presentChannels & Uv2Channel);
    // Unbinding keeps later index buffer bindings elsewhere from being recorded in this mesh's
    // vertex array.
    glBindVertexArray(0);
    _dirty = false;
}

// Leaves the vertex array bound for DrawSubMesh. The constants for missing channels belong to the
// context, so they are set on every call in case something else changed them. A readable mesh
// without vertices still binds, but its draws do nothing, as its ranges are empty.
bool Mesh::Bind() {
    if (!RenderSurface::Current()) return false;
    if (_generation != RenderSurface::Generation()) _dirty = true;
    if (_dirty) Upload();
    if (_vao == 0 || _generation != RenderSurface::Generation()) return false;
    glBindVertexArray(_vao);
    // Channels the mesh lacks read as these constants (not kept by the vertex array).
    if (!(_presentChannels & NormalChannel)) glVertexAttrib4f(1, 0, 0, -1, 0);
    if (!(_presentChannels & TangentChannel)) glVertexAttrib4f(2, 1, 0, 0, 1);
    if (!(_presentChannels & ColorChannel)) glVertexAttrib4f(3, 1, 1, 1, 1);
    if (!(_presentChannels & Uv0Channel)) glVertexAttrib4f(4, 0, 0, 0, 0);
    if (!(_presentChannels & Uv1Channel)) glVertexAttrib4f(5, 0, 0, 0, 0);
    if (!(_presentChannels & Uv2Channel)) glVertexAttrib4f(6, 0, 0, 0, 0);
    return true;
}

// Answers from the last upload, not from the current triangles, so it gives 0 before the first
// one.
int Mesh::GetIndexCount(int subMesh) const {
    if (subMesh < 0 || subMesh >= static_cast<int>(_ranges.size())) return 0;
    return _ranges[static_cast<size_t>(subMesh)].count;
}

// Draws from whichever vertex array is bound, so Bind on this mesh must have returned true just
// before. The range's offset counts indices and GL wants bytes: offset 6 becomes byte 24.
void Mesh::DrawSubMesh(int subMesh) const {
    if (subMesh < 0 || subMesh >= static_cast<int>(_ranges.size())) return;
    const Range& r = _ranges[static_cast<size_t>(subMesh)];
    if (r.count <= 0) return;
    glDrawElements(GL_TRIANGLES, r.count, GL_UNSIGNED_INT,
                   reinterpret_cast<const void*>(static_cast<size_t>(r.offset) * sizeof(std::uint32_t)));
}

ENGINE_REFLECT(Mesh, "Engine.Mesh");

} // namespace Engine
