#pragma once
// One segment of a track from a node to the next: its curve, its sampling into oriented points, and
// the kinds of segment (a Bezier curve or a straight-arc-straight footprint about an axis).
#include "engine/math/Vector2.h"
#include "game/track/OrientedPoint.h"
#include "game/track/TrackPathNode.h"

#include <memory>
#include <optional>
#include <vector>

namespace Game {

class TrackNode;

class TrackPath {
public:
    TrackPath(TrackNode* startNode, TrackNode* endNode) : startNode(startNode), endNode(endNode) {}
    virtual ~TrackPath() = default;

    // The kind of path the start node's pathType names.
    static std::unique_ptr<TrackPath> CreatePath(TrackNode* startNode, TrackNode* endNode);

    virtual int GetSamples(float factor) = 0;
    virtual Engine::Vector3 GetPoint(float t) = 0;
    virtual Engine::Vector3 GetTangent(float t) = 0;
    virtual Engine::Vector3 GetUp(float t) = 0;

    Engine::Vector3 StartPosition() const;
    Engine::Vector3 EndPosition() const;
    Engine::Vector3 StartScale() const;
    Engine::Vector3 EndScale() const;
    Engine::Vector3 StartControlPoint() const;
    Engine::Vector3 EndControlPoint() const;
    Engine::Vector3 StartTangent() const;
    Engine::Vector3 EndTangent() const;
    Engine::Vector3 StartUp() const;
    Engine::Vector3 EndUp() const;

    Engine::Vector3 GetScale(float t) const;
    Engine::Quaternion GetOrientation(float t, const Engine::Vector3& up);
    OrientedPoint GetOrientedPoint(float t);

    // The samples kept where the track has run splitSize metres or turned past the split angles,
    // plus one for each requested distance reached (removed from the list as it is used).
    std::vector<TrackPathNode> GetPath(float samplesFactor, float splitSize, std::optional<Engine::Vector2> splitAngles,
                                       float distance, std::vector<float>* specificDistances);

    // Where the line pos1 + s * tangent1 meets the line through pos2 along tangent2; for parallel
    // lines, which never meet, the point halfway between pos1 and pos2.
    static Engine::Vector3 GetIntersection(const Engine::Vector3& pos1, const Engine::Vector3& pos2,
                                           const Engine::Vector3& tangent1, const Engine::Vector3& tangent2);

protected:
    TrackNode* const startNode;
    TrackNode* const endNode;
};

class BezierPath final : public TrackPath {
public:
    using TrackPath::TrackPath;
    int GetSamples(float factor) override;
    Engine::Vector3 GetPoint(float t) override;
    Engine::Vector3 GetTangent(float t) override;
    Engine::Vector3 GetUp(float t) override;
};

class CircularPath : public TrackPath {
public:
    CircularPath(const Engine::Vector3& axis, TrackNode* startNode, TrackNode* endNode);
    int GetSamples(float factor) override;
    Engine::Vector3 GetPoint(float t) override;
    Engine::Vector3 GetTangent(float t) override;
    Engine::Vector3 GetUp(float t) override;

    float Length() const { return length; }
    float T1() const { return t1; }
    float T2() const { return t2; }
    float Angle() const { return angle; }

protected:
    Engine::Vector3 axis;
    Engine::Vector3 center;
    Engine::Vector3 pos1;
    Engine::Vector3 pos2;
    float t1 = 0.0f;
    float t2 = 0.0f;
    float angle = 0.0f;
    float length = 0.0f;
};

class WorldYCircularPath final : public CircularPath {
public:
    WorldYCircularPath(TrackNode* startNode, TrackNode* endNode);
};

class LocalXCircularPath final : public CircularPath {
public:
    LocalXCircularPath(TrackNode* startNode, TrackNode* endNode);
    Engine::Vector3 GetTangent(float t) override;
};

class LocalYCircularPath final : public CircularPath {
public:
    LocalYCircularPath(TrackNode* startNode, TrackNode* endNode);
};

} // namespace Game
