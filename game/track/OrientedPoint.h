#pragma once
// A point of a track with its frame: x sideways, y up, z along the track, and a scale.
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace Game {

struct OrientedPoint {
    Engine::Vector3 position = Engine::Vector3::zero();
    Engine::Quaternion rotation = Engine::Quaternion::identity();
    Engine::Vector3 scale = Engine::Vector3::one();

    OrientedPoint() = default;
    OrientedPoint(const Engine::Vector3& position, const Engine::Quaternion& rotation, const Engine::Vector3& scale)
        : position(position), rotation(rotation), scale(scale) {}

    // point is (sideways, up, forward) in the point's frame, scaled by the point's scale.
    Engine::Vector3 LocalToWorld(const Engine::Vector3& point) const {
        return position + rotation * Engine::Vector3::Scale(point, scale);
    }
    Engine::Vector3 WorldToLocal(const Engine::Vector3& point) const {
        const Engine::Vector3 local = Engine::Quaternion::Inverse(rotation) * (point - position);
        return {local.x / scale.x, local.y / scale.y, local.z / scale.z};
    }
    Engine::Vector3 LocalToWorldDirection(const Engine::Vector3& direction) const { return rotation * direction; }
    Engine::Vector3 WorldToLocalDirection(const Engine::Vector3& direction) const {
        return Engine::Quaternion::Inverse(rotation) * direction;
    }
};

} // namespace Game
