/*
 * Copies another rectangle's place and size by way of world space: the corners are read in world
 * coordinates, brought into the parent's local space and turned into a position and a size for the
 * component's own rectangle.
 */
#include "game/core/helpers/WidgetRectHelper.h"

#include "engine/core/Reflect.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"

#include <array>

namespace Game {

ENGINE_REFLECT_BASES(WidgetRectHelper, "Game.WidgetRectHelper", BASES(Engine::Component));

Engine::RectTransform* WidgetRectHelper::RectTrans() {
    if (!OwnRTrans) OwnRTrans = Engine::RectTransform::Of(transform());
    return OwnRTrans.get();
}

void WidgetRectHelper::ClonePositionSize(Engine::RectTransform* inTrans, const Engine::Vector3& customScale) {
    Engine::RectTransform* own = RectTrans();
    if (!inTrans || !own) return;
    inTrans->ForceUpdateRectTransforms();
    std::array<Engine::Vector3, 4> corners;
    inTrans->GetWorldCorners(corners);
    if (const Engine::Transform* parent = transform()->parent())
        for (Engine::Vector3& corner : corners)
            corner = parent->InverseTransformPoint(corner);
    // Corner 0 is bottom left, 1 top left and 2 top right. With (10, 20), (10, 60) and (110, 60)
    // the size is 100 by 40 and the position becomes the middle, (60, 40).
    const float width = corners[2].x - corners[1].x;
    const float height = corners[1].y - corners[0].y;
    transform()->SetLocalPosition({corners[0].x + width / 2.0f, corners[0].y + height / 2.0f, 0.0f});
    own->SetSizeDelta({width * customScale.y, height * customScale.y});
}

} // namespace Game
