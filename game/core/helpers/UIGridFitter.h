#pragma once
// Chooses the number of columns of a grid from the width available (SizeParent's) and the size of one
// child, and sizes the grid's rectangle to its rows. At least one column is kept, however narrow the
// space; a grid without children gets height 0. Recomputed at start and whenever it is enabled again.
#include "engine/core/Object.h"
#include "engine/math/Vector2.h"
#include "engine/ui/UIBehaviour.h"

namespace Engine {
class GridLayoutGroup;
class RectTransform;
} // namespace Engine

namespace Game {

class UIGridFitter final : public Engine::UIBehaviour {
public:
    bool FitToChildren = true;
    // The rectangle whose width is available; the grid's own when not set.
    Engine::Ref<Engine::RectTransform> SizeParent;
    // The size of one cell, measured from the first child at start.
    Engine::Vector2 childSize;

    void UpdateGrid(bool forceCanvasUpdate);

protected:
    bool ReceivesFrameCallbacks() const override { return true; } // for Start
    void Start() override;
    void OnEnable() override;

private:
    Engine::Ref<Engine::RectTransform> gridRect;
    Engine::Ref<Engine::GridLayoutGroup> gridLayoutGroup;
    bool _started = false;
};

} // namespace Game
