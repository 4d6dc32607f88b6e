#pragma once

#include "engine/math/Vector3.h"

namespace Engine {

// An axis-aligned box given by its center and extents (half its size).
struct Bounds {
    Vector3 center;
    Vector3 extents;

    Bounds() = default;
    // Box of the given full size around center.
    Bounds(const Vector3& center, const Vector3& size) : center(center), extents(size * 0.5f) {}

    Vector3 size() const { return extents * 2.0f; }
    void SetSize(const Vector3& value) { extents = value * 0.5f; }
    Vector3 min() const { return center - extents; }
    Vector3 max() const { return center + extents; }
    void SetMin(const Vector3& value) { SetMinMax(value, max()); }
    void SetMax(const Vector3& value) { SetMinMax(min(), value); }
    void SetMinMax(const Vector3& min, const Vector3& max);

    // Grows the box to hold point / the other box.
    void Encapsulate(const Vector3& point);
    void Encapsulate(const Bounds& bounds);
    // Grows the size by amount along every axis (half on each side).
    void Expand(float amount);
    void Expand(const Vector3& amount);

    // Inclusive of the faces.
    bool Contains(const Vector3& point) const;
    // The point of the box nearest to point (point itself when inside).
    Vector3 ClosestPoint(const Vector3& point) const;
    // Squared distance from point to the box; 0 inside.
    float SqrDistance(const Vector3& point) const;
    // True when the boxes overlap or touch.
    bool Intersects(const Bounds& bounds) const;
    // Whether the ray from origin along direction hits the box. distance is how far along the ray
    // (in world units) it enters the box, 0 when origin is inside.
    bool IntersectRay(const Vector3& origin, const Vector3& direction) const;
    bool IntersectRay(const Vector3& origin, const Vector3& direction, float& distance) const;
};

inline bool operator==(const Bounds& a, const Bounds& b) {
    return a.center == b.center && a.extents == b.extents;
}
inline bool operator!=(const Bounds& a, const Bounds& b) {
    return !(a == b);
}

} // namespace Engine
