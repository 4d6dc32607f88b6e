/*
 * Turns the race's splines into one line of points with running lengths, then answers position
 * queries on it. OfLoadedRace collects the points first and derives _distances and _length from
 * them, so both lists share their indices. Locate and PointAt only read that data, and both go
 * through the pieces from the start on each call.
 */
#include "game/vehicles/RaceRoute.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/racing/MapInfo.h"
#include "game/track/SplineTrack.h"
#include "game/racing/TrackSegment.h"

#include <algorithm>
#include <limits>

namespace Game {

namespace {
constexpr float kStep = 2.0f;
} // namespace

RaceRoute RaceRoute::OfLoadedRace() {
    RaceRoute route;
    auto& points = route._points;
    const auto sample = [&points](SplineTrack* track, const TrackSegment* segment) {
        if (!track || !(track->length > 0.0f)) return;
        // A hidden segment lies far below its place: its points are read with it put back there for
        // the moment.
        Engine::Transform* frame = segment ? segment->transform() : nullptr;
        const Engine::Vector3 was = frame ? frame->position() : Engine::Vector3::zero();
        if (frame) frame->SetPosition(segment->PlacedPosition());
        // A track 5 m long is read at 0, 2, 4 and 5: the last step is clamped to the end, so the
        // end point is never lost.
        for (float d = 0.0f;; d += kStep) {
            const auto point = track->GetPointAtDistance(std::min(d, track->length));
            if (!point) break;
            const Engine::Vector3 p = point->position;
            // Points within 0.1 m of the previous one are dropped, so the shared end of two
            // adjoining segments appears once.
            if (points.empty() || (p - points.back()).sqrMagnitude() > 0.01f) points.push_back(p);
            if (d >= track->length) break;
        }
        // Each way out of the loop passes here, so a moved segment gets its position back.
        if (frame) frame->SetPosition(was);
    };
    bool any = false;
    for (const auto& segment : TrackSegment::Placed())
        if (segment) {
            any = true;
            sample(segment->GetComponentInChildren<SplineTrack>(true), segment.get());
        }
    if (!any)
        if (MapInfo* map = MapInfo::Loaded()) sample(map->Track(), nullptr);
    route._distances.reserve(points.size());
    for (size_t i = 0; i < points.size(); ++i) {
        if (i > 0) route._length += (points[i] - points[i - 1]).magnitude();
        route._distances.push_back(route._length);
    }
    return route;
}

RaceRoute::Place RaceRoute::Locate(const Engine::Vector3& position) const {
    Place best;
    if (Empty()) return best;
    float nearest = std::numeric_limits<float>::infinity();
    for (size_t i = 0; i + 1 < _points.size(); ++i) {
        const Engine::Vector3 a = _points[i];
        const Engine::Vector3 piece = _points[i + 1] - a;
        const float length = piece.magnitude();
        if (!(length > 0.0f)) continue;
        const Engine::Vector3 along = piece / length;
        // Clamping keeps the foot on the piece. A car 3 m past the start of a 2 m piece gets t =
        // 2, its end.
        const float t = std::clamp(Engine::Vector3::Dot(position - a, along), 0.0f, length);
        const Engine::Vector3 foot = a + along * t;
        const float distance = (position - foot).sqrMagnitude();
        if (distance < nearest) {
            nearest = distance;
            best.distance = _distances[i] + t;
            best.direction = along;
            // Right of the direction of travel about world up.
            const Engine::Vector3 right = Engine::Vector3::Cross(Engine::Vector3::up(), along).normalized();
            // For travel along +z, up cross along is +x. This axis is level, so height above the
            // road adds nothing to the offset.
            best.offset = Engine::Vector3::Dot(position - foot, right);
        }
    }
    return best;
}

Engine::Vector3 RaceRoute::PointAt(float distance) const {
    if (_points.empty()) return Engine::Vector3::zero();
    if (distance <= 0.0f) return _points.front();
    for (size_t i = 0; i + 1 < _points.size(); ++i)
        if (distance <= _distances[i + 1]) {
            const float piece = _distances[i + 1] - _distances[i];
            // Between points at 10 and 12 m, a distance of 11.5 gives t = 0.75. A piece of no
            // length gives 0 instead of dividing by zero.
            const float t = piece > 0.0f ? (distance - _distances[i]) / piece : 0.0f;
            return Engine::Vector3::Lerp(_points[i], _points[i + 1], t);
        }
    return _points.back();
}

} // namespace Game
