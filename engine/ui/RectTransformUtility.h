#pragma once
// Screen points and UI rectangles: where a point on the screen falls on a rectangle (through the camera
// that shows it, or straight along the view for overlay canvases where `camera` is null), and layout
// mirroring.
#include "engine/math/Bounds.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace Engine {

class Camera;
class RectTransform;
class Transform;

class RectTransformUtility {
public:
    // The point of the rectangle's plane under the screen point, in world space; false when the view
    // runs along the plane or the plane lies behind the camera.
    static bool ScreenPointToWorldPointInRectangle(const RectTransform* rect, const Vector2& screenPoint,
                                                   const Camera* camera, Vector3& worldPoint);
    // The same in the rectangle's local space (x, y).
    static bool ScreenPointToLocalPointInRectangle(const RectTransform* rect, const Vector2& screenPoint,
                                                   const Camera* camera, Vector2& localPoint);
    static bool RectangleContainsScreenPoint(const RectTransform* rect, const Vector2& screenPoint,
                                             const Camera* camera = nullptr);
    static Vector2 WorldToScreenPoint(const Camera* camera, const Vector3& worldPoint);

    // The box holding `child` and every rect transform below it, in the space of `root`.
    static Bounds CalculateRelativeRectTransformBounds(const Transform* root, const Transform* child);
    static Bounds CalculateRelativeRectTransformBounds(const Transform* transform);

    // Mirrors the rectangle's anchors, pivot and position on one axis (0 horizontal, 1 vertical), or
    // swaps the axes; keepPositioning leaves its place, recursive does the same to rect children.
    static void FlipLayoutOnAxis(RectTransform* rect, int axis, bool keepPositioning, bool recursive);
    static void FlipLayoutAxes(RectTransform* rect, bool keepPositioning, bool recursive);
};

} // namespace Engine
