/*
 * Finds where screen points fall on a UI rectangle's plane, measures the box around a tree of
 * rectangles, and mirrors or transposes layouts. The screen tests build on one another:
 * containment asks for a local point, which is converted from the world point where a view ray
 * meets the plane. Without a camera, screen x and y are taken directly as world x and y. No state
 * is kept between calls, and the flips write their results through the setters of RectTransform.
 */
#include "engine/ui/RectTransformUtility.h"

#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"

#include <array>
#include <cmath>

namespace Engine {

bool RectTransformUtility::ScreenPointToWorldPointInRectangle(const RectTransform* rect, const Vector2& screenPoint,
                                                              const Camera* camera, Vector3& worldPoint) {
    // Set before the early returns, so a caller that gets false finds zero here and not an old
    // point.
    worldPoint = Vector3::zero();
    if (!rect) return false;
    const Transform* t = rect->transform();
    const Vector3 planePoint = t->position();
    // Which way the normal faces does not matter: it appears in both the numerator and the
    // denominator of the distance, so its sign cancels.
    const Vector3 normal = t->rotation() * Vector3::back();
    Ray ray;
    if (camera) {
        ray = camera->ScreenPointToRay({screenPoint.x, screenPoint.y, 0.0f});
    } else {
        ray = Ray({screenPoint.x, screenPoint.y, 0.0f}, Vector3::forward());
    }
    const float along = Vector3::Dot(ray.direction, normal);
    if (std::fabs(along) < 1e-6f) return false;
    // For a ray from z 0 along +z and a plane at z 5 with normal (0, 0, -1) this gives -5 / -1 =
    // 5.
    const float distance = Vector3::Dot(planePoint - ray.origin, normal) / along;
    // Overlay canvases are seen straight along z from anywhere; a camera sees only what lies ahead.
    if (camera && distance < 0.0f) return false;
    worldPoint = ray.GetPoint(distance);
    return true;
}

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform* rect, const Vector2& screenPoint,
                                                              const Camera* camera, Vector2& localPoint) {
    localPoint = Vector2::zero();
    Vector3 world;
    if (!ScreenPointToWorldPointInRectangle(rect, screenPoint, camera, world)) return false;
    const Vector3 local = rect->transform()->InverseTransformPoint(world);
    localPoint = {local.x, local.y};
    return true;
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform* rect, const Vector2& screenPoint,
                                                        const Camera* camera) {
    Vector2 local;
    if (!ScreenPointToLocalPointInRectangle(rect, screenPoint, camera, local)) return false;
    const Rect& r = rect->rect();
    // All four edges count as inside, so a point on the border shared by two neighbours is
    // contained in both.
    return local.x >= r.xMin() && local.x <= r.xMax() && local.y >= r.yMin() && local.y <= r.yMax();
}

Vector2 RectTransformUtility::WorldToScreenPoint(const Camera* camera, const Vector3& worldPoint) {
    if (!camera) return {worldPoint.x, worldPoint.y};
    const Vector3 p = camera->WorldToScreenPoint(worldPoint);
    return {p.x, p.y};
}

namespace {
// Visits the tree depth first. A transform without a rectangle adds no corners itself, but its
// children are still visited; whether an object is active is not tested.
void Encapsulate(const Matrix4x4& toRoot, const Transform* t, Bounds& bounds, bool& any) {
    if (const RectTransform* rt = RectTransform::Of(t)) {
        std::array<Vector3, 4> corners;
        rt->GetWorldCorners(corners);
        for (const Vector3& c : corners) {
            const Vector3 p = toRoot.MultiplyPoint3x4(c);
            if (!any) {
                // The first corner replaces the box passed in. Growing that zero box instead would
                // pull the root's origin into the result.
                bounds = Bounds(p, Vector3::zero());
                any = true;
            } else {
                bounds.Encapsulate(p);
            }
        }
    }
    for (int i = 0; i < t->childCount(); ++i) Encapsulate(toRoot, t->GetChild(i), bounds, any);
}
} // namespace

Bounds RectTransformUtility::CalculateRelativeRectTransformBounds(const Transform* root, const Transform* child) {
    if (!root || !child) return Bounds(Vector3::zero(), Vector3::zero());
    // Also the result when no rectangle is found below the child: a box of no size at the root's
    // origin.
    Bounds bounds(Vector3::zero(), Vector3::zero());
    bool any = false;
    Encapsulate(root->worldToLocalMatrix(), child, bounds, any);
    return bounds;
}

Bounds RectTransformUtility::CalculateRelativeRectTransformBounds(const Transform* transform) {
    return CalculateRelativeRectTransformBounds(transform, transform);
}

void RectTransformUtility::FlipLayoutOnAxis(RectTransform* rect, int axis, bool keepPositioning, bool recursive) {
    if (!rect || axis < 0 || axis > 1) return;
    if (recursive) {
        Transform* t = rect->transform();
        // Children are mirrored in full even when this rectangle keeps its positioning, because
        // false is passed down for them.
        for (int i = 0; i < t->childCount(); ++i)
            if (RectTransform* child = RectTransform::Of(t->GetChild(i))) FlipLayoutOnAxis(child, axis, false, true);
    }
    Vector2 pivot = rect->pivot();
    pivot[axis] = 1.0f - pivot[axis];
    rect->SetPivot(pivot);
    if (keepPositioning) return;
    Vector2 position = rect->anchoredPosition();
    position[axis] = -position[axis];
    Vector2 anchorMin = rect->anchorMin();
    Vector2 anchorMax = rect->anchorMax();
    const float low = anchorMin[axis];
    // The two anchors trade places as they are mirrored, which keeps the minimum below the
    // maximum: 0.1 and 0.4 become 0.6 and 0.9.
    anchorMin[axis] = 1.0f - anchorMax[axis];
    anchorMax[axis] = 1.0f - low;
    rect->Set(anchorMin, anchorMax, rect->pivot(), position, rect->sizeDelta());
}

void RectTransformUtility::FlipLayoutAxes(RectTransform* rect, bool keepPositioning, bool recursive) {
    if (!rect) return;
    if (recursive) {
        Transform* t = rect->transform();
        for (int i = 0; i < t->childCount(); ++i)
            if (RectTransform* child = RectTransform::Of(t->GetChild(i))) FlipLayoutAxes(child, false, true);
    }
    auto swap = [](const Vector2& v) { return Vector2{v.y, v.x}; };
    const Vector2 pivot = swap(rect->pivot());
    const Vector2 size = swap(rect->sizeDelta());
    if (keepPositioning) {
        // Only the pivot and the size are transposed here, so a 200 by 50 element becomes 50 by
        // 200 on the same anchors and anchored position.
        rect->Set(rect->anchorMin(), rect->anchorMax(), pivot, rect->anchoredPosition(), size);
        return;
    }
    rect->Set(swap(rect->anchorMin()), swap(rect->anchorMax()), pivot, swap(rect->anchoredPosition()), size);
}

} // namespace Engine
