#pragma once
// Sizes the cells of a fixed-column grid to the grid's width, keeping the cells' aspect ratio (taken
// from the grid's cell size when the scaler is created). Recomputed at start and whenever the grid's
// rectangle changes size; a grid with another constraint is left alone.
#include "engine/core/Object.h"
#include "engine/ui/UIBehaviour.h"

namespace Engine {
class GridLayoutGroup;
}

namespace Game {

class GridElementScaler final : public Engine::UIBehaviour {
public:
    void ApplyScale();

protected:
    bool ReceivesFrameCallbacks() const override { return true; } // for Start
    void Awake() override;
    void Start() override;
    void OnRectTransformDimensionsChange() override { ApplyScale(); }

private:
    Engine::Ref<Engine::GridLayoutGroup> _grid;
    float _aspectRatio = 1.0f; // cell width / cell height
};

} // namespace Game
