/*
 * Turns a pointer position into an ordered list of hit graphics on one canvas. Raycast has the
 * draw lists built, lets Collect walk the transform tree and fill the shared scratch list _hits,
 * sorts that list by depth and appends one result per surviving graphic. Filtering is split:
 * Collect rejects whatever is inactive, not drawn or not under the point, while Raycast rejects
 * graphics that face away or lie behind the ray. Both work with the camera of the canvas, which
 * may be null.
 */
#include "engine/ui/GraphicRaycaster.h"

#include "engine/core/Reflect.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasRenderer.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/UISystem.h"

#include <algorithm>

namespace Engine {

Canvas* GraphicRaycaster::canvas() const {
    return GetComponent<Canvas>();
}

Camera* GraphicRaycaster::eventCamera() const {
    const Canvas* c = canvas();
    return c ? c->eventCamera() : nullptr;
}

// The canvas's own sorting order counts only while the root canvas is a screen-space overlay. In
// other modes, or without a canvas, the base class decides.
int GraphicRaycaster::sortOrderPriority() const {
    const Canvas* c = canvas();
    if (c && c->rootCanvas()->effectiveRenderMode() == RenderMode::ScreenSpaceOverlay) return c->sortingOrder();
    return BaseRaycaster::sortOrderPriority();
}

int GraphicRaycaster::renderOrderPriority() const {
    const Canvas* c = canvas();
    if (c && c->rootCanvas()->effectiveRenderMode() == RenderMode::ScreenSpaceOverlay)
        return c->sortingCanvas()->renderOrder();
    return BaseRaycaster::renderOrderPriority();
}

// Falls back to this raycaster when there is no canvas, or when the root has no enabled raycaster,
// so the result is never null.
BaseRaycaster* GraphicRaycaster::rootRaycaster() const {
    const Canvas* c = canvas();
    if (!c) return const_cast<GraphicRaycaster*>(this);
    if (auto* r = c->rootCanvas()->GetComponent<GraphicRaycaster>(); r && r->isActiveAndEnabled()) return r;
    return const_cast<GraphicRaycaster*>(this);
}

// Visits a parent before its children, so _hits fills in hierarchy order. An inactive object ends
// the walk for its whole subtree.
void GraphicRaycaster::Collect(Transform* t, Canvas* own, const Vector2& point, const Camera* camera) {
    GameObject* go = t->gameObject();
    if (!go->activeInHierarchy()) return;
    // Graphics under a nested canvas with a raycaster of its own are that raycaster's.
    if (Canvas* c = go->GetComponent<Canvas>(); c && c != own && c->isActiveAndEnabled()) {
        // The test against own above keeps the starting canvas, which carries this very raycaster,
        // from ending its own walk.
        if (auto* r = go->GetComponent<GraphicRaycaster>(); r && r->isActiveAndEnabled()) return;
    }
    for (const auto& component : go->components()) {
        auto* g = CachedCast<Graphic>(component.get());
        if (!g || g->IsDestroyed() || !g->isActiveAndEnabled() || !g->raycastTarget()) continue;
        const CanvasRenderer* renderer = g->canvasRenderer();
        if (g->depth() == -1 || renderer->cull()) continue;
        // The rectangle test comes first, so the graphic's own Raycast runs only for points
        // already inside it.
        if (!RectTransformUtility::RectangleContainsScreenPoint(g->rectTransform(), point, camera)) continue;
        if (!g->Raycast(point, camera)) continue;
        _hits.push_back(g);
    }
    for (int i = 0; i < t->childCount(); ++i) Collect(t->GetChild(i), own, point, camera);
}

void GraphicRaycaster::Raycast(const PointerEventData& eventData, std::vector<RaycastResult>& results) {
    Canvas* c = canvas();
    if (!c || !c->isActiveAndEnabled()) return;
    // The graphics' depths come from the draw lists, which a frame that draws nothing leaves unbuilt.
    UISystem::Current().BuildDeferredDrawLists();
    const Camera* camera = eventCamera();
    const Vector2 point = eventData.position();
    if (camera) {
        // Points exactly on an edge of the pixel rectangle still count as inside.
        const Rect r = camera->pixelRect();
        if (point.x < r.xMin() || point.y < r.yMin() || point.x > r.xMax() || point.y > r.yMax()) return;
    }
    _hits.clear();
    Collect(c->transform(), c, point, camera);
    // A stable sort keeps hierarchy order between graphics of equal depth.
    std::stable_sort(_hits.begin(), _hits.end(), [](const Graphic* a, const Graphic* b) { return a->depth() > b->depth(); });

    Ray ray;
    if (camera) ray = camera->ScreenPointToRay({point.x, point.y, 0.0f});
    const Vector3 viewDirection = camera ? camera->transform()->forward() : Vector3::forward();
    for (Graphic* g : _hits) {
        const Transform* gt = g->transform();
        const Vector3 facing = gt->rotation() * Vector3::forward();
        // A dot product of 0 means the graphic is seen edge-on, which is skipped along with
        // reversed ones.
        if (_ignoreReversedGraphics && Vector3::Dot(viewDirection, facing) <= 0.0f) continue;
        float distance = 0.0f;
        Vector3 world{point.x, point.y, 0.0f};
        if (camera && c->rootCanvas()->effectiveRenderMode() != RenderMode::ScreenSpaceOverlay) {
            // Intersects the ray with the graphic's plane. With facing and ray direction both (0,
            // 0, 1), origin z 0 and graphic z 5, the distance is 5 / 1 = 5. A ray parallel to the
            // plane would divide by zero, and a negative distance means the plane is behind the
            // origin.
            const float along = Vector3::Dot(facing, ray.direction);
            if (along == 0.0f) continue;
            distance = Vector3::Dot(facing, gt->position() - ray.origin) / along;
            if (distance < 0.0f) continue;
            world = ray.GetPoint(distance);
        }
        RaycastResult hit;
        hit.gameObject = g->gameObject();
        hit.module = this;
        hit.distance = distance;
        // The index continues from hits already in the list: with three entries present, the next
        // gets 3.
        hit.index = static_cast<float>(results.size());
        hit.depth = g->depth();
        hit.sortingOrder = c->sortingCanvas()->sortingOrder();
        hit.screenPosition = point;
        hit.worldPosition = world;
        hit.worldNormal = -facing;
        results.push_back(hit);
    }
}

ENGINE_REFLECT_ENUM(GraphicRaycaster::BlockingObjects, "Engine.GraphicRaycaster.BlockingObjects", VALUE(None),
                    VALUE(TwoD), VALUE(ThreeD), VALUE(All));
// _hits is left out of serialization because every cast that reaches Collect refills it.
ENGINE_REFLECT_BASES(GraphicRaycaster, "Engine.GraphicRaycaster", BASES(BaseRaycaster),
                     SERIALIZED_FIELD(_ignoreReversedGraphics), SERIALIZED_FIELD(_blockingObjects));

} // namespace Engine
