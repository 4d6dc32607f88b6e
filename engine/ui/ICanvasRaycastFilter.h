#pragma once
// A component that decides whether a pointer over a graphic at or below it may hit that graphic
// (canvas groups that let touches through, masks that hide what lies outside them).
#include "engine/math/Vector2.h"

namespace Engine {

class Camera;

class ICanvasRaycastFilter {
public:
    virtual ~ICanvasRaycastFilter() = default;
    virtual bool IsRaycastLocationValid(const Vector2& screenPoint, const Camera* eventCamera) const = 0;
};

} // namespace Engine
