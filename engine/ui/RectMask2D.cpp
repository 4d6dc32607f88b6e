/*
 * Works out the rectangle a mask clips to, in a canvas's space, and whether a pointer lies inside
 * the mask. Both apply the padding in the mask's own space, where x, y, z and w inset the left,
 * bottom, right and top.
 */
#include "engine/ui/RectMask2D.h"

#include "engine/core/Reflect.h"

#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

#include <algorithm>

namespace Engine {

// Needs a canvas transform that is not null; without a rectangle of its own the mask returns an
// empty Rect.
Rect RectMask2D::ClipRectIn(const Transform* canvasTransform) const {
    const RectTransform* rt = rectTransform();
    if (!rt) return {};
    const Rect& r = rt->rect();
    const Rect padded = Rect::MinMaxRect(r.xMin() + _padding.x, r.yMin() + _padding.y, r.xMax() - _padding.z,
                                         r.yMax() - _padding.w);
    const Matrix4x4 toCanvas = canvasTransform->worldToLocalMatrix() * transform()->localToWorldMatrix();
    const Vector3 corners[4] = {{padded.xMin(), padded.yMin(), 0}, {padded.xMin(), padded.yMax(), 0},
                                {padded.xMax(), padded.yMax(), 0}, {padded.xMax(), padded.yMin(), 0}};
    // Starts inside out, so the first corner replaces all four bounds. A 100x100 mask turned by 45
    // degrees ends with a box about 141 wide.
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (const Vector3& c : corners) {
        const Vector3 p = toCanvas.MultiplyPoint3x4(c);
        x0 = std::min(x0, p.x);
        y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x);
        y1 = std::max(y1, p.y);
    }
    return Rect::MinMaxRect(x0, y0, std::max(x0, x1), std::max(y0, y1));
}

bool RectMask2D::IsRaycastLocationValid(const Vector2& screenPoint, const Camera* eventCamera) const {
    if (!isActiveAndEnabled()) return true;
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(rectTransform(), screenPoint, eventCamera, local))
        return false;
    const Rect& r = rectTransform()->rect();
    // Points on the edge count as inside. With x from 0 to 100, left padding 10 and right padding
    // 20, hits pass from 10 to 80.
    return local.x >= r.xMin() + _padding.x && local.x <= r.xMax() - _padding.z && local.y >= r.yMin() + _padding.y &&
           local.y <= r.yMax() - _padding.w;
}

ENGINE_REFLECT_BASES(RectMask2D, "Engine.RectMask2D", BASES(UIBehaviour), SERIALIZED_FIELD(_padding));

} // namespace Engine
