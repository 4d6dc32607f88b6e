#pragma once
// Clips everything below it to its rectangle (shrunk by `padding`: left, bottom, right, top), without
// the stencil buffer: graphics wholly outside are culled and the rest are cut at the edges as they
// draw. Pointer hits outside the rectangle do not reach what lies below it. Nested rect masks clip to
// the intersection of their rectangles.
#include "engine/core/ReflectAccess.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector4.h"
#include "engine/ui/ICanvasRaycastFilter.h"
#include "engine/ui/UIBehaviour.h"

namespace Engine {

class RectMask2D : public UIBehaviour, public ICanvasRaycastFilter {
    ENGINE_REFLECT_ACCESS(RectMask2D);

public:
    const Vector4& padding() const { return _padding; }
    void SetPadding(const Vector4& value) { _padding = value; }

    // The clipping rectangle in the space of `canvasTransform`: the bounding box of its padded
    // corners (rotated masks clip to that box).
    Rect ClipRectIn(const Transform* canvasTransform) const;

    bool IsRaycastLocationValid(const Vector2& screenPoint, const Camera* eventCamera) const override;

private:
    Vector4 _padding;
};

} // namespace Engine
