/*
 * Answers questions about a track from the nodes under its "Spline" child: its segments, its
 * sampled path, the point at a distance and its bounds. On waking it has UpdateMeshes measure the
 * chain, which stores a distance in the nodes and the total in length, and then places the
 * objects. GetPointAtDistance reads those stored values, so it needs that measurement first, while
 * GetPath samples the nodes afresh. Node lists are collected from the hierarchy on each call and
 * not kept.
 */
#include "game/track/SplineTrack.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/RenderResourceTraits.h"
#include "game/track/TrackNode.h"
#include "game/track/TrackPath.h"

#include <cmath>

namespace Game {

using Engine::Transform;
using Engine::Vector3;

void SplineTrack::Awake() {
    if (testObject) testObject->gameObject()->SetActive(false);
    // Tracks are stored as nodes and shapes: their meshes, colliders and objects are made here.
    if (Nodes().size() < 2) return;
    // Forced, so segments are measured and built whatever their dirty flags say; the false leaves
    // terrain shaper shapes without meshes in this pass.
    UpdateMeshes(true, false);
    if (HasAnyObjects()) UpdateObjects();
}

bool SplineTrack::HasAnyObjects() {
    if (!trackObjects.empty()) return true;
    for (TrackNode* node : Nodes())
        if (!node->trackObjects.empty()) return true;
    return false;
}

// Looks in the cache, then among the direct children by name, and creates the child last. A new
// container gets an identity local transform, so its contents share the track's own space.
Transform* SplineTrack::Container(Engine::Ref<Transform>& cache, const char* name) {
    if (cache) return cache.get();
    Transform* found = nullptr;
    for (int i = 0; i < transform()->childCount() && !found; ++i) {
        Transform* child = transform()->GetChild(i);
        if (child->gameObject()->name() == name) found = child;
    }
    if (!found) {
        Engine::GameObject* go = Engine::GameObject::Create(name, gameObject()->scene());
        found = go->transform();
        found->SetParent(transform(), false);
        found->SetLocalPosition(Vector3::zero());
        found->SetLocalRotation(Engine::Quaternion::identity());
        found->SetLocalScale(Vector3::one());
    }
    cache = found;
    return found;
}

Transform* SplineTrack::Spline() { return Container(_spline, "Spline"); }
Transform* SplineTrack::Meshes() { return Container(_meshes, "Meshes"); }
Transform* SplineTrack::Objects() { return Container(_objects, "Objects"); }

std::vector<TrackNode*> SplineTrack::Nodes() {
    std::vector<TrackNode*> nodes;
    Spline()->GetComponentsInChildren(nodes, true);
    return nodes;
}

// Two nodes cannot form a loop, so closePath takes effect from three nodes on.
bool SplineTrack::PathClosed() { return closePath && Nodes().size() > 2; }

// Four nodes give three segments on an open track and four on a closed one, where the last segment
// leads back to the first node.
int SplineTrack::SegmentCount() {
    const int count = static_cast<int>(Nodes().size());
    if (count < 2) return 0;
    return PathClosed() ? count : count - 1;
}

// Samples the segments one after another, passing the distance reached on to the next.
// Neighbouring segments both sample the node they share: with the edges included it appears twice,
// without them not at all, though the track's own first and last samples stay. Two segments of
// three samples give six points with edges and four without.
std::vector<TrackPathNode> SplineTrack::GetPath(float split, std::optional<Engine::Vector2> angles,
                                                bool includeSegmentEdges) {
    std::vector<TrackPathNode> result;
    const std::vector<TrackNode*> nodes = Nodes();
    const int segments = SegmentCount();
    if (nodes.size() < 2 || segments == 0) return result;
    float running = 0.0f;
    for (int k = 0; k < segments; ++k) {
        TrackNode* start = nodes[static_cast<size_t>(k)];
        TrackNode* end = nodes[static_cast<size_t>((k + 1) % static_cast<int>(nodes.size()))];
        std::vector<TrackPathNode> part =
            TrackPath::CreatePath(start, end)->GetPath(samplesFactor, split, angles, running, nullptr);
        const int count = static_cast<int>(part.size());
        for (int i = 0; i < count; ++i) {
            const bool first = i == 0, last = i == count - 1;
            bool keep = includeSegmentEdges || (!first && !last);
            if (first && k == 0) keep = true;
            if (last && k == segments - 1) keep = true;
            if (keep) result.push_back(part[static_cast<size_t>(i)]);
        }
        if (!part.empty()) running = part.back().distance;
    }
    return result;
}

std::optional<OrientedPoint> SplineTrack::GetPointAtDistance(float distance) {
    const std::vector<TrackNode*> nodes = Nodes();
    // Written as a negated comparison so that a NaN length is turned away along with zero and
    // negative ones.
    if (!(length > 0.0f) || nodes.size() < 2 || !std::isfinite(distance)) return std::nullopt;
    float d;
    // The inner remainder keeps the sign of the distance, so the length is added before the second
    // one: on a track of 100, -30 becomes 70 and 250 becomes 50.
    if (PathClosed())
        d = std::fmod(length + std::fmod(distance, length), length);
    else
        d = distance < 0.0f ? 0.0f : std::min(distance, length);
    const int segments = SegmentCount();
    for (int k = 0; k < segments; ++k) {
        TrackNode* start = nodes[static_cast<size_t>(k)];
        TrackNode* end = nodes[static_cast<size_t>((k + 1) % static_cast<int>(nodes.size()))];
        // On a closed track the first node stores the full length, as the end of the closing
        // segment, so the first segment's start has to be given as 0.
        const float from = k == 0 ? 0.0f : start->distance;
        const float to = end->distance;
        // The first segment whose end reaches d is taken. With ends at 40 and 100, a distance of
        // 55 falls in the second, at t = 15 / 60 = 0.25.
        if (d > to) continue;
        // A segment without length maps every distance to its start.
        const float t = to > from ? (d - from) / (to - from) : 0.0f;
        return TrackPath::CreatePath(start, end)->GetOrientedPoint(t);
    }
    return std::nullopt;
}

// UpdateMeshes rebuilds a segment when the node at either end is dirty, so this makes its next
// unforced run rebuild the whole track.
void SplineTrack::SetNodesDirty() {
    for (TrackNode* node : Nodes())
        node->SetDirty(true);
}

Engine::Bounds SplineTrack::GetNodeBounds() {
    const std::vector<TrackNode*> nodes = Nodes();
    if (nodes.empty()) return Engine::Bounds(transform()->position(), Vector3::zero());
    // Starts from the first node's position, since an empty box at the world origin would stretch
    // the result to include the origin.
    Engine::Bounds bounds(nodes.front()->transform()->position(), Vector3::zero());
    for (size_t i = 1; i < nodes.size(); ++i)
        bounds.Encapsulate(nodes[i]->transform()->position());
    return bounds;
}

Engine::Bounds SplineTrack::GetMeshBounds() { return GetMeshBounds(-1); }

Engine::Bounds SplineTrack::GetMeshBounds(int layerMask) {
    std::vector<Engine::Renderer*> renderers;
    Meshes()->GetComponentsInChildren(renderers, false);
    std::optional<Engine::Bounds> bounds;
    for (Engine::Renderer* renderer : renderers) {
        if (!renderer->enabled()) continue;
        const int layer = renderer->gameObject()->layer();
        // Setting the layer's bit leaves the mask unchanged only if the bit was already there:
        // mask 6 accepts layer 2 (6 | 4 = 6) and skips layer 3 (6 | 8 = 14). A mask of -1 accepts
        // every layer.
        if (layerMask != -1 && layerMask != (layerMask | (1 << (layer & 31)))) continue;
        if (!bounds)
            bounds = renderer->bounds();
        else
            bounds->Encapsulate(renderer->bounds());
    }
    return bounds ? *bounds : Engine::Bounds(transform()->position(), Vector3::zero());
}

void SplineTrack::MoveTestObject(const OrientedPoint* point, std::optional<Engine::Vector2> offset) {
    if (!point || !testObject) return;
    // The offset is sideways and upwards in the point's own frame, so the test object keeps its
    // place beside the track through bends.
    const Vector3 position = offset ? point->LocalToWorld({offset->x, offset->y, 0}) : point->position;
    testObject->SetPositionAndRotation(position, point->rotation);
}

void SplineTrack::MoveTestObject(const Vector3& position, const Engine::Quaternion& rotation) {
    if (testObject) testObject->SetPositionAndRotation(position, rotation);
}

using UvGeneration = SplineTrack::UvGeneration;
ENGINE_REFLECT(UvGeneration, "Game.SplineTrack+UvGeneration", FIELD(uv1), FIELD(uv2), FIELD(uv3));
ENGINE_REFLECT_BASES(SplineTrack, "Game.SplineTrack", BASES(Engine::Component), FIELD(gizmo), FIELD(samplesFactor),
                     FIELD(splitSize), FIELD(splitAngles), FIELD(terrainBaseHeight), FIELD(terrainOffset),
                     FIELD(terrainCollider), FIELD(closePath), FIELD(uvGeneration), FIELD(trackShapes),
                     FIELD(trackObjects), FIELD(length), FIELD(testObject));

} // namespace Game
