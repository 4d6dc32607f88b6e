/*
 * Grows and queries boxes stored as center and half size. The corners are worked out on demand,
 * changes given as corners are turned back into center and extents by SetMinMax, and the tests
 * compare corners axis by axis.
 */
#include "engine/math/Bounds.h"

namespace Engine {

// A range of 2 to 6 on an axis gives extents 2 and center 4.
void Bounds::SetMinMax(const Vector3& min, const Vector3& max) {
    extents = (max - min) * 0.5f;
    center = min + extents;
}

void Bounds::Encapsulate(const Vector3& point) {
    SetMinMax(Vector3::Min(min(), point), Vector3::Max(max(), point));
}

// Two opposite corners are enough, because the box is axis-aligned.
void Bounds::Encapsulate(const Bounds& bounds) {
    Encapsulate(bounds.center - bounds.extents);
    Encapsulate(bounds.center + bounds.extents);
}

void Bounds::Expand(float amount) {
    float half = amount * 0.5f;
    extents += Vector3{half, half, half};
}

void Bounds::Expand(const Vector3& amount) {
    extents += amount * 0.5f;
}

bool Bounds::Contains(const Vector3& p) const {
    Vector3 lo = min();
    Vector3 hi = max();
    return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
}

Vector3 Bounds::ClosestPoint(const Vector3& p) const {
    Vector3 lo = min();
    Vector3 hi = max();
    return {Mathf::Clamp(p.x, lo.x, hi.x), Mathf::Clamp(p.y, lo.y, hi.y), Mathf::Clamp(p.z, lo.z, hi.z)};
}

float Bounds::SqrDistance(const Vector3& p) const {
    return (ClosestPoint(p) - p).sqrMagnitude();
}

bool Bounds::Intersects(const Bounds& b) const {
    Vector3 lo = min();
    Vector3 hi = max();
    Vector3 blo = b.min();
    Vector3 bhi = b.max();
    return lo.x <= bhi.x && hi.x >= blo.x && lo.y <= bhi.y && hi.y >= blo.y && lo.z <= bhi.z && hi.z >= blo.z;
}

bool Bounds::IntersectRay(const Vector3& origin, const Vector3& direction) const {
    float distance = 0.0f;
    return IntersectRay(origin, direction, distance);
}

bool Bounds::IntersectRay(const Vector3& origin, const Vector3& direction, float& distance) const {
    // Unit length makes the t values below distances in world units.
    Vector3 dir = direction.normalized();
    if (dir == Vector3::zero()) return false;
    Vector3 lo = min();
    Vector3 hi = max();
    // Starting at 0 ignores whatever lies behind the origin and gives distance 0 from inside.
    float tNear = 0.0f;
    float tFar = Mathf::Infinity;
    // Slab test, one axis at a time.
    for (int axis = 0; axis < 3; ++axis) {
        float o = origin[axis];
        float d = dir[axis];
        // The ray runs parallel to these faces, so it can hit only if the origin lies between
        // them; dividing would give infinities or NaN.
        if (d == 0.0f) {
            if (o < lo[axis] || o > hi[axis]) return false;
            continue;
        }
        float inv = 1.0f / d;
        float t0 = (lo[axis] - o) * inv;
        float t1 = (hi[axis] - o) * inv;
        // A ray going down the axis meets the high face first, so the two are swapped to keep t0
        // as the entry.
        if (t0 > t1) {
            float t = t0;
            t0 = t1;
            t1 = t;
        }
        tNear = Mathf::Max(tNear, t0);
        tFar = Mathf::Min(tFar, t1);
        // The ray must be inside all slabs at once: spans of 2..4 on x and 5..6 on y do not meet,
        // so it misses.
        if (tNear > tFar) return false;
    }
    // Written only on a hit; a miss leaves the caller's value alone.
    distance = tNear;
    return true;
}

} // namespace Engine
