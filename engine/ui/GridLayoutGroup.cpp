/*
 * Arranges children in equal cells, with column and row counts taken from the constraint or from
 * the space available. The two input passes report the size the grid wants, and the two layout
 * passes then apply it: the horizontal one sets only child sizes, the vertical one sets the
 * positions on both axes. A flexible grid derives its rows from its current width, so the width
 * has to be settled before the vertical input is calculated.
 */
#include "engine/ui/GridLayoutGroup.h"

#include "engine/core/Reflect.h"

#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace Engine {
namespace {
// Rounds up so that a partly filled line counts: 7 children at 3 per line give (7 + 2) / 3 = 3. A
// per of 0 or less returns count and avoids the division.
int CeilDiv(int count, int per) {
    return per <= 0 ? count : (count + per - 1) / per;
}
// How many cells of `cell` with `gap` between them fit into `space`.
int CellsThatFit(float space, float cell, float gap) {
    if (cell + gap <= 0.0f) return INT_MAX;
    // A row of n cells has n - 1 gaps, so one gap is added to the space before dividing. Space
    // 320, cell 100 and gap 10 give 330 / 110 = 3; the small extra keeps rounding from losing a
    // cell that just fits.
    const float n = std::floor((space + gap + 0.001f) / (cell + gap));
    // The cap is applied before the cast because converting a float beyond the int range is
    // undefined. At least one cell is reported, even when the space is narrower than a cell.
    return std::max(1, n > static_cast<float>(INT_MAX / 2) ? INT_MAX / 2 : static_cast<int>(n));
}
} // namespace

void GridLayoutGroup::CalculateLayoutInputHorizontal() {
    LayoutGroup::CalculateLayoutInputHorizontal();
    const int count = static_cast<int>(_rectChildren.size());
    int minColumns, preferredColumns;
    if (_constraint == Constraint::FixedColumnCount) {
        minColumns = preferredColumns = _constraintCount;
    } else if (_constraint == Constraint::FixedRowCount) {
        minColumns = preferredColumns = CeilDiv(count, _constraintCount);
    } else {
        // A flexible grid can shrink to one column but prefers a roughly square shape: 10 children
        // give ceil(3.16) = 4 columns.
        minColumns = 1;
        preferredColumns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count))));
    }
    const float padding = static_cast<float>(_padding.horizontal());
    // One spacing is taken off because the last column has no gap after it: padding 20 and 3
    // columns of 100 with spacing 10 give 20 + 330 - 10 = 340.
    SetLayoutInputForAxis(padding + (_cellSize.x + _spacing.x) * static_cast<float>(minColumns) - _spacing.x,
                          padding + (_cellSize.x + _spacing.x) * static_cast<float>(preferredColumns) - _spacing.x,
                          -1.0f, 0);
}

void GridLayoutGroup::CalculateLayoutInputVertical() {
    const int count = static_cast<int>(_rectChildren.size());
    int minRows;
    if (_constraint == Constraint::FixedColumnCount) {
        minRows = CeilDiv(count, _constraintCount);
    } else if (_constraint == Constraint::FixedRowCount) {
        minRows = _constraintCount;
    } else {
        const float width = rectTransform()->rect().width;
        const int columns = CellsThatFit(width - static_cast<float>(_padding.horizontal()), _cellSize.x, _spacing.x);
        minRows = CeilDiv(count, columns);
    }
    const float space = static_cast<float>(_padding.vertical()) + (_cellSize.y + _spacing.y) * static_cast<float>(minRows) -
                        _spacing.y;
    SetLayoutInputForAxis(space, space, -1.0f, 1);
}

void GridLayoutGroup::SetCellsAlongAxis(int axis) {
    const int count = static_cast<int>(_rectChildren.size());
    if (axis == 0) {
        // Sizes first; positions need both axes and are set in the vertical pass.
        for (RectTransform* child : _rectChildren) {
            _tracker.Add(this, child,
                         DrivenTransformProperties::Anchors | DrivenTransformProperties::AnchoredPosition |
                             DrivenTransformProperties::SizeDelta);
            const Vector2 corner{0.0f, 1.0f};
            // A child is written to only when its anchors or size differ, so a settled layout
            // leaves it untouched here.
            if (!(child->anchorMin() == corner) || !(child->anchorMax() == corner) || !(child->sizeDelta() == _cellSize))
                child->Set(corner, corner, child->pivot(), child->anchoredPosition(), _cellSize);
        }
        return;
    }
    const Rect r = rectTransform()->rect();
    int cellsX = 1, cellsY = 1;
    if (_constraint == Constraint::FixedColumnCount) {
        cellsX = _constraintCount;
        // The other count stays 1 while all children fit into a single line.
        if (count > cellsX) cellsY = CeilDiv(count, cellsX);
    } else if (_constraint == Constraint::FixedRowCount) {
        cellsY = _constraintCount;
        if (count > cellsY) cellsX = CeilDiv(count, cellsY);
    } else {
        cellsX = CellsThatFit(r.width - static_cast<float>(_padding.horizontal()), _cellSize.x, _spacing.x);
        cellsY = CellsThatFit(r.height - static_cast<float>(_padding.vertical()), _cellSize.y, _spacing.y);
    }
    // Relies on the numeric values of Corner: the remainder picks right, the quotient picks lower.
    // LowerRight, 3, gives 1 and 1, so reordering the enum would break this.
    const int cornerX = static_cast<int>(_startCorner) % 2;
    const int cornerY = static_cast<int>(_startCorner) / 2;
    int perMainAxis, actualX, actualY;
    if (_startAxis == Axis::Horizontal) {
        perMainAxis = cellsX;
        // Limits the counts to the cells really occupied, so that alignment works on the visible
        // block: 3 children in a grid 5 columns wide give actualX 3 and actualY 1. The inner max
        // keeps the upper bound at 1 or more when there are no children, as std::clamp needs.
        actualX = std::clamp(cellsX, 1, std::max(1, count));
        actualY = std::clamp(cellsY, 1, std::max(1, CeilDiv(count, perMainAxis)));
    } else {
        perMainAxis = cellsY;
        actualY = std::clamp(cellsY, 1, std::max(1, count));
        actualX = std::clamp(cellsX, 1, std::max(1, CeilDiv(count, perMainAxis)));
    }
    const Vector2 required{static_cast<float>(actualX) * _cellSize.x + static_cast<float>(actualX - 1) * _spacing.x,
                           static_cast<float>(actualY) * _cellSize.y + static_cast<float>(actualY - 1) * _spacing.y};
    const Vector2 start{GetStartOffset(0, required.x), GetStartOffset(1, required.y)};
    for (int i = 0; i < count; ++i) {
        int x, y;
        if (_startAxis == Axis::Horizontal) {
            x = i % perMainAxis;
            y = i / perMainAxis;
        } else {
            x = i / perMainAxis;
            y = i % perMainAxis;
        }
        // Mirrors the index within the occupied columns, so with 3 columns the first child moves
        // from 0 to 2. Rows work the same way.
        if (cornerX == 1) x = actualX - 1 - x;
        if (cornerY == 1) y = actualY - 1 - y;
        RectTransform* child = _rectChildren[static_cast<size_t>(i)];
        // Cells are one size plus one spacing apart: start 10, width 100, spacing 5 and column 2
        // give 10 + 210 = 220.
        SetChildAlongAxis(child, 0, start.x + (_cellSize.x + _spacing.x) * static_cast<float>(x), _cellSize.x);
        SetChildAlongAxis(child, 1, start.y + (_cellSize.y + _spacing.y) * static_cast<float>(y), _cellSize.y);
    }
}

ENGINE_REFLECT_ENUM(GridLayoutGroup::Corner, "Engine.GridLayoutGroup.Corner", VALUE(UpperLeft), VALUE(UpperRight),
                    VALUE(LowerLeft), VALUE(LowerRight));
ENGINE_REFLECT_ENUM(GridLayoutGroup::Axis, "Engine.GridLayoutGroup.Axis", VALUE(Horizontal), VALUE(Vertical));
ENGINE_REFLECT_ENUM(GridLayoutGroup::Constraint, "Engine.GridLayoutGroup.Constraint", VALUE(Flexible),
                    VALUE(FixedColumnCount), VALUE(FixedRowCount));
ENGINE_REFLECT_BASES(GridLayoutGroup, "Engine.GridLayoutGroup", BASES(LayoutGroup), SERIALIZED_FIELD(_startCorner),
                     SERIALIZED_FIELD(_startAxis), SERIALIZED_FIELD(_cellSize), SERIALIZED_FIELD(_spacing),
                     SERIALIZED_FIELD(_constraint), SERIALIZED_FIELD(_constraintCount));

} // namespace Engine
