/*
 * Works out a node's Bezier handles and tangents and finds its neighbours on the owning track.
 * Local handles come from the authored fields or, when those are too short, from the distance to
 * the nearest neighbour; the world versions are derived from them and cached. The cache does not
 * notice changes by itself, so SetDirty(true) must follow a change to the pose, the handles or a
 * neighbour's position.
 */
#include "game/track/TrackNode.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/RenderResourceTraits.h"
#include "game/track/SplineTrack.h"

#include <algorithm>
#include <limits>

namespace Game {

using Engine::Vector3;

SplineTrack* TrackNode::Track() {
    // A failed lookup is not remembered: the search runs again on each call until a track is
    // found.
    if (!_track) _track = gameObject()->GetComponentInParent<SplineTrack>(true);
    return _track.get();
}

// Marking dirty drops the cached handles and tangents; marking clean keeps them and resets the
// transform's changed flag.
void TrackNode::SetDirty(bool value) {
    if (value)
        ClearCache();
    else
        transform()->SetHasChanged(false);
    _dirty = value;
}

void TrackNode::ClearCache() {
    _startControlPoint.reset();
    _endControlPoint.reset();
    _startTangent.reset();
    _endTangent.reset();
}

Vector3 TrackNode::LocalStartControlPoint() {
    // A handle shorter than one unit counts as unset, so (0, 0, 0.5) is replaced by the default.
    return startControlPoint.magnitude() >= 1.0f ? startControlPoint : DefaultControlPoint();
}

Vector3 TrackNode::LocalEndControlPoint() {
    if (controlMode != ControlMode::Mirrored && endControlPoint.magnitude() >= 1.0f) return endControlPoint;
    // Mirrored nodes, and others with a too short end handle, use the opposite of the start
    // handle: (0, 0, 4) gives (0, 0, -4).
    return -LocalStartControlPoint();
}

Vector3 TrackNode::DefaultControlPoint() {
    SplineTrack* track = Track();
    // Measures in the spline's frame, so nodes under different parents can be compared.
    auto local = [track](TrackNode* node) {
        const Vector3 world = node->transform()->position();
        return track ? track->Spline()->InverseTransformPoint(world) : node->transform()->localPosition();
    };
    TrackNode* prev = GetPrevNode();
    TrackNode* next = GetNextNode();
    // An end node has one neighbour, so one of the two distances below comes out zero. With only a
    // previous node, a and b are both that node and c is this one; with only a next node, a and b
    // are both this one.
    const Vector3 a = local(prev && !next ? prev : this);
    const Vector3 b = local(prev ? prev : this);
    const Vector3 c = local(next ? next : this);
    float r = (a - b).magnitude();
    float q = (c - a).magnitude();
    // Zero means no neighbour on that side, or one at the same spot; infinity keeps it from
    // winning the minimum. Neighbours 8 and 20 units away give a handle of 4, while a single
    // neighbour 20 away gives 10.
    if (!(r > 0.0f)) r = std::numeric_limits<float>::infinity();
    if (!(q > 0.0f)) q = std::numeric_limits<float>::infinity();
    const float h = std::min(r, q) * 0.5f;
    // A lone node has no neighbour to measure against: no handle.
    return {0, 0, std::isfinite(h) ? h : 0.0f};
}

Vector3 TrackNode::StartControlPoint() {
    if (!_startControlPoint) _startControlPoint = TransformControlPoint(LocalStartControlPoint());
    return *_startControlPoint;
}

Vector3 TrackNode::EndControlPoint() {
    if (!_endControlPoint) _endControlPoint = TransformControlPoint(LocalEndControlPoint());
    return *_endControlPoint;
}

Vector3 TrackNode::StartTangent() {
    if (!_startTangent) _startTangent = transform()->rotation() * LocalStartControlPoint();
    return *_startTangent;
}

Vector3 TrackNode::EndTangent() {
    // The end handle points backwards, so it is negated to make both tangents point along the
    // direction of travel. On an unrotated node an end handle of (0, 0, -4) gives (0, 0, 4).
    if (!_endTangent) _endTangent = -(transform()->rotation() * LocalEndControlPoint());
    return *_endTangent;
}

Vector3 TrackNode::TransformControlPoint(const Vector3& pos) const {
    // Uses position and rotation but no scale, so a scaled object does not stretch its handles.
    // InverseTransformControlPoint undoes the two steps in reverse order.
    return transform()->position() + transform()->rotation() * pos;
}

Vector3 TrackNode::InverseTransformControlPoint(const Vector3& pos) const {
    return Engine::Quaternion::Inverse(transform()->rotation()) * (pos - transform()->position());
}

int TrackNode::IndexIn(const std::vector<TrackNode*>& nodes) const {
    const auto it = std::find(nodes.begin(), nodes.end(), this);
    return it == nodes.end() ? -1 : static_cast<int>(it - nodes.begin());
}

TrackNode* TrackNode::GetNextNode() {
    SplineTrack* track = Track();
    if (!track) return nullptr;
    const std::vector<TrackNode*> nodes = track->Nodes();
    const int index = IndexIn(nodes);
    const int count = static_cast<int>(nodes.size());
    // A node missing from the track's list has no neighbours, even on a closed track.
    if (index < 0) return nullptr;
    if (index < count - 1) return nodes[static_cast<size_t>(index + 1)];
    // On a closed track the last node leads to the first. A track of one node returns that node
    // itself, and its zero distance then yields no default handle.
    return track->PathClosed() ? nodes.front() : nullptr;
}

TrackNode* TrackNode::GetPrevNode() {
    SplineTrack* track = Track();
    if (!track) return nullptr;
    const std::vector<TrackNode*> nodes = track->Nodes();
    const int index = IndexIn(nodes);
    if (index < 0) return nullptr;
    if (index >= 1) return nodes[static_cast<size_t>(index - 1)];
    return track->PathClosed() ? nodes.back() : nullptr;
}

ENGINE_REFLECT_ENUM(TrackPathType, "Game.TrackPathType", VALUE(Bezier), VALUE(WorldYCircular), VALUE(LocalXCircular),
                    VALUE(LocalYCircular));
ENGINE_REFLECT_ENUM(TrackNode::ControlMode, "Game.TrackNode+ControlMode", VALUE(Mirrored), VALUE(Aligned),
                    VALUE(Free));
// The owning track, the dirty flag and the cached vectors are not listed, since they are worked
// out again at run time.
ENGINE_REFLECT_BASES(TrackNode, "Game.TrackNode", BASES(Engine::Component), FIELD(isBridge), FIELD(ignoreShapers),
                     FIELD(ignoreRootShapes), FIELD(ignoreRootObjects), FIELD(splitSize), FIELD(splitAngles),
                     FIELD(pathType), FIELD(controlMode), FIELD(startControlPoint), FIELD(endControlPoint),
                     FIELD(rootShapeOverrides), FIELD(rootObjectOverrides), FIELD(trackShapes), FIELD(trackObjects),
                     FIELD(length), FIELD(distance));

} // namespace Game
