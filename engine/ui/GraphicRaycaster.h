#pragma once
// Finds the graphics of its canvas (and of nested canvases without a raycaster of their own) under a pointer: graphics that take hits, were drawn last frame,
// hold the point in their rectangle and are let through by the filters above them (canvas groups,
// masks). Hits come top-most (drawn last) first. Graphics turned away from the viewer are skipped
// unless ignoreReversedGraphics is off.
#include "engine/core/ReflectAccess.h"
#include "engine/ui/BaseRaycaster.h"

namespace Engine {

class Canvas;
class Graphic;

class GraphicRaycaster : public BaseRaycaster {
    ENGINE_REFLECT_ACCESS(GraphicRaycaster);

public:
    // What may block hits in front of the canvas (kept for configuration; the UI does not block on
    // scene objects).
    enum class BlockingObjects { None = 0, TwoD = 1, ThreeD = 2, All = 3 };

    bool ignoreReversedGraphics() const { return _ignoreReversedGraphics; }
    void SetIgnoreReversedGraphics(bool value) { _ignoreReversedGraphics = value; }
    BlockingObjects blockingObjects() const { return _blockingObjects; }
    void SetBlockingObjects(BlockingObjects value) { _blockingObjects = value; }

    Canvas* canvas() const;
    void Raycast(const PointerEventData& eventData, std::vector<RaycastResult>& results) override;
    Camera* eventCamera() const override;
    int sortOrderPriority() const override;
    int renderOrderPriority() const override;
    BaseRaycaster* rootRaycaster() const override;

private:
    void Collect(Transform* t, Canvas* canvas, const Vector2& point, const Camera* camera);

    bool _ignoreReversedGraphics = true;
    BlockingObjects _blockingObjects = BlockingObjects::None;
    std::vector<Graphic*> _hits; // scratch, sorted by depth
};

} // namespace Engine
