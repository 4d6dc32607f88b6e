/*
 * Evaluates one track segment at a parameter t from 0 to 1 and reduces it to a list of oriented
 * nodes. GetPath drives the work: it asks the concrete path for a sample count, then builds each
 * sample from GetUp, GetPoint and GetTangent. Node positions, scales and handles are read afresh
 * on each call, but a circular path fixes its axis, centre and arc limits in its constructor, so
 * it has to be created again after a node moves. Paths hold plain node pointers, and both nodes
 * must outlive them.
 */
#include "game/track/TrackPath.h"

#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "game/track/TrackMath.h"
#include "game/track/TrackNode.h"

#include <cmath>

namespace Game {

using Engine::Quaternion;
using Engine::Vector3;
using namespace TrackMath;

namespace {

int ClampSamples(float estimate) {
    // NaN and infinity must be caught before the conversion to int, which is undefined for them.
    if (!std::isfinite(estimate)) return 2;
    // The cap keeps the float within int range. The lower limit of 2 matters to GetPath, which
    // divides by n - 1: an estimate of 0.4 gives 2, and 25000 gives 10000.
    const float rounded = Engine::Mathf::RoundHalfToEven(std::min(estimate, 1.0e6f));
    return std::clamp(static_cast<int>(rounded), 2, 10000);
}

} // namespace

std::unique_ptr<TrackPath> TrackPath::CreatePath(TrackNode* startNode, TrackNode* endNode) {
    // Only the start node's type is consulted, so each node governs the segment that leaves it.
    switch (startNode->pathType) {
    case TrackPathType::WorldYCircular:
        return std::make_unique<WorldYCircularPath>(startNode, endNode);
    case TrackPathType::LocalXCircular:
        return std::make_unique<LocalXCircularPath>(startNode, endNode);
    case TrackPathType::LocalYCircular:
        return std::make_unique<LocalYCircularPath>(startNode, endNode);
    default:
        return std::make_unique<BezierPath>(startNode, endNode);
    }
}

Vector3 TrackPath::StartPosition() const { return startNode->transform()->position(); }
Vector3 TrackPath::EndPosition() const { return endNode->transform()->position(); }
Vector3 TrackPath::StartScale() const { return startNode->transform()->localScale(); }
Vector3 TrackPath::EndScale() const { return endNode->transform()->localScale(); }
Vector3 TrackPath::StartControlPoint() const { return startNode->StartControlPoint(); }
Vector3 TrackPath::EndControlPoint() const { return endNode->EndControlPoint(); }
Vector3 TrackPath::StartTangent() const { return startNode->StartTangent(); }
Vector3 TrackPath::EndTangent() const { return endNode->EndTangent(); }
Vector3 TrackPath::StartUp() const { return startNode->transform()->up(); }
Vector3 TrackPath::EndUp() const { return endNode->transform()->up(); }

Vector3 TrackPath::GetScale(float t) const {
    const Vector3 start = StartScale();
    return start + (EndScale() - start) * Engine::Mathf::Clamp01(t);
}

Quaternion TrackPath::GetOrientation(float t, const Vector3& up) { return AimRotation(GetTangent(t), up); }

OrientedPoint TrackPath::GetOrientedPoint(float t) {
    const Vector3 up = GetUp(t);
    const Vector3 point = GetPoint(t);
    return OrientedPoint(point, GetOrientation(t, up), GetScale(t));
}

std::vector<TrackPathNode> TrackPath::GetPath(float samplesFactor, float splitSize,
                                              std::optional<Engine::Vector2> splitAngles, float distance,
                                              std::vector<float>* specificDistances) {
    std::vector<TrackPathNode> result;
    const int n = GetSamples(samplesFactor);
    result.reserve(static_cast<size_t>(n) / 4 + 4);
    const OrientedPoint start = GetOrientedPoint(0.0f);
    result.emplace_back(startNode, 0.0f, start, distance);
    // Starting from the remainder keeps splits in step along the whole track instead of restarting
    // at each node: with distance 23 and splitSize 5, acc starts at 3 and the next split falls
    // about 2 further on.
    float acc = splitSize > 0.0f ? std::fmod(distance, splitSize) : 0.0f;
    OrientedPoint prev = start;
    OrientedPoint last = start;
    for (int i = 0; i < n; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(n - 1);
        const OrientedPoint p = GetOrientedPoint(t);
        // Distance is summed over straight chords between samples, so a higher samplesFactor
        // brings it closer to the true curve length.
        const float step = (p.position - prev.position).magnitude();
        acc += step;
        distance += step;
        prev = p;
        if (specificDistances) {
            // Walking backwards lets erase remove an entry without shifting those still to be
            // visited. Entries at or below the starting distance are used up at i = 0.
            for (int e = static_cast<int>(specificDistances->size()) - 1; e >= 0; --e) {
                const float wanted = (*specificDistances)[static_cast<size_t>(e)];
                if (distance >= wanted) {
                    // The node records the requested distance but takes the pose of the sample
                    // that reached it: a request for 10 met at 10.4 is stored as 10 with the pose
                    // at 10.4.
                    result.emplace_back(startNode, t, p, wanted);
                    specificDistances->erase(specificDistances->begin() + e);
                    // Resetting acc and last keeps the tests below from adding a second node for
                    // this sample.
                    acc = 0.0f;
                    last = p;
                }
            }
        }
        // Turns are measured in degrees from the last kept node, not the previous sample, so a
        // slow bend still adds up to a split.
        const float upTurn = AngleBetween(p.rotation * Vector3::up(), last.rotation * Vector3::up());
        const float rightTurn = AngleBetween(p.rotation * Vector3::right(), last.rotation * Vector3::right());
        if (acc > splitSize) {
            // The overshoot carries over: 5.3 against a splitSize of 5 leaves 0.3. A step spanning
            // several splits still adds a single node.
            acc = splitSize > 0.0f ? std::fmod(acc, splitSize) : 0.0f;
            result.emplace_back(startNode, t, p, distance);
            last = p;
        } else if (splitAngles && (upTurn > splitAngles->x || rightTurn > splitAngles->y)) {
            acc = 0.0f;
            result.emplace_back(startNode, t, p, distance);
            last = p;
        }
    }
    // The end is appended unconditionally, so the result has at least two nodes.
    result.emplace_back(startNode, 1.0f, GetOrientedPoint(1.0f), distance);
    return result;
}

Vector3 TrackPath::GetIntersection(const Vector3& pos1, const Vector3& pos2, const Vector3& tangent1,
                                   const Vector3& tangent2) {
    const Vector3 c = Vector3::Cross(tangent1, tangent2);
    const double cc = c.sqrMagnitude();
    const double scale = static_cast<double>(tangent1.sqrMagnitude()) * tangent2.sqrMagnitude();
    // The limit is relative to the tangents' lengths, so it depends only on the angle between
    // them, about a millionth of a radian. The negated comparison also sends NaN to the midpoint.
    if (!(cc > 1e-12 * scale) || cc <= 0.0) return (pos1 + pos2) * 0.5f;
    // Crossing the line equation with tangent2 removes the second unknown. From the origin along
    // x, meeting a line through (3, 0, 4) along z, s is 3 and the point is (3, 0, 0).
    const float s = static_cast<float>(Vector3::Dot(Vector3::Cross(pos2 - pos1, tangent2), c) / cc);
    return pos1 + tangent1 * s;
}

// Bezier segments.

int BezierPath::GetSamples(float factor) {
    const Vector3 p0 = StartPosition(), p1 = StartControlPoint(), p2 = EndControlPoint(), p3 = EndPosition();
    // Handles count by their length from their own node, wherever the track lies.
    return ClampSamples(((p0 - p3).magnitude() + (p1 - p0).magnitude() + (p2 - p3).magnitude()) * factor);
}

Vector3 BezierPath::GetPoint(float t) {
    const Vector3 p0 = StartPosition(), p1 = StartControlPoint(), p2 = EndControlPoint(), p3 = EndPosition();
    const float u = 1.0f - t;
    return p0 * (u * u * u) + p1 * (3.0f * u * u * t) + p2 * (3.0f * u * t * t) + p3 * (t * t * t);
}

Vector3 BezierPath::GetTangent(float t) {
    const Vector3 p0 = StartPosition(), p1 = StartControlPoint(), p2 = EndControlPoint(), p3 = EndPosition();
    const float u = 1.0f - t;
    // This is the curve's derivative divided by 3, a factor that normalising makes irrelevant. The
    // weights sum to 0, so the track's place in the world has no effect; at t = 0 they leave p1 -
    // p0.
    return Normalise(p0 * (-u * u) + p1 * (3.0f * u * u - 2.0f * u) + p2 * (2.0f * t - 3.0f * t * t) + p3 * (t * t));
}

Vector3 BezierPath::GetUp(float t) { return Vector3::Slerp(StartUp(), EndUp(), Engine::Mathf::Clamp01(t)); }

// Circular segments.

CircularPath::CircularPath(const Vector3& axis, TrackNode* startNode, TrackNode* endNode)
    : TrackPath(startNode, endNode), axis(axis) {
    const Vector3 p1 = Flatten(StartPosition(), axis);
    const Vector3 p2 = Flatten(EndPosition(), axis);
    const Vector3 d1 = Flatten(StartTangent(), axis);
    const Vector3 d2 = Flatten(EndTangent(), axis);
    angle = SignedAngleAbout(d1, d2, axis);
    // With almost no turn, the whole footprint is one straight: the arc is empty and t1 becomes 1,
    // which sends GetPoint to its first branch.
    if (std::fabs(angle) <= 0.1f) {
        center = pos1 = pos2 = p2;
    } else if (std::fabs(std::fabs(angle) - 180.0f) > 1.0f) {
        const Vector3 x = GetIntersection(p1, p2, d1, d2);
        const float e1 = (p1 - x).magnitude();
        const float e2 = (p2 - x).magnitude();
        // A circle touching both lines does so at equal distances from their crossing x, so the
        // shorter leg sets the arc and the longer one keeps a straight. With a 90 degree turn and
        // legs of 40 and 60, the arc has radius 40 and a straight of 20 follows it.
        if (e1 < e2) {
            pos1 = p1;
            pos2 = x + Normalise(d2) * e1;
        } else {
            pos1 = x - Normalise(d1) * e2;
            pos2 = p2;
        }
        center = GetIntersection(pos1, pos2, Vector3::Cross(axis, d1), Vector3::Cross(axis, d2));
    } else {
        const Vector3 v = p2 - p1;
        // Near a half turn the tangents are almost parallel and their crossing is useless, so the
        // angle is snapped to 180 with its sign taken from the side the end lies on. An end ahead
        // of the start puts the straight first; otherwise it follows the arc.
        if (AngleBetween(v, d1) < 90.0f) {
            angle = SignedAngleAbout(d1, v, axis) >= 0.0f ? 180.0f : -180.0f;
            pos1 = GetIntersection(p1, p2, d1, Vector3::Cross(axis, d2));
            pos2 = p2;
        } else {
            angle = SignedAngleAbout(v, d2, axis) >= 0.0f ? 180.0f : -180.0f;
            pos1 = p1;
            pos2 = GetIntersection(p1, p2, Vector3::Cross(axis, d1), d2);
        }
        center = (pos1 + pos2) * 0.5f;
    }
    const float arc = (pos1 - center).magnitude() * (std::fabs(angle) / 360.0f * 2.0f * 3.1415927f);
    const float l1 = (p1 - pos1).magnitude();
    const float l2 = (p2 - pos2).magnitude();
    length = l1 + arc + l2;
    // A segment without length is a point: both parameters at the end.
    if (!(length > 0.0f)) {
        t1 = t2 = 1.0f;
        return;
    }
    // Straights under a millimetre are dropped, giving exactly 0 or 1, so GetPoint does not divide
    // by a tiny t1 or 1 - t2.
    t1 = l1 < 0.001f ? 0.0f : l1 / length;
    t2 = l2 < 0.001f ? 1.0f : t1 + arc / length;
}

int CircularPath::GetSamples(float factor) { return ClampSamples(length * factor); }

Vector3 CircularPath::GetPoint(float t) {
    Vector3 f;
    if (t < t1 || t1 >= t2) {
        const Vector3 p1 = Flatten(StartPosition(), axis);
        const float s = t1 > 0.0f ? Engine::Mathf::Clamp01(t / t1) : 1.0f;
        f = p1 + (pos1 - p1) * s;
    } else if (t > t2) {
        const Vector3 p2 = Flatten(EndPosition(), axis);
        f = pos2 + (p2 - pos2) * Engine::Mathf::Clamp01((t - t2) / (1.0f - t2));
    } else {
        f = center + Quaternion::AngleAxis((t - t1) * angle / (t2 - t1), axis) * (pos1 - center);
    }
    const Vector3 start = StartPosition();
    // Height along the axis grows evenly with t over straights and arc alike: a rise of 10 gives
    // 2.5 at t = 0.25.
    const Vector3 h = start + (EndPosition() - start) * Engine::Mathf::Clamp01(t);
    return f + Along(h, axis);
}

Vector3 CircularPath::GetTangent(float t) {
    const Vector3 delta = EndPosition() - StartPosition();
    const Vector3 rise = Along(delta, axis);
    // The slope is constant because height is linear in t; a rise of 10 over a footprint of 100
    // gives about 5.7 degrees.
    float climb = std::atan2(rise.magnitude(), length) * 57.29578f;
    if (Vector3::Dot(delta, axis) < 0.0f) climb = -climb;
    const Vector3 d = Flatten(StartTangent(), axis);
    const Quaternion tilt = Quaternion::AngleAxis(climb, Vector3::Cross(d, axis));
    const float s = t1 < t2 ? Engine::Mathf::Clamp01((t - t1) / (t2 - t1)) : 0.0f;
    const Quaternion turn = Quaternion::AngleAxis(s * angle, axis);
    // The tilt has to act first, about the start's side axis, and the turn then carries the sloped
    // direction round.
    return (turn * tilt) * d;
}

Vector3 CircularPath::GetUp(float t) {
    const Vector3 g0 = GetTangent(0.0f);
    const Vector3 g1 = GetTangent(1.0f);
    const Vector3 u0 = Flatten(StartUp(), g0);
    const Vector3 u1 = Flatten(EndUp(), g1);
    // This is the bank left over once the start's up has been carried through the full turn.
    // Spreading it by t lets the up direction arrive at the end node's own.
    const float roll = SignedAngleAbout(Quaternion::AngleAxis(angle, axis) * u0, u1, g1);
    const float s = t1 < t2 ? Engine::Mathf::Clamp01((t - t1) / (t2 - t1)) : 0.0f;
    const Quaternion turn = Quaternion::AngleAxis(s * angle, axis);
    const Quaternion twist = Quaternion::AngleAxis(Engine::Mathf::Clamp01(t) * roll, GetTangent(t));
    return (twist * turn) * StartUp();
}

WorldYCircularPath::WorldYCircularPath(TrackNode* startNode, TrackNode* endNode)
    : CircularPath(Vector3::up(), startNode, endNode) {}

LocalXCircularPath::LocalXCircularPath(TrackNode* startNode, TrackNode* endNode)
    : CircularPath(startNode->transform()->right(), startNode, endNode) {}

Vector3 LocalXCircularPath::GetTangent(float t) {
    // Close to the ends the nodes' own tangents are used unflattened. GetUp calls this virtual
    // method too, so its end directions follow them.
    if (t <= 0.001f) return StartTangent();
    if (t >= 0.999f) return EndTangent();
    return CircularPath::GetTangent(t);
}

LocalYCircularPath::LocalYCircularPath(TrackNode* startNode, TrackNode* endNode)
    : CircularPath(startNode->transform()->up(), startNode, endNode) {}

} // namespace Game
