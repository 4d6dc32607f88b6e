/*
 * Lays tyre marks as strips of quads in one shared mesh. AddSkidMark writes a section into a ring
 * at its running index modulo maxMarks and raises _updated; the next drawn LateUpdate has
 * RebuildMesh join sections to their predecessors. Running indexes keep growing across wraps and
 * resets, so a comparison with _numMarks and _resetAt tells whether an index still counts. Awake
 * must run first, since it sizes the ring and the buffers from maxMarks, which must not change
 * afterwards.
 */
#include "game/vehicles/Skidmarks.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/RenderSurface.h"

#include <algorithm>
#include <span>

namespace Game {

using Engine::Vector3;

namespace {

Engine::Ref<Skidmarks>& Current() {
    static Engine::Ref<Skidmarks> instance;
    return instance;
}

// Corner coordinates of a quad: the last two digits are u and v. In RebuildMesh u runs across the
// strip from posl to posr, and v runs from the predecessor to the section.
const Engine::Vector2 v200{0.0f, 0.0f};
const Engine::Vector2 v201{0.0f, 1.0f};
const Engine::Vector2 v210{1.0f, 0.0f};
const Engine::Vector2 v211{1.0f, 1.0f};

} // namespace

Skidmarks* Skidmarks::Instance() {
    return Current().get();
}

void Skidmarks::Awake() {
    Current() = this;
    // At least one slot, because Slot divides by maxMarks.
    maxMarks = std::max(1, maxMarks);
    _mesh = std::make_shared<Engine::Mesh>();
    _mesh->SetName("Skidmarks");
    _mesh->MarkDynamic();
    Engine::MeshFilter* filter = GetComponent<Engine::MeshFilter>();
    if (!filter) filter = gameObject()->AddComponent<Engine::MeshFilter>();
    filter->SetSharedMesh(_mesh);
    const auto count = static_cast<size_t>(maxMarks);
    _skidmarks.assign(count, MarkSection{});
    // A section owns at most one quad, the one back to its predecessor: four vertices and six
    // triangle indices. With 1024 marks that is 4096 vertices and 6144 indices.
    _vertices.assign(4 * count, Vector3::zero());
    _colors.assign(4 * count, Engine::Color{0.0f, 0.0f, 0.0f, 0.0f});
    _uvs.assign(4 * count, v200);
    _triangles.assign(6 * count, 0);
}

void Skidmarks::OnDestroy() {
    // Another instance may have taken over in its own Awake; its registration must survive this
    // one's end.
    if (Current().get() == this) Current().Reset();
}

int Skidmarks::Slot(int runningIndex) const {
    return runningIndex % maxMarks;
}

// A negative index reads slot 0, and an index that has been overwritten reads the section now in
// its slot. Needs a ring already sized by Awake.
const Skidmarks::MarkSection& Skidmarks::Section(int runningIndex) const {
    return _skidmarks[static_cast<size_t>(Slot(std::max(0, runningIndex)))];
}

int Skidmarks::AddSkidMark(const Vector3& pos, const Vector3& normal, float intensity, int lastIndex) {
    intensity = std::min(intensity, 1.0f);
    if (intensity < 0.0f || _skidmarks.empty()) return -1;
    // The slot is chosen here but written only after the distance test, so a rejected point leaves
    // the ring untouched.
    MarkSection& section = _skidmarks[static_cast<size_t>(Slot(_numMarks))];
    Vector3 centre = pos + normal * groundOffset;
    if (useYFixedPos) {
        centre = pos + normal;
        centre.y = yFixedPos;
    }
    // An index from before the last reset, or one no call returned, starts a new strip.
    if (lastIndex >= _numMarks || lastIndex < _resetAt) lastIndex = -1;
    MarkSection* previous = lastIndex != -1 ? &_skidmarks[static_cast<size_t>(Slot(lastIndex))] : nullptr;
    // The caller gets its own index back and keeps measuring from the same section, so slow
    // movement adds up until it reaches minDistance.
    if (previous && useMinDistance && (centre - previous->pos).magnitude() < minDistance) return lastIndex;
    section.pos = centre;
    section.lastIndex = lastIndex;
    section.intensity = intensity;
    section.normal = normal;
    // A section that starts a strip has no direction yet, so its edges stay unset until a second
    // point arrives; RebuildMesh skips it meanwhile.
    if (previous) {
        Vector3 side = Vector3::Cross(centre - previous->pos, normal);
        const float length = side.magnitude();
        // Coinciding points, or a step along the normal, give no sideways direction; zero then
        // collapses the edges onto the centre instead of dividing by almost nothing.
        side = length > 1e-5f ? side / length : Vector3::zero();
        section.tangent = {side.x, side.y, side.z, 1.0f};
        // With the default width the edges lie 0.1375 to either side. For a step along +z with the
        // normal along +y, side is -x, so posl is at the smaller x.
        section.posl = centre + side * (markWidth * 0.5f);
        section.posr = centre - side * (markWidth * 0.5f);
        // The strip's first section borrows the direction of this first step, which squares off
        // the start. Later sections keep the edges they were given.
        if (previous->lastIndex == -1) {
            previous->tangent = section.tangent;
            previous->posl = previous->pos + side * (markWidth * 0.5f);
            previous->posr = previous->pos - side * (markWidth * 0.5f);
        }
    }
    const int index = _numMarks;
    ++_numMarks;
    _updated = true;
    return index;
}

void Skidmarks::LateUpdate() {
    // The mesh is only for drawing: with nothing to draw on (headless) it waits for a frame that is drawn.
    if (_updated && Engine::RenderSurface::Current()) RebuildMesh();
}

void Skidmarks::RebuildMesh() {
    _updated = false;
    if (!_mesh) return;
    _mesh->Clear();
    int s = 0;
    // Until the ring has filled once, slots from _numMarks on have never been written. The walk is
    // in slot order, which is fine because quads don't depend on each other.
    for (int i = 0; i < _numMarks && i < maxMarks; ++i) {
        const MarkSection& section = _skidmarks[static_cast<size_t>(i)];
        // Drawn only while its predecessor has not been overwritten; the emptied sections of a reset
        // (and anything joined to them) draw nothing.
        if (section.lastIndex == -1 || section.lastIndex <= _numMarks - maxMarks || section.lastIndex < _resetAt) continue;
        const MarkSection& previous = _skidmarks[static_cast<size_t>(Slot(section.lastIndex))];
        const auto a = static_cast<size_t>(4 * s);
        _vertices[a] = previous.posl;
        _vertices[a + 1] = previous.posr;
        _vertices[a + 2] = section.posl;
        _vertices[a + 3] = section.posr;
        _colors[a] = _colors[a + 1] = {0.0f, 0.0f, 0.0f, previous.intensity};
        _colors[a + 2] = _colors[a + 3] = {0.0f, 0.0f, 0.0f, section.intensity};
        _uvs[a] = v200;
        _uvs[a + 1] = v210;
        _uvs[a + 2] = v201;
        _uvs[a + 3] = v211;
        const auto t = static_cast<size_t>(6 * s);
        const int base = 4 * s;
        // Two triangles, left-right-left and left-right-right, share the diagonal from posr of the
        // predecessor to posl of the section. For the second quad base is 4, giving 4, 6, 5 and 6,
        // 7, 5.
        _triangles[t] = base;
        _triangles[t + 1] = base + 2;
        _triangles[t + 2] = base + 1;
        _triangles[t + 3] = base + 2;
        _triangles[t + 4] = base + 3;
        _triangles[t + 5] = base + 1;
        ++s;
    }
    // Only the sections drawn go to the mesh; the rest of the buffers is kept for the next rebuild.
    const auto vertices = static_cast<size_t>(4 * s);
    _mesh->SetVertices(std::span<const Vector3>(_vertices.data(), vertices));
    _mesh->SetTriangles(std::span<const int>(_triangles.data(), static_cast<size_t>(6 * s)));
    _mesh->SetColors(std::span<const Engine::Color>(_colors.data(), vertices));
    _mesh->SetUV(std::span<const Engine::Vector2>(_uvs.data(), vertices));
}

void Skidmarks::ResetSkidmarks() {
    std::fill(_skidmarks.begin(), _skidmarks.end(), MarkSection{});
    if (_mesh) _mesh->Clear();
    _vertices.assign(4 * static_cast<size_t>(maxMarks), Vector3::zero());
    if (_mesh) _mesh->SetVertices(_vertices);
    // Indexes the cars still hold now fall below this mark. After a reset at 500, a wheel passing
    // 499 starts a new strip instead of joining an emptied section.
    _resetAt = _numMarks;
    _updated = false;
}

ENGINE_REFLECT_BASES(Skidmarks, "Game.Skidmarks", BASES(Engine::Component), FIELD(maxMarks), FIELD(markWidth),
                     FIELD(groundOffset), FIELD(useYFixedPos), FIELD(yFixedPos), FIELD(useMinDistance),
                     FIELD(minDistance));

} // namespace Game
