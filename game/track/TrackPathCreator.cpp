/*
 * Turns a few layout numbers into the position and rotation of the following node, then hands over
 * to that node's own creator. UpdateNode sets the path type and handles, computes the end pose for
 * the chosen type and finishes with UpdateNext, which repeats the process one node further on. The
 * chain stops at a node without a creator. NextNode may add a node to the track, so even an update
 * of the last node has something to place.
 */
#include "game/track/TrackPathCreator.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "game/track/SplineTrack.h"
#include "game/track/TrackMath.h"
#include "game/track/TrackNode.h"

#include <cmath>

namespace Game {

using Engine::Quaternion;
using Engine::Vector3;
using namespace TrackMath;

namespace {

Vector3 Flat(const Vector3& v, const Vector3& a) {
    // A near-zero axis gives no direction to remove, so the vector is returned whole.
    if (a.sqrMagnitude() < Engine::Mathf::Epsilon) return v;
    return v - Along(v, a);
}

} // namespace

TrackNode* TrackPathCreator::Node() {
    if (!_node) _node = gameObject()->GetComponent<TrackNode>();
    return _node.get();
}

TrackNode* TrackPathCreator::NextNode() {
    TrackNode* node = Node();
    SplineTrack* track = gameObject()->GetComponentInParent<SplineTrack>(true);
    if (!node || !track) return nullptr;
    const std::vector<TrackNode*> nodes = track->Nodes();
    // The sibling index doubles as an index into the track's nodes, which relies on both having
    // the same order. Of three nodes, index 1 returns the third, and index 2 appends a new one.
    const int index = transform()->GetSiblingIndex();
    if (index + 1 < static_cast<int>(nodes.size())) return nodes[static_cast<size_t>(index + 1)];
    Engine::GameObject* go = Engine::GameObject::Create("Node", gameObject()->scene());
    go->transform()->SetParent(transform()->parent(), true);
    go->transform()->SetAsLastSibling();
    return go->AddComponent<TrackNode>();
}

void TrackPathCreator::UpdateNode() {
    TrackNode* node = Node();
    if (!node) return;
    TrackNode* next = NextNode();
    if (!next) return;
    Engine::Transform* t = node->transform();
    const Vector3 p0 = t->position();
    const int kind = static_cast<int>(type);
    // The first four kinds are cast directly and need the same numbering in both enums. The last
    // three share the circular layouts below but are drawn as Bezier curves.
    node->pathType = kind < 4 ? static_cast<TrackPathType>(kind) : TrackPathType::Bezier;
    node->controlMode = TrackNode::ControlMode::Aligned;
    node->SetDirty(true);
    node->startControlPoint = {0, 0, startTangent};
    next->controlMode = TrackNode::ControlMode::Aligned;
    next->SetDirty(true);
    next->endControlPoint = {0, 0, -endTangent};

    const float deg = Engine::Mathf::Deg2Rad;
    const Vector3 T = node->StartTangent();
    // The radius takes the angle's sign so that the chord always leads forward: radius 30 with 90
    // or -90 degrees lands 30 ahead, on opposite sides.
    const float rs = angle >= 0.0f ? radius : -radius;
    Vector3 position;
    Quaternion rotation;
    switch (type) {
    case Type::Bezier:
        position = p0 + (t->rotation() * Quaternion::Euler(angles.x, angles.y, 0)) * Vector3::forward() * straight;
        rotation = t->rotation() * Quaternion::Euler(pitch, yaw, roll);
        break;
    case Type::WorldYCircular:
    case Type::WorldYBezier:
    case Type::LocalYCircular:
    case Type::LocalYBezier: {
        const bool world = type == Type::WorldYCircular || type == Type::WorldYBezier;
        const Vector3 u = world ? Vector3::up() : t->up();
        const Vector3 d = Normalise(Flat(T, u));
        const Vector3 side = Normalise(Vector3::Cross(d, u));
        const Quaternion R = Quaternion::AngleAxis(angle, u);
        const Vector3 P = p0 + d * (std::cos(pitch * deg) * straight) + (R * side - side) * rs;
        // Lengths run along the slope, so a straight of 20 at pitch 30 covers 17.3 of ground and
        // drops 10. Pitch must stay short of 90 degrees, where the cosine reaches zero.
        const float climb = (straight + radius * std::fabs(angle) * deg / std::cos(pitch * deg)) * std::sin(pitch * deg);
        position = Flat(P, u) + Along(p0, u) - u * climb;
        // The world types set pitch and roll afresh from level, while the local types add them to
        // this node's rotation.
        rotation = world ? Quaternion::Euler(pitch, t->eulerAngles().y + angle, roll)
                         : (R * t->rotation()) * Quaternion::Euler(pitch, 0, roll);
        break;
    }
    case Type::LocalXCircular:
    case Type::LocalXBezier: {
        const Vector3 d = Normalise(T);
        const Vector3 u = t->up();
        const Vector3 a = Normalise(Vector3::Cross(u, d));
        const Quaternion R = Quaternion::AngleAxis(angle, a);
        // The turn is about the side axis: a positive angle bends away from the node's up and a
        // negative one bends towards it.
        const Vector3 P = p0 + d * (std::cos(yaw * deg) * straight) + (R * u - u) * rs;
        const float drift = (straight + radius * std::fabs(angle) * deg / std::cos(yaw * deg)) * std::sin(yaw * deg);
        position = Flat(P, a) + Along(p0, a) + a * drift;
        rotation = (R * t->rotation()) * Quaternion::Euler(0, 0, roll);
        break;
    }
    }
    // The pose must be set before UpdateNext, because the next creator starts its own layout from
    // it.
    next->transform()->SetPositionAndRotation(position, rotation);
    UpdateNext();
}

void TrackPathCreator::UpdateNext() {
    TrackNode* next = NextNode();
    if (!next) return;
    if (auto* creator = next->gameObject()->GetComponent<TrackPathCreator>())
        creator->UpdateNode();
    else
        next->SetDirty(true);
}

ENGINE_REFLECT_ENUM(TrackPathCreator::Type, "Game.TrackPathCreator+Type", VALUE(Bezier), VALUE(WorldYCircular),
                    VALUE(LocalXCircular), VALUE(LocalYCircular), VALUE(WorldYBezier), VALUE(LocalXBezier),
                    VALUE(LocalYBezier));
ENGINE_REFLECT_BASES(TrackPathCreator, "Game.TrackPathCreator", BASES(Engine::Component), FIELD(type),
                     FIELD(straight), FIELD(radius), FIELD(angle), FIELD(angles), FIELD(pitch), FIELD(yaw), FIELD(roll),
                     FIELD(startTangent), FIELD(endTangent), SERIALIZED_FIELD(_loaded));

} // namespace Game
