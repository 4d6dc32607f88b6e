// Object placement of SplineTrack: copies of templates along the track, optionally bent to its curve.
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneFile.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "game/track/SplineTrack.h"
#include "game/track/TrackNode.h"

#include <cmath>
#include <string>

namespace Game {

using Engine::Transform;
using Engine::Vector3;

// Destroys the container and its copies at once, and resets the stored reference too, because
// UpdateObjects goes straight on to ask for Objects() again.
void SplineTrack::ClearObjects() {
    Transform* objects = Objects();
    Engine::Object::DestroyImmediate(objects->gameObject());
    _objects.Reset();
}

Transform* SplineTrack::GetRootObjectGroup(int objectIndex) {
    Transform* root = GetChild(Objects(), 0, "Root");
    return GetChild(root, objectIndex, trackObjects[static_cast<size_t>(objectIndex)].name);
}

Transform* SplineTrack::GetNodeObjectGroup(TrackNode* node, int objectIndex) {
    // The "Root" group takes child 0 when the track has objects of its own, so node segments move
    // up by one: node 2 uses child 3, or child 2 when trackObjects is empty.
    const int index = node->IndexIn(Nodes()) + (trackObjects.empty() ? 0 : 1);
    Transform* segment = GetChild(Objects(), index, node->gameObject()->name());
    return GetChild(segment, objectIndex, node->trackObjects[static_cast<size_t>(objectIndex)].name);
}

// Rebuilds the copies from scratch in one walk along the path, testing at each entry the track's
// own objects and then those of the entry's node. Copies land only on path entries, and the next
// gap counts from the entry used: with entries every 2 units, spacing 5 and position.z 0, they
// appear at 0, 6 and 12.
void SplineTrack::UpdateObjects() {
    std::vector<TrackPathNode> path = GetPath(0.0f, std::nullopt, true);
    const int rootCount = static_cast<int>(trackObjects.size());
    std::vector<float> last(static_cast<size_t>(rootCount));
    // Seeding with position.z minus spacing lets the gap reach the spacing exactly at s =
    // position.z: for z 2 and spacing 5 the seed is -3, and s = 2 gives a gap of 5.
    for (int i = 0; i < rootCount; ++i)
        last[static_cast<size_t>(i)] = trackObjects[static_cast<size_t>(i)].position.z -
                                       trackObjects[static_cast<size_t>(i)].spacing;
    ClearObjects();
    UpdateMeshes(false, false);

    const std::vector<TrackNode*> nodes = Nodes();
    std::vector<float> lastN;
    std::vector<bool> warned(static_cast<size_t>(rootCount), false), warnedN;
    TrackNode* current = nullptr;
    int nodeIndex = -1;
    for (int e = 0; e < static_cast<int>(path.size()); ++e) {
        const TrackPathNode& entry = path[static_cast<size_t>(e)];
        TrackNode* node = entry.trackNode;
        const float s = entry.distance;
        // Node objects start afresh at each change of node, with gaps seeded from the distance of
        // its first entry. Root objects keep last and warned for the whole walk, so their rhythm
        // runs on across node borders.
        if (node != current) {
            current = node;
            nodeIndex = node->IndexIn(nodes);
            lastN.assign(node->trackObjects.size(), 0.0f);
            warnedN.assign(node->trackObjects.size(), false);
            for (size_t i = 0; i < node->trackObjects.size(); ++i)
                lastN[i] = s + node->trackObjects[i].position.z - node->trackObjects[i].spacing;
        }
        const int total = rootCount + static_cast<int>(node->trackObjects.size());
        for (int k = 0; k < total; ++k) {
            const bool isRoot = k < rootCount;
            const size_t i = static_cast<size_t>(isRoot ? k : k - rootCount);
            TrackObject& object = isRoot ? trackObjects[i] : node->trackObjects[i];
            Transform* group = isRoot ? GetRootObjectGroup(static_cast<int>(i)) : GetNodeObjectGroup(node, static_cast<int>(i));
            // Counts the copies already in the group; this numbers the new copy's name and finds
            // the latest one for Actual spacing.
            const int c = group->childCount();
            const TrackObjectOverride* o =
                isRoot && i < node->rootObjectOverrides.size() ? &node->rootObjectOverrides[i] : nullptr;

            // Root objects read their curves by the share of the track covered, such as 30 / 120 =
            // 0.25. Node objects, and root objects with a valid override of that curve, use the
            // entry's own t.
            const float along = length > 0.0f ? s / length : 0.0f;
            const float tScale = !isRoot || (o && o->scaleCurve && TrackOverride::IsValid(&*o->scaleCurve)) ? entry.t : along;
            const float tOffset =
                !isRoot || (o && o->offsetCurve && TrackOverride::IsValid(&*o->offsetCurve)) ? entry.t : along;
            // Runs at each entry whether or not a copy is due, and before scale, offset and
            // spacing are read, so a listener's changes to the object already count here.
            object.onUpdate.Invoke(TrackObject::UpdateEvent{this, node, &object, o, group, isRoot});

            const Vector3 scale = object.GetCurvedScale(tScale, o);
            const Engine::Vector2 offset = object.GetCurvedOffset(tOffset, o);
            const Vector3 position = entry.point.LocalToWorld({offset.x, offset.y, 0});
            const Engine::Quaternion rotation = entry.point.rotation * Engine::Quaternion::Euler(object.rotation);

            float& lastValue = isRoot ? last[i] : lastN[i];
            // Actual spacing measures the straight line to the latest copy, which in a bend is
            // shorter than the path. Without a copy it falls back to path distance, so the seed
            // still decides the first position.
            const float gap = object.spacingType == TrackObject::SpacingType::Actual && c > 0
                                  ? (position - group->GetChild(c - 1)->position()).magnitude()
                                  : s - lastValue;
            // Limits count from the track's start for root objects, but from the node's start for
            // node objects and valid overrides: at s = 130 in a node at distance 100, the
            // reference is 30.
            float startReference = s, endReference = s;
            if (nodeIndex != 0 && (!isRoot || (o && TrackOverride::IsValid(o->startDistance))))
                startReference = s - node->distance;
            if (nodeIndex != 0 && (!isRoot || (o && TrackOverride::IsValid(o->endDistance))))
                endReference = s - node->distance;
            const float endDistance = TrackObjectOverride::GetEndDistance(object, o);
            // The start limit is inclusive and the end limit exclusive; an end of 0 or less means
            // no end.
            const bool due = TrackObjectOverride::GetSpacing(object, o) <= gap &&
                             TrackObjectOverride::GetStartDistance(object, o) <= startReference &&
                             (endDistance <= 0.0f || endDistance > endReference);
            if (due) {
                const bool suppressed = isRoot && (node->ignoreRootObjects || (o && o->ignore));
                if (!suppressed && !object.template_) {
                    std::vector<bool>& flags = isRoot ? warned : warnedN;
                    // The flag keeps a missing template from being reported again at each later
                    // due entry.
                    if (!flags[i])
                        Engine::Debug::LogWarning("Track object '" + object.name + "' has no template; no copies made.");
                    flags[i] = true;
                } else if (!suppressed) {
                    Engine::GameObject* copy = Engine::Instantiate(object.template_.get(), position, rotation, group);
                    copy->SetName(object.name + std::to_string(c));
                    copy->transform()->SetLocalScale(scale);
                    const int layer = object.GetLayer(o);
                    // A negative layer leaves the copy on the layer it was instantiated with.
                    if (layer >= 0) copy->SetLayer(layer);
                    copy->SetActive(true);
                    // Bending comes after scaling because it works on world positions, which
                    // depend on the scale.
                    if (object.bend) BendObject(copy, path, e, isRoot);
                }
                // Advances even when the copy was suppressed or had no template, so path-distance
                // spacing keeps its rhythm through an ignored node.
                lastValue = s;
            }
            if (!isRoot) group->gameObject()->SetActive(node->gameObject()->activeSelf());
        }
    }
}

// Bends a placed copy by moving each vertex along the path as far as it lies ahead of or behind
// the entry at index. The vertex keeps its sideways and vertical offset, now taken in the frame of
// the path where it ends up. Root objects may bend across nodes; node objects stop at the first
// entry of another node.
void SplineTrack::BendObject(Engine::GameObject* go, const std::vector<TrackPathNode>& path, int index,
                             bool isRootObject) {
    if (index < 0 || index >= static_cast<int>(path.size())) return;
    std::vector<Engine::MeshFilter*> filters;
    go->GetComponentsInChildren(filters, false);
    const TrackPathNode& p = path[static_cast<size_t>(index)];
    const float s = p.distance;
    const Vector3 f = p.point.rotation * Vector3::forward();
    for (Engine::MeshFilter* filter : filters) {
        if (!filter->sharedMesh()) continue;
        // Works on a copy of the mesh, since the shared one may also serve the template and other
        // copies.
        auto mesh = std::make_shared<Engine::Mesh>(*filter->sharedMesh());
        Transform* holder = filter->transform();
        std::vector<Vector3> vertices = mesh->vertices();
        for (Vector3& vertex : vertices) {
            const Vector3 w = holder->TransformPoint(vertex);
            const Vector3 along = f.sqrMagnitude() > 0.0f ? Vector3::Project(w - p.point.position, f) : Vector3::zero();
            const float dot = Vector3::Dot(f, along);
            const int sigma = dot > 0.0f ? 1 : (dot < 0.0f ? -1 : 0);
            const float D = along.magnitude();
            // Vertices practically level with the entry have no distance to travel and stay where
            // they are.
            if (D < 0.01f || sigma == 0) continue;
            // L is the vertex with its forward part removed, so it can be placed in another
            // entry's frame unchanged.
            const Vector3 L = p.point.WorldToLocal(w - along);
            int i = index;
            Vector3 placed;
            for (;;) {
                const TrackPathNode& a = path[static_cast<size_t>(i)];
                i += sigma;
                if (i < 0 || i >= static_cast<int>(path.size())) {
                    // Past either end of the path, the vertex is set in the frame of the last
                    // entry reached.
                    placed = a.point.LocalToWorld(L);
                    break;
                }
                const TrackPathNode& b = path[static_cast<size_t>(i)];
                const float hb = std::fabs(b.distance - s);
                if (D <= hb || (!isRootObject && b.trackNode != p.trackNode)) {
                    const float ha = std::fabs(a.distance - s);
                    // With D = 3 and entries 2 and 4 away from s, blend is (3 - 2) / (4 - 2) =
                    // 0.5. The clamp holds a vertex at b when a node border ends the walk early,
                    // and entries at equal distance take 1 to avoid dividing by zero.
                    const float blend = hb > ha ? Engine::Mathf::Clamp01((D - ha) / (hb - ha)) : 1.0f;
                    placed = Vector3::Lerp(a.point.LocalToWorld(L), b.point.LocalToWorld(L), blend);
                    break;
                }
            }
            vertex = holder->InverseTransformPoint(placed);
        }
        mesh->SetVertices(vertices);
        mesh->RecalculateNormals();
        mesh->RecalculateBounds();
        filter->SetSharedMesh(mesh);
        if (auto* collider = holder->gameObject()->GetComponent<Engine::MeshCollider>())
            collider->SetSharedMesh(mesh);
    }
}

} // namespace Game
