/*
 * Resolves a slide's direction to a vector in the xy plane: the eight named directions give
 * constants, and other values fall through to the custom vector.
 */
#include "framework/effects/effectorsdata/SlideEffectorData.h"

#include "engine/core/Reflect.h"
#include "framework/effects/effectors/SlideEffector.h"

namespace Vantrel::Effects::Internal {

const Engine::TypeInfo* SlideEffectorData::InstanceType() const {
    return Engine::TypeOf<SlideEffector>();
}

Engine::Vector3 SlideEffectorData::ReflectedDirection() const {
    switch (Direction()) {
    case SlideDirection::Top:
        return {0, 1, 0};
    case SlideDirection::TopRight:
        // Both axes count in full, so a diagonal has a length of about 1.414 against 1 for a
        // straight direction.
        return {1, 1, 0};
    case SlideDirection::Right:
        return {1, 0, 0};
    case SlideDirection::BottomRight:
        return {1, -1, 0};
    case SlideDirection::Bottom:
        return {0, -1, 0};
    case SlideDirection::BottomLeft:
        return {-1, -1, 0};
    case SlideDirection::Left:
        return {-1, 0, 0};
    case SlideDirection::TopLeft:
        return {-1, 1, 0};
    default:
        break;
    }
    const Engine::Vector3& custom = CustomDirectionVector();
    const float length = custom.magnitude();
    // Dividing by the length keeps just the direction: (3, 0, 4) has length 5 and gives (0.6, 0,
    // 0.8). The threshold keeps a zero vector from dividing by zero.
    return length > 0.00001f ? custom / length : Engine::Vector3::zero();
}

ENGINE_REFLECT_BASES(SlideEffectorData, "Vantrel.Effects.Internal.SlideEffectorData", BASES(EffectorData));

} // namespace Vantrel::Effects::Internal
