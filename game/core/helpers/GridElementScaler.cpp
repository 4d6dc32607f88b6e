/*
 * Resizes the cells of a fixed-column grid once at start so that the columns fill the object's
 * width at the cells' original proportions.
 */
#include "game/core/helpers/GridElementScaler.h"

#include "engine/core/Reflect.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/RectTransform.h"

namespace Game {

ENGINE_REFLECT_BASES(GridElementScaler, "Game.GridElementScaler", BASES(Engine::UIBehaviour));

void GridElementScaler::Awake() {
    _grid = GetComponent<Engine::GridLayoutGroup>();
    // Read before ApplyScale overwrites the cell size; a 200 by 100 cell gives 2.
    if (_grid && _grid->cellSize().y > 0.0f) _aspectRatio = _grid->cellSize().x / _grid->cellSize().y;
}

void GridElementScaler::Start() {
    ApplyScale();
}

void GridElementScaler::ApplyScale() {
    Engine::GridLayoutGroup* grid = _grid.get();
    Engine::RectTransform* own = rectTransform();
    if (!grid || !own || grid->constraint() != Engine::GridLayoutGroup::Constraint::FixedColumnCount) return;
    const int columns = grid->constraintCount();
    // A width of 1000 with padding 20, spacing 10 and four columns gives (1000 - 20 - 30) / 4 =
    // 237.5.
    const float width = (own->rect().width - static_cast<float>(grid->padding().horizontal()) -
                         grid->spacing().x * static_cast<float>(columns - 1)) /
                        static_cast<float>(columns);
    // At ratio 2 that width gives a height of 118.75; without a positive ratio the cells become
    // square.
    grid->SetCellSize({width, _aspectRatio > 0.0f ? width / _aspectRatio : width});
}

} // namespace Game
