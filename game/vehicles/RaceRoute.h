#pragma once
// The loaded race's road as one line of points about 2 m apart, from the start of the first track
// segment to the end of the last (or along the map's own track), with where a car stands on it: how
// far along and how far to the side of the line.
#include "engine/math/Vector3.h"

#include <vector>

namespace Game {

class RaceRoute {
public:
    struct Place {
        float distance = 0.0f; // metres along the road to the point nearest the car
        float offset = 0.0f;   // metres to the side of the road's line, positive to the driver's right
        Engine::Vector3 direction = Engine::Vector3::forward(); // the road's direction there
    };

    // Samples the loaded race; empty when no race is loaded.
    static RaceRoute OfLoadedRace();

    const std::vector<Engine::Vector3>& Points() const { return _points; }
    float Length() const { return _length; }
    bool Empty() const { return _points.size() < 2; }
    // The place of `position` on the road: its nearest point over all pieces of the line.
    Place Locate(const Engine::Vector3& position) const;
    // The point `distance` metres along the road, clamped to its ends.
    Engine::Vector3 PointAt(float distance) const;

private:
    std::vector<Engine::Vector3> _points;
    std::vector<float> _distances; // from the first point, per point
    float _length = 0.0f;
};

} // namespace Game
