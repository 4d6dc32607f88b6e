/*
 * Computes a grid's column count and height from its number of children, the cell size and the
 * available width. Start gathers the layout group and the rectangle, measures the first child and
 * then runs UpdateGrid; later enables run it again on those kept values. The child count and the
 * width are read afresh on each update, but the cell size is not measured again.
 */
#include "game/core/helpers/UIGridFitter.h"

#include "engine/core/Reflect.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace Game {

ENGINE_REFLECT_BASES(UIGridFitter, "Game.UIGridFitter", BASES(Engine::UIBehaviour), FIELD(FitToChildren),
                     FIELD(SizeParent), FIELD(childSize));

void UIGridFitter::Start() {
    gridLayoutGroup = GetComponent<Engine::GridLayoutGroup>();
    gridRect = rectTransform();
    if (!SizeParent) SizeParent = gridRect;
    if (transform()->childCount() > 0)
        if (Engine::RectTransform* first = Engine::RectTransform::Of(transform()->GetChild(0)))
            childSize = first->rect().size();
    _started = true;
    UpdateGrid(false);
}

void UIGridFitter::OnEnable() {
    // An enable that comes before Start is skipped, because the rectangle and the cell size have
    // not been gathered yet.
    if (_started) UpdateGrid(false);
}

void UIGridFitter::UpdateGrid(bool forceCanvasUpdate) {
    Engine::RectTransform* rect = gridRect.get();
    if (!rect) return;
    const int children = transform()->childCount();
    if (children == 0) {
        rect->SetSizeDelta({rect->sizeDelta().x, 0.0f});
    } else if (FitToChildren && SizeParent && gridLayoutGroup) {
        // One spacing is added to the width because n columns have only n - 1 gaps: a width of 320
        // with cells of 100 and a spacing of 10 gives 330 / 110 = 3 columns.
        const float spacing = gridLayoutGroup->spacing().x;
        const float cell = spacing + childSize.x;
        // A space narrower than one cell still holds one column (no column would divide by zero).
        const int columns =
            cell > 0.0f ? std::max(Engine::Mathf::FloorToInt((SizeParent->rect().width + spacing) / cell), 1)
                        : 1;
        // Rounds up, so a partly filled row counts: 7 children in 3 columns give (7 + 2) / 3 = 3
        // rows.
        const int rows = (children + columns - 1) / columns;
        gridLayoutGroup->SetCellSize(childSize);
        gridLayoutGroup->SetConstraint(Engine::GridLayoutGroup::Constraint::FixedColumnCount);
        gridLayoutGroup->SetConstraintCount(columns);
        rect->SetSizeDelta({rect->sizeDelta().x, static_cast<float>(rows) * (spacing + childSize.y)});
    }
    if (forceCanvasUpdate) Engine::Canvas::ForceUpdateCanvases();
}

} // namespace Game
