// Mesh generation of SplineTrack: measuring the track and sweeping its shapes into meshes and colliders.
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsMeshData.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "game/track/SplineTrack.h"
#include "game/track/TerrainShaper.h"
#include "game/track/TrackMath.h"
#include "game/track/TrackNode.h"
#include "game/track/TrackPath.h"
#include "game/track/TrackShapeOverride.h"

#include <cmath>
#include <limits>
#include <string>

namespace Game {

using Engine::Quaternion;
using Engine::Transform;
using Engine::Vector2;
using Engine::Vector3;

namespace {

template <class T> void RemoveComponent(Engine::GameObject* go) {
    if (T* component = go->GetComponent<T>()) Engine::Object::DestroyImmediate(component);
}

// Reuses a component already there, so rebuilding a cut does not pile up duplicates.
template <class T> T* EnsureComponent(Engine::GameObject* go) {
    T* component = go->GetComponent<T>();
    return component ? component : go->AddComponent<T>();
}

// Drops zero, negative, infinite and NaN distances. A fade longer than its shape is one source: an
// end at 5 with a fade of 8 gives -3 on a base of 0.
void AddRequest(std::vector<float>& requested, float value) {
    if (value > 0.0f && std::isfinite(value)) requested.push_back(value);
}

// The six distances a shape asks the sampling to reach: its ends and the ends of its fades.
void AddShapeRequests(std::vector<float>& requested, const TrackShape& shape, float base) {
    // The base is 0 for the track's shapes, whose distances run along the whole track, and the
    // segment's start for a node's shapes: with base 100, a start of 10 and a fade of 5 request
    // 110 and 115.
    if (shape.startDistance > 0.0f) AddRequest(requested, base + shape.startDistance);
    if (shape.endDistance > 0.0f) AddRequest(requested, base + shape.endDistance);
    if (shape.startFade.x > 0.0f) AddRequest(requested, base + shape.startDistance + shape.startFade.x);
    if (shape.startFade.y > 0.0f) AddRequest(requested, base + shape.startDistance + shape.startFade.y);
    if (shape.endFade.x > 0.0f) AddRequest(requested, base + shape.endDistance - shape.endFade.x);
    if (shape.endFade.y > 0.0f) AddRequest(requested, base + shape.endDistance - shape.endFade.y);
}

void AddOverrideRequests(std::vector<float>& requested, const TrackShapeOverride& o, float d) {
    // An unset or non-finite start or end counts as 0 here; otherwise it would spread into the
    // fade sums below and AddRequest would drop them. The distances of an override count from the
    // segment's start d, although the shape belongs to the track.
    const float s = o.startDistance > 0.0f && std::isfinite(o.startDistance) ? o.startDistance : 0.0f;
    const float e = o.endDistance > 0.0f && std::isfinite(o.endDistance) ? o.endDistance : 0.0f;
    if (o.startDistance > 0.0f) AddRequest(requested, d + o.startDistance);
    if (o.endDistance > 0.0f) AddRequest(requested, d + o.endDistance);
    if (o.startFade.x > 0.0f) AddRequest(requested, d + s + o.startFade.x);
    if (o.startFade.y > 0.0f) AddRequest(requested, d + s + o.startFade.y);
    if (o.endFade.x > 0.0f) AddRequest(requested, d + e - o.endFade.x);
    if (o.endFade.y > 0.0f) AddRequest(requested, d + e - o.endFade.y);
}

// Gives the shift along the track that slants a cut's end. A point h off the axis can shift by |h
// * tan(angle)|, less its distance from that end: h = 2 at 45 degrees shifts by 2 at the start, by
// 1.5 after 0.5 and not at all from 2 on. The sign follows angle times h. Where both ends reach a
// point, the start wins.
float SkewOffset(float h, float startAngle, float endAngle, float fromStart, float toEnd) {
    float q = std::fabs(h * std::tan(startAngle * Engine::Mathf::Deg2Rad)) - fromStart;
    if (q > 0.0f) return startAngle * h >= 0.0f ? q : -q;
    q = std::fabs(h * std::tan(endAngle * Engine::Mathf::Deg2Rad)) - toEnd;
    if (q > 0.0f) return endAngle * h >= 0.0f ? q : -q;
    return 0.0f;
}

} // namespace

// Children are addressed by position, so missing ones are filled in with placeholders up to the
// index; each gets its proper name when it is asked for. An empty name leaves the child's present
// name.
Transform* SplineTrack::GetChild(Transform* container, int index, const std::string& name) {
    while (container->childCount() <= index) {
        Engine::GameObject* go = Engine::GameObject::Create("Placeholder", container->gameObject()->scene());
        go->transform()->SetParent(container, false);
    }
    Transform* child = container->GetChild(index);
    if (!name.empty()) child->gameObject()->SetName(name);
    return child;
}

// Removes from the end, so the remaining children keep their indexes. The loop depends on a
// destroyed child leaving the container at once, since it tests childCount again each time.
void SplineTrack::SetChildCount(Transform* container, int childCount) {
    while (container->childCount() > std::max(childCount, 0))
        Engine::Object::DestroyImmediate(container->GetChild(container->childCount() - 1)->gameObject());
}

// Forced, it destroys the whole container and starts from an empty one. Otherwise it trims the
// tree to the current layout: one root group if the track has shapes of its own, then a group per
// segment. Three segments and two track shapes leave at most four groups, the first holding two
// shape groups of up to three cuts. It only removes; GetChild adds what is missing.
void SplineTrack::ClearMeshes(bool force) {
    if (force && _meshes) {
        Engine::Object::DestroyImmediate(_meshes->gameObject());
        _meshes.Reset();
    } else if (force) {
        // With nothing cached, a "Meshes" child may still exist under the track, so it is looked
        // up by name and destroyed too. The cache is reset so that the next Meshes() call makes a
        // new container.
        Transform* found = Meshes();
        Engine::Object::DestroyImmediate(found->gameObject());
        _meshes.Reset();
    }
    Transform* meshes = Meshes();
    const int segments = SegmentCount();
    const bool hasRoot = !trackShapes.empty();
    SetChildCount(meshes, segments + (hasRoot ? 1 : 0));
    if (hasRoot && meshes->childCount() > 0) {
        Transform* root = meshes->GetChild(0);
        SetChildCount(root, static_cast<int>(trackShapes.size()));
        for (int i = 0; i < root->childCount(); ++i) {
            Transform* group = root->GetChild(i);
            // Shape groups only hold the cuts below them, so components found on the group itself
            // are removed; the transform stays, as it carries the hierarchy.
            std::vector<Engine::Component*> components;
            group->gameObject()->GetComponents(components);
            for (Engine::Component* component : components)
                if (component != group) Engine::Object::DestroyImmediate(component);
            SetChildCount(group, segments);
            for (int c = 0; c < group->childCount(); ++c)
                SetChildCount(group->GetChild(c), 0);
        }
    }
    const std::vector<TrackNode*> nodes = Nodes();
    for (int i = 0; i < segments; ++i) {
        // The root group takes index 0 when it exists, which moves the segment groups up by one.
        // GetNodeMeshCut uses the same shift, and the two must agree.
        const int index = i + (hasRoot ? 1 : 0);
        if (index >= meshes->childCount()) break;
        Transform* group = meshes->GetChild(index);
        SetChildCount(group, static_cast<int>(nodes[static_cast<size_t>(i)]->trackShapes.size()));
        for (int c = 0; c < group->childCount(); ++c)
            SetChildCount(group->GetChild(c), 0);
    }
}

// Resolves to Meshes / Root / shape / cut, one cut per segment, creating the levels that are
// missing. The shape entry must not be null, since its name is read; UpdateMeshes skips empty
// entries before calling.
Transform* SplineTrack::GetRootMeshCut(TrackNode* node, int shapeIndex) {
    const std::vector<TrackNode*> nodes = Nodes();
    const int index = node->IndexIn(nodes);
    Transform* root = GetChild(Meshes(), 0, "Root");
    Transform* group = GetChild(root, shapeIndex, trackShapes[static_cast<size_t>(shapeIndex)]->name);
    return GetChild(group, index, "Cut" + std::to_string(index));
}

// Resolves to Meshes / node / shape. With track shapes present, node 2 owns child 3 of "Meshes".
Transform* SplineTrack::GetNodeMeshCut(TrackNode* node, int shapeIndex) {
    const std::vector<TrackNode*> nodes = Nodes();
    const int index = node->IndexIn(nodes);
    Transform* group = GetChild(Meshes(), index + (trackShapes.empty() ? 0 : 1), node->gameObject()->name());
    return GetChild(group, shapeIndex, node->trackShapes[static_cast<size_t>(shapeIndex)]->name);
}

// Works in two passes because building a cut needs the finished track length, for fades and skews
// at the track's end, for curves along the track and for the AutoScale texture mode. shaperOnly
// chooses between two separate sets: terrain shaper shapes alone, or all the others.
void SplineTrack::UpdateMeshes(bool force, bool shaperOnly) {
    ClearMeshes(force);
    const std::vector<TrackNode*> nodes = Nodes();
    const int count = static_cast<int>(nodes.size());
    const int segments = SegmentCount();
    const bool closed = PathClosed();
    // An empty entry marks a segment that is neither sampled nor rebuilt.
    std::vector<std::optional<std::vector<TrackPathNode>>> paths(static_cast<size_t>(std::max(segments, 0)));
    if (segments == 0) length = 0.0f;

    // First pass: sample the rebuilt segments and measure the whole chain.
    for (int i = 0; i < count; ++i) {
        TrackNode* node = nodes[static_cast<size_t>(i)];
        node->gameObject()->SetName("Node" + std::to_string(i));
        // On an open track the last node starts no segment; it is renamed, and its distance is
        // written by the segment before it.
        if (i >= segments) continue;
        TrackNode* next = nodes[static_cast<size_t>((i + 1) % count)];
        // On a closed track the first node holds the full length from the last measurement, so it
        // cannot serve as the start of the first segment.
        const float d = i == 0 ? 0.0f : node->distance;
        if (!closed) nodes.front()->distance = 0.0f;
        // The curve of a segment depends on both of its nodes, so a change to either one means
        // sampling it again.
        if (force || node->Dirty() || next->Dirty()) {
            std::vector<float> requested;
            for (const auto& shape : trackShapes)
                if (shape) AddShapeRequests(requested, *shape, 0.0f);
            for (const auto& shape : node->trackShapes)
                if (shape) AddShapeRequests(requested, *shape, d);
            for (const TrackShapeOverride& o : node->rootShapeOverrides)
                AddOverrideRequests(requested, o, d);
            // A node's own split size and angles replace the track's when set; for the angles one
            // non-zero component is enough to replace both.
            const float split = node->splitSize > 0.0f ? node->splitSize : splitSize;
            const Vector2 angles =
                (node->splitAngles.x != 0.0f || node->splitAngles.y != 0.0f) ? node->splitAngles : splitAngles;
            std::vector<TrackPathNode> path =
                TrackPath::CreatePath(node, next)->GetPath(samplesFactor, split, angles, d, &requested);
            // The next turn of the loop reads its start from here, so the segments have to be
            // visited in order. Segments of 40 and 60 put node 1 at 40 and node 2 at 100, and
            // length ends as 100.
            next->distance = path.back().distance;
            node->length = next->distance - d;
            paths[static_cast<size_t>(i)] = std::move(path);
        } else {
            // An unchanged segment keeps its length; its end still follows any change before it.
            next->distance = d + node->length;
        }
        length = next->distance;
    }

    // Second pass: build the cuts of the rebuilt segments.
    const int rootCount = static_cast<int>(trackShapes.size());
    for (int i = 0; i < segments; ++i) {
        TrackNode* node = nodes[static_cast<size_t>(i)];
        if (!paths[static_cast<size_t>(i)]) {
            node->SetDirty(false);
            continue;
        }
        const std::vector<TrackPathNode>& path = *paths[static_cast<size_t>(i)];
        const float d = i == 0 ? 0.0f : node->distance;
        const int shapeCount = rootCount + static_cast<int>(node->trackShapes.size());
        for (int s = 0; s < shapeCount; ++s) {
            const bool isRoot = s < rootCount;
            const std::shared_ptr<TrackShape> shape =
                isRoot ? trackShapes[static_cast<size_t>(s)] : node->trackShapes[static_cast<size_t>(s - rootCount)];
            if (!shape) continue;
            const TrackShapeOverride* o = isRoot && s < static_cast<int>(node->rootShapeOverrides.size())
                                              ? &node->rootShapeOverrides[static_cast<size_t>(s)]
                                              : nullptr;
            Transform* cut = isRoot ? GetRootMeshCut(node, s) : GetNodeMeshCut(node, s - rootCount);
            // Raised before the shape's distances are read and before the shaper test below, so
            // listeners also hear of shapes that this pass does not build.
            shape->onUpdate.Invoke(TrackShape::UpdateEvent{this, node, shape.get(), o, cut, isRoot});

            // Brings the range into distances along the track. On a segment starting at 100, a
            // node shape from 10 to 30 covers 110 to 130, and an override's end of 20 means 120.
            // An end of 0 stays 0 and leaves the range open.
            float start = shape->startDistance;
            float end = shape->endDistance;
            if (!isRoot) {
                start += d;
                if (end > 0.0f) end += d;
            } else if (o) {
                if (TrackOverride::IsValid(o->startDistance)) start = d + o->startDistance;
                if (TrackOverride::IsValid(o->endDistance) && o->endDistance > 0.0f) end = d + o->endDistance;
            }
            if (shape->terrainShaper != shaperOnly) continue;

            std::vector<TrackPathNode> cutPath;
            // Keeps samples of strictly rising distance, so repeated samples at one spot do not
            // make rows without length. Starting from minus infinity lets the first sample through
            // whatever its distance.
            float lastKept = -std::numeric_limits<float>::infinity();
            for (const TrackPathNode& p : path) {
                if (end > 0.0f && p.distance > end) break;
                if (p.distance > lastKept && p.distance >= start) {
                    cutPath.emplace_back(node, p.t, p.point, p.distance);
                    lastKept = p.distance;
                }
            }
            // Two rows are the least that can be joined by triangles. A cut that is left out is
            // emptied and not destroyed, because the cuts after it are found by their index.
            if ((isRoot && node->ignoreRootShapes) || (shaperOnly && node->ignoreShapers) || (o && o->ignore) ||
                cutPath.size() < 2)
                ClearMesh(cut);
            else
                UpdateMesh(cut, *shape, o, cutPath, isRoot);

            // The track's terrain offset is given only to a newly added shaper; one already on the
            // cut keeps its own value.
            if (shape->terrainShaper && !cut->gameObject()->GetComponent<TerrainShaper>())
                cut->gameObject()->AddComponent<TerrainShaper>()->terrainOffset = terrainOffset;
            // A negative layer leaves the cut on the layer it has.
            const int layer = shape->GetLayer(o);
            if (layer >= 0) cut->gameObject()->SetLayer(layer);
            cut->gameObject()->SetActive(node->gameObject()->activeSelf());
        }
        node->SetDirty(false);
    }
    // Raised once at the end, when the distances, the length and the cuts are all up to date.
    OnUpdate.Invoke();
}

// Keeps the components and empties what they show: the filter gets a fresh empty mesh, the
// collider none.
void SplineTrack::ClearMesh(Transform* meshCut) {
    Engine::GameObject* go = meshCut->gameObject();
    if (auto* filter = go->GetComponent<Engine::MeshFilter>()) filter->SetSharedMesh(std::make_shared<Engine::Mesh>());
    if (auto* collider = go->GetComponent<Engine::MeshCollider>()) collider->SetSharedMesh(nullptr);
}

// Brings the cut's components in line with the shape first, adding or removing collider and
// renderer as the settings ask, then generates the visible mesh and, where it has to differ, a
// second one for the collider.
void SplineTrack::UpdateMesh(Transform* meshCut, TrackShape& shape, const TrackShapeOverride* o,
                             const std::vector<TrackPathNode>& path, bool isRootShape) {
    Engine::GameObject* go = meshCut->gameObject();
    auto* filter = EnsureComponent<Engine::MeshFilter>(go);
    Engine::MeshCollider* collider = nullptr;
    if (shape.colliderType == TrackShape::ColliderType::None)
        RemoveComponent<Engine::MeshCollider>(go);
    else
        collider = EnsureComponent<Engine::MeshCollider>(go);

    const std::shared_ptr<Engine::Material> material = TrackShapeOverride::GetMaterial(shape, o);
    const bool caps = (TrackShapeOverride::GetSectionStart(shape, o) || TrackShapeOverride::GetSectionEnd(shape, o)) &&
                      !shape.sectionLines.empty();
    // A shape with neither a material nor end caps gets no renderer, so it can serve as a collider
    // alone.
    if (caps || material) {
        auto* renderer = EnsureComponent<Engine::MeshRenderer>(go);
        renderer->SetShadowCastingMode(shape.castShadows ? Engine::ShadowCastingMode::On
                                                         : Engine::ShadowCastingMode::Off);
        if (caps) {
            const std::shared_ptr<Engine::Material> section = TrackShapeOverride::GetSectionMaterial(shape, o);
            // The slots follow the sub-meshes of GenerateMesh: sides in 0, caps in 1. Caps without
            // a material of their own take the one of the sides.
            renderer->SetSharedMaterials({material, section ? section : material});
        } else {
            renderer->SetSharedMaterials({material});
        }
    } else {
        RemoveComponent<Engine::MeshRenderer>(go);
    }
    if (collider)
        if (const auto physicMaterial = TrackShapeOverride::GetPhysicMaterial(shape, o))
            collider->SetMaterial(*physicMaterial);

    auto render = std::make_shared<Engine::Mesh>();
    GenerateMesh(*render, shape, o, path, isRootShape, false);
    // The collider shares the visible mesh unless it wants the boundary outline or must do without
    // the end caps.
    std::shared_ptr<Engine::Mesh> colliderMesh = render;
    if (shape.colliderType == TrackShape::ColliderType::BoundaryBox) {
        colliderMesh = std::make_shared<Engine::Mesh>();
        GenerateMesh(*colliderMesh, shape, o, path, isRootShape, true);
    } else if ((shape.sectionStart || shape.sectionEnd) && !shape.sectionCollider) {
        // The section lines are cleared on a copy, which makes GenerateMesh leave out the caps
        // while the shape itself keeps them.
        const std::shared_ptr<TrackShape> open = shape.Clone();
        open->sectionLines.clear();
        colliderMesh = std::make_shared<Engine::Mesh>();
        GenerateMesh(*colliderMesh, *open, o, path, isRootShape, false);
    }
    render->SetName(go->name());
    filter->SetSharedMesh(render);
    // The collider copies the mesh's sub-mesh triangles in order and its texture channels, which ray hits report.
    if (collider) {
        // GenerateMesh leaves the mesh empty when the path or profile gives nothing to sweep; the
        // collider then gets no mesh at all.
        if (colliderMesh->triangles().empty())
            collider->SetSharedMesh(nullptr);
        else
            collider->SetSharedMesh(colliderMesh);
    }
}

// Sweeps the profile along the path. Each of the m samples gives a row of n vertices, with vertex
// k of row j at index j * n + k, and the end caps follow after the last row. Rows are built in
// world space, joined by triangles, and moved into the track's space at the end. An empty path, an
// empty profile or a path without extent returns before the mesh is touched.
void SplineTrack::GenerateMesh(Engine::Mesh& mesh, const TrackShape& shape, const TrackShapeOverride* o,
                               const std::vector<TrackPathNode>& path, bool isRootShape, bool isBoundary) {
    using Engine::Mathf;
    if (path.empty()) return;
    const float d0 = path.front().distance;
    const float d1 = path.back().distance;
    // These flags do more than choose the value: an overridden fade or skew is measured from the
    // ends of this cut, and one from a track shape from the ends of the track.
    const bool startSkewSet = o && TrackOverride::IsValid(o->startSkew);
    const bool endSkewSet = o && TrackOverride::IsValid(o->endSkew);
    const bool startFadeSet = o && TrackOverride::IsValid(o->startFade);
    const bool endFadeSet = o && TrackOverride::IsValid(o->endFade);
    const Vector2 startSkew = startSkewSet ? o->startSkew : shape.startSkew;
    const Vector2 endSkew = endSkewSet ? o->endSkew : shape.endSkew;
    const Vector2 startFade = startFadeSet ? o->startFade : shape.startFade;
    const Vector2 endFade = endFadeSet ? o->endFade : shape.endFade;
    const std::shared_ptr<Engine::Material> material = TrackShapeOverride::GetMaterial(shape, o);
    const std::vector<Vector2> profile = shape.GetVertices(isBoundary);
    const std::vector<Vector2> profileNormals = shape.GetNormals(isBoundary);
    const std::vector<float> us = shape.GetUCoords(isBoundary);
    const std::vector<int> lines = shape.GetLines(isBoundary);
    const std::vector<int> section = shape.GetSectionLines(isBoundary);
    const float uSpan = shape.GetUSpan();
    const int n = static_cast<int>(profile.size());
    const int m = static_cast<int>(path.size());
    if (n == 0) return;
    const bool sectionFlags = TrackShapeOverride::GetSectionStart(shape, o) || TrackShapeOverride::GetSectionEnd(shape, o);
    const bool caps = sectionFlags && !section.empty();
    const bool capStart = caps && TrackShapeOverride::GetSectionStart(shape, o);
    const bool capEnd = caps && TrackShapeOverride::GetSectionEnd(shape, o);
    const int capCount = (capStart ? 1 : 0) + (capEnd ? 1 : 0);
    // Normals and texture coordinates are used only if the profile has one for each vertex; the
    // coordinates also need a material. Missing normals are calculated from the triangles at the
    // end.
    const bool hasNormals = static_cast<int>(profileNormals.size()) >= n;
    const bool hasUv = material && static_cast<int>(us.size()) >= n;
    const float perSpan = uSpan > 0.0f ? 1.0f / uSpan : 0.0f;
    // The whole texture repeats before this cut, taken off again in the OriginDistance case. With
    // a span of 10, scale 1 and no offset, a cut starting at 105 has V = 10.5 and begins at 0.5,
    // so V stays small and a repeating texture still meets the cut before it.
    const float vStart = std::floor(shape.uvOffset.y + shape.uvScale.y * d0 * perSpan);
    const float trackLength = length;

    // Each cap needs a row of its own: five samples of four vertices with both caps take (5 + 2) *
    // 4 = 28 vertices.
    const size_t total = static_cast<size_t>((m + capCount) * n);
    std::vector<Vector3> positions(total);
    std::vector<Vector3> normals(hasNormals ? total : 0);
    std::vector<Vector2> uv0(hasUv ? total : 0);
    std::vector<Vector2> uv2(hasUv ? total : 0);
    std::vector<float> actual(static_cast<size_t>(n), 0.0f);
    double displaced = 0.0;

    const bool scaleCurveSet = o && o->scaleCurve && TrackOverride::IsValid(&*o->scaleCurve);
    const bool offsetCurveSet = o && o->offsetCurve && TrackOverride::IsValid(&*o->offsetCurve);
    const bool rotationCurveSet = o && TrackOverride::IsValid(o->rotationCurve);
    const Vector2 baseScale = TrackShapeOverride::GetScale(shape, o);
    const Vector2 baseOffset = TrackShapeOverride::GetOffset(shape, o);
    const float baseRotation = TrackShapeOverride::GetRotation(shape, o);
    const CurveVector2 scaleCurve = TrackShapeOverride::GetScaleCurve(shape, o);
    const CurveVector2 offsetCurve = TrackShapeOverride::GetOffsetCurve(shape, o);
    const Engine::AnimationCurve rotationCurve = TrackShapeOverride::GetRotationCurve(shape, o);
    const Quaternion ownRoll = Quaternion::AngleAxis(shape.rotation, Vector3::forward());

    for (int j = 0; j < m; ++j) {
        const TrackPathNode& node = path[static_cast<size_t>(j)];
        const OrientedPoint& p = node.point;
        const float s = node.distance;
        // Curves of a track shape run over the whole track, so at 50 on a track of 200 they are
        // read at 0.25. Curves of a node shape or an override run over the segment and are read at
        // the sample's t.
        const float along = trackLength > 0.0f ? s / trackLength : 0.0f;
        const float tScale = !isRootShape || scaleCurveSet ? node.t : along;
        const float tOffset = !isRootShape || offsetCurveSet ? node.t : along;
        const float tRoll = !isRootShape || rotationCurveSet ? node.t : along;
        const Vector2 cs = Vector2::Scale(baseScale, scaleCurve.Evaluate(tScale));
        const Vector2 co = baseOffset + offsetCurve.Evaluate(tOffset);
        const float roll = baseRotation + rotationCurve.Evaluate(tRoll);
        const Quaternion rollRotation = Quaternion::AngleAxis(roll, Vector3::forward());

        float bend = 0.0f;
        if (j > 0) {
            const OrientedPoint& prev = path[static_cast<size_t>(j - 1)].point;
            // The bend is the turn between two samples in degrees per unit of length: 10 degrees
            // over 5 units give 2. The absolute value is taken because a quaternion and its
            // negative are the same rotation, and the cap at 1 keeps rounding from pushing acos
            // out of its range.
            const float dot = std::min(std::fabs(Quaternion::Dot(prev.rotation, p.rotation)), 1.0f);
            const float step = (p.position - prev.position).magnitude();
            if (dot <= 0.999999f && step > 0.0f) bend = 2.0f * std::acos(dot) * 57.29578f / step;
        }

        // On a track of 200, a cut from 50 to 100 sampled at 60 counts 60 from the start and 140
        // to the end, so a track shape fades at the track's ends and not at each cut. With
        // overridden fades the same sample counts 10 and 40.
        const float fromStart = isRootShape && !startFadeSet ? s : s - d0;
        const float toEnd = (isRootShape && !endFadeSet ? trackLength : d1) - s;
        const float skewFromStart = isRootShape && !startSkewSet ? s : s - d0;
        const float skewToEnd = (isRootShape && !endSkewSet ? trackLength : d1) - s;

        for (int k = 0; k < n; ++k) {
            const size_t index = static_cast<size_t>(j * n + k);
            float x = profile[static_cast<size_t>(k)].x;
            float y = profile[static_cast<size_t>(k)].y;

            Vector2 e{0, 0};
            // Only the two outermost profile points of a terrain shaper are moved: outwards by the
            // offset, then by noise. The noise is read at the row number, so building the same cut
            // again gives the same ragged edge.
            if (shape.terrainShaper && (k == 0 || k == n - 1)) {
                const bool left = k == 0;
                const float sign = left ? -1.0f : 1.0f;
                const Vector2 edgeOffset = left ? shape.leftEdgeOffset : shape.rightEdgeOffset;
                const Vector2 edgeNoise = left ? shape.leftEdgeNoise : shape.rightEdgeNoise;
                const float row = static_cast<float>(j);
                e.x = sign * cs.x * edgeOffset.x;
                if (cs.x * edgeNoise.x > 0.0f) e.x += sign * cs.x * edgeNoise.x * Mathf::PerlinNoise(0.5f, row);
                e.y = cs.y * edgeOffset.y;
                if (cs.y * edgeNoise.y > 0.0f) e.y += cs.y * edgeNoise.y * Mathf::PerlinNoise(row, 0.5f);
            }

            // Each fade shrinks its coordinate linearly towards 0 at the end: 4 units into a start
            // fade of 10, x is multiplied by 0.4. Where start and end fades overlap, both factors
            // apply.
            if (startFade.x > 0.0f && fromStart < startFade.x) x *= fromStart / startFade.x;
            if (endFade.x > 0.0f && toEnd < endFade.x) x *= toEnd / endFade.x;
            if (startFade.y > 0.0f && fromStart < startFade.y) y *= fromStart / startFade.y;
            if (endFade.y > 0.0f && toEnd < endFade.y) y *= toEnd / endFade.y;

            // The point is scaled first and then rolled; the offset is added afterwards, so the
            // roll does not turn it.
            const Vector3 rolled = rollRotation * Vector3{cs.x * x, cs.y * y, 0.0f};
            const float X = e.x + co.x + rolled.x;
            const float Y = e.y + co.y + rolled.y;

            const bool pathOrigin = shape.skewType == TrackShape::SkewType::PathOrigin;
            // PathOrigin measures the skew from the path itself, offset and roll included;
            // otherwise the scaled profile coordinate alone counts, and a shape set off to the
            // side slants about its own middle.
            const float h = (pathOrigin ? X : cs.x * x) * p.scale.x;
            const float v = (pathOrigin ? Y : cs.y * y) * p.scale.y;
            const float zx = SkewOffset(h, startSkew.x, endSkew.x, skewFromStart, skewToEnd);
            const float zy = SkewOffset(v, startSkew.y, endSkew.y, skewFromStart, skewToEnd);
            const float Z = -(zx + zy);

            Vector3 position = p.position + p.rotation * Vector3{X * p.scale.x, Y * p.scale.y, Z * p.scale.z};
            // A BaseHeight edge is pinned to one world height after all other placing, so neither
            // the track's slope nor the edge noise changes it.
            if (shape.terrainShaper) {
                if (k == 0 && shape.leftEdgeType == TrackShape::ShaperEdgeType::BaseHeight)
                    position.y = terrainBaseHeight;
                if (k == n - 1 && shape.rightEdgeType == TrackShape::ShaperEdgeType::BaseHeight)
                    position.y = terrainBaseHeight;
            }
            positions[index] = position;

            if (hasNormals) {
                Vector2 mm = profileNormals[static_cast<size_t>(k)];
                if (shape.flip) mm = mm * -1.0f;
                const Vector3 own = ownRoll * Vector3{mm.x, mm.y, 0.0f};
                // A normal is scaled by the other axis's factor, which keeps it at right angles to
                // the stretched surface: with scale (2, 1), the direction (1, 1) becomes (1, 2).
                // If that leaves nothing, the unscaled normal is used.
                Vector2 scaled{cs.y * own.x, cs.x * own.y};
                if (scaled.x == 0.0f && scaled.y == 0.0f) scaled = {own.x, own.y};
                const float size = scaled.magnitude();
                const Vector2 unit = size > 0.00001f ? scaled / size : Vector2{0, 0};
                normals[index] = p.rotation * Vector3{unit.x, unit.y, 0.0f};
            }

            // Measured against the same profile vertex one row back, and 0 in the first row.
            const float displacement = j > 0 ? (position - positions[index - static_cast<size_t>(n)]).magnitude() : 0.0f;
            displaced += displacement;

            if (hasUv) {
                const float u = us[static_cast<size_t>(k)];
                float vv = 0.0f;
                switch (shape.vSpanType) {
                case TrackShape::VSpanType::OriginDistance:
                    vv = shape.uvOffset.y + shape.uvScale.y * s * perSpan - vStart;
                    break;
                // Adds up the distance each profile vertex really travels, so the outer side of a
                // bend gets more texture than the inner side. The sums start from 0 in each cut.
                case TrackShape::VSpanType::ActualDistance:
                    actual[static_cast<size_t>(k)] += displacement * perSpan;
                    vv = shape.uvOffset.y + shape.uvScale.y * actual[static_cast<size_t>(k)];
                    break;
                // Runs from 0 to 1 over this cut, before scale and offset, whatever its length.
                case TrackShape::VSpanType::Percentage:
                    vv = shape.uvOffset.y + shape.uvScale.y * (d1 > d0 ? (s - d0) / (d1 - d0) : 0.0f);
                    break;
                // Rounds the number of repeats to a whole one, so the pattern meets itself where a
                // closed track joins: length 104 with span 10 gives 10 repeats, and a sample at 52
                // gets V = 5 at scale 1.
                case TrackShape::VSpanType::AutoScale:
                    vv = trackLength > 0.0f ? shape.uvOffset.y + shape.uvScale.y * s *
                                                                     Mathf::RoundHalfToEven(trackLength * perSpan) /
                                                                     trackLength
                                            : shape.uvOffset.y;
                    break;
                }
                const Vector2 uv{shape.uvOffset.x + shape.uvScale.x * u, vv};
                uv0[index] = shape.uvFlip ? Vector2{uv.y, uv.x} : uv;
                uv2[index] = {s, bend};
            }
        }
    }
    // No vertex moved from row to row, so there is no surface to build. The negated test catches a
    // NaN sum as well.
    if (!(displaced > 0.0)) return;

    std::vector<int> triangles;
    triangles.reserve(static_cast<size_t>((m - 1) * static_cast<int>(lines.size() / 2) * 6));
    for (int i = 0; i + 1 < m; ++i) {
        for (size_t l = 0; l + 1 < lines.size(); l += 2) {
            int a = lines[l], b = lines[l + 1];
            // A line naming a vertex the profile does not have is skipped, since its index would
            // run into another row or past the end.
            if (a < 0 || b < 0 || a >= n || b >= n) continue;
            if (shape.flip) std::swap(a, b);
            const int A0 = i * n + a, B0 = i * n + b, A1 = (i + 1) * n + a, B1 = (i + 1) * n + b;
            int first[3] = {A0, A1, B0};
            int second[3] = {B0, A1, B1};
            if (hasNormals) {
                // The average of the four corner normals tells which way the surface should face;
                // a triangle wound against it has folded over. Both sides of the test are still in
                // world space here.
                const Vector3 mean = (normals[A0] + normals[A1] + normals[B0] + normals[B1]) * 0.25f;
                auto faces = [&](const int* tri) {
                    const Vector3 pp = positions[tri[0]], q = positions[tri[1]], r = positions[tri[2]];
                    return Vector3::Dot(Vector3::Cross(q - pp, r - q), mean) >= 0.0f;
                };
                // Surfaces folding back at a tight bend are dropped as degenerate triangles.
                if (!faces(first)) first[0] = A0, first[1] = A1, first[2] = A0;
                if (!faces(second)) second[0] = B0, second[1] = B1, second[2] = B1;
            }
            triangles.insert(triangles.end(), first, first + 3);
            triangles.insert(triangles.end(), second, second + 3);
        }
    }

    std::vector<int> capTriangles;
    if (caps) {
        const Engine::Rect rect = shape.GetRectBounds();
        // Rounds down to whole triangles: eight entries count as six.
        const int sectionCount = static_cast<int>(section.size() / 3) * 3;
        const int totalCap = sectionCount * capCount;
        capTriangles.assign(static_cast<size_t>(totalCap), 0);
        // Uses the shape's own section coordinates where it lists one for the vertex, otherwise
        // the vertex's place within the shape's bounds, from 0 to 1. A side without extent gives 0
        // instead of a division by zero.
        auto capUv = [&](int k) {
            if (!shape.sectionUv.empty() && k < static_cast<int>(shape.sectionUv.size()))
                return shape.sectionUv[static_cast<size_t>(k)];
            const Vector2 v = profile[static_cast<size_t>(k)];
            return Vector2{rect.width > 0.0f ? (v.x - rect.x) / rect.width : 0.0f,
                           rect.height > 0.0f ? (v.y - rect.y) / rect.height : 0.0f};
        };
        auto sectionIndex = [&](int l) {
            int entry = l;
            // Swaps the second and third corner of each triangle, reading 0, 2, 1 for 0, 1, 2, so
            // the caps of a flipped shape turn round with its sides.
            if (shape.flip && l % 3 != 0) entry = l % 3 == 1 ? l + 1 : l - 1;
            return std::clamp(section[static_cast<size_t>(entry)], 0, n - 1);
        };
        int base = m * n;
        if (capStart) {
            const Vector3 normal = path.front().point.rotation * Vector3{0, 0, -1};
            for (int k = 0; k < n; ++k) {
                // The cap repeats the positions of the first row as separate vertices, because its
                // normals and texture coordinates differ from those of the sides and shared
                // vertices would blend the edge.
                positions[static_cast<size_t>(base + k)] = positions[static_cast<size_t>(k)];
                if (hasNormals) normals[static_cast<size_t>(base + k)] = normal;
                if (hasUv) {
                    uv0[static_cast<size_t>(base + k)] = capUv(k);
                    uv2[static_cast<size_t>(base + k)] = uv2[static_cast<size_t>(k)];
                }
            }
            for (int l = 0; l < sectionCount; ++l)
                capTriangles[static_cast<size_t>(l)] = base + sectionIndex(l);
            base += n;
        }
        if (capEnd) {
            const int lastRow = (m - 1) * n;
            const Vector3 normal = path.back().point.rotation * Vector3{0, 0, 1};
            for (int k = 0; k < n; ++k) {
                positions[static_cast<size_t>(base + k)] = positions[static_cast<size_t>(lastRow + k)];
                if (hasNormals) normals[static_cast<size_t>(base + k)] = normal;
                if (hasUv) {
                    // The coordinates are taken in reverse vertex order, since this cap is looked
                    // at from the opposite direction to the start cap.
                    uv0[static_cast<size_t>(base + k)] = capUv(n - 1 - k);
                    uv2[static_cast<size_t>(base + k)] = uv2[static_cast<size_t>(lastRow + k)];
                }
            }
            // Filling from the back reverses the winding, so the end cap faces forward along the
            // track. With three indexes per cap and both caps present, the start fills slots 0 to
            // 2 and the end fills 5, 4, 3.
            for (int l = 0; l < sectionCount; ++l)
                capTriangles[static_cast<size_t>(totalCap - 1 - l)] = base + sectionIndex(l);
        }
    }

    // The track's own space, so that a moved, turned or scaled track root carries its meshes along.
    const Engine::Matrix4x4 toLocal = transform()->worldToLocalMatrix();
    for (Vector3& position : positions)
        position = toLocal.MultiplyPoint3x4(position);
    // Scale on the track root changes the length of a direction, so the normals are brought back
    // to unit length.
    for (Vector3& normal : normals)
        normal = TrackMath::Normalise(toLocal.MultiplyVector(normal));

    mesh.Clear();
    mesh.SetVertices(positions);
    // Matches the materials set in UpdateMesh, and comes before the triangles so that sub-mesh 1
    // exists when the caps are assigned to it.
    mesh.SetSubMeshCount(caps ? 2 : 1);
    mesh.SetTriangles(triangles, 0);
    if (caps) mesh.SetTriangles(capTriangles, 1);
    // Calculating normals needs the vertices and triangles, so this follows both.
    if (hasNormals)
        mesh.SetNormals(normals);
    else
        mesh.RecalculateNormals();
    if (hasUv) {
        if (uvGeneration.uv1) mesh.SetUVs(0, uv0);
        // Channels count from 0, so uv3 is channel 2; it carries the distance along the track and
        // the bend of each row.
        if (uvGeneration.uv3) mesh.SetUVs(2, uv2);
    }
    mesh.RecalculateBounds();
}

} // namespace Game
