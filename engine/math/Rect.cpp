/*
 * Tests points and rectangles against each other and converts between points and normalized
 * coordinates. The allowInverse overloads first reorder negative sizes through OrderMinMax, then
 * use the plain tests.
 */
#include "engine/math/Rect.h"

#include "engine/core/Reflect.h"

namespace Engine {

namespace {

// The same rectangle with a non-negative width and height.
Rect OrderMinMax(const Rect& r) {
    Rect result = r;
    if (result.xMin() > result.xMax()) {
        // The old minimum must be saved first, because SetXMin overwrites it. With x = 10 and
        // width = -4, SetXMin(6) leaves width 0 and SetXMax(10) makes it 4.
        float t = result.xMin();
        result.SetXMin(result.xMax());
        result.SetXMax(t);
    }
    if (result.yMin() > result.yMax()) {
        float t = result.yMin();
        result.SetYMin(result.yMax());
        result.SetYMax(t);
    }
    return result;
}

} // namespace

bool Rect::Contains(const Vector2& point) const {
    // A zero or negative size contains nothing, as no value can satisfy both bounds.
    return point.x >= xMin() && point.x < xMax() && point.y >= yMin() && point.y < yMax();
}

bool Rect::Contains(const Vector2& point, bool allowInverse) const {
    if (!allowInverse) return Contains(point);
    return OrderMinMax(*this).Contains(point);
}

bool Rect::Overlaps(const Rect& other) const {
    return other.xMax() > xMin() && other.xMin() < xMax() && other.yMax() > yMin() && other.yMin() < yMax();
}

bool Rect::Overlaps(const Rect& other, bool allowInverse) const {
    if (!allowInverse) return Overlaps(other);
    // Both rectangles are reordered, since either may be inverted.
    return OrderMinMax(*this).Overlaps(OrderMinMax(other));
}

Vector2 Rect::NormalizedToPoint(const Rect& r, const Vector2& n) {
    // Uses the stored corner, so with a negative width n.x = 1 is the left edge.
    return {Mathf::Lerp(r.x, r.xMax(), n.x), Mathf::Lerp(r.y, r.yMax(), n.y)};
}

Vector2 Rect::PointToNormalized(const Rect& r, const Vector2& p) {
    return {Mathf::InverseLerp(r.x, r.xMax(), p.x), Mathf::InverseLerp(r.y, r.yMax(), p.y)};
}

// Scenes and prefabs store these as objects of their components.
ENGINE_REFLECT(Rect, "Engine.Rect", FIELD(x), FIELD(y), FIELD(width), FIELD(height));

} // namespace Engine
