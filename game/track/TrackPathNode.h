#pragma once
// One sample of a track: the segment it came from, its parameter there, its frame and its distance
// from the start of the track.
#include "game/track/OrientedPoint.h"

namespace Game {

class TrackNode;

struct TrackPathNode {
    TrackNode* trackNode = nullptr;
    float t = 0.0f;
    OrientedPoint point;
    float distance = 0.0f;

    TrackPathNode() = default;
    TrackPathNode(TrackNode* trackNode, float t, const OrientedPoint& point, float distance)
        : trackNode(trackNode), t(t), point(point), distance(distance) {}
};

} // namespace Game
