#pragma once
// Lays children out in a grid of equal cells filled row by row (or column by column) from a chosen
// corner; the number of columns (or rows) can be fixed, otherwise as many fit as the width allows.
#include "engine/core/ReflectAccess.h"
#include "engine/math/Vector2.h"
#include "engine/ui/LayoutGroup.h"

namespace Engine {

class GridLayoutGroup : public LayoutGroup {
    ENGINE_REFLECT_ACCESS(GridLayoutGroup);

public:
    enum class Corner { UpperLeft = 0, UpperRight = 1, LowerLeft = 2, LowerRight = 3 };
    enum class Axis { Horizontal = 0, Vertical = 1 };
    enum class Constraint { Flexible = 0, FixedColumnCount = 1, FixedRowCount = 2 };

    Corner startCorner() const { return _startCorner; }
    void SetStartCorner(Corner value) { Set(_startCorner, value); }
    Axis startAxis() const { return _startAxis; }
    void SetStartAxis(Axis value) { Set(_startAxis, value); }
    const Vector2& cellSize() const { return _cellSize; }
    void SetCellSize(const Vector2& value) { Set(_cellSize, value); }
    const Vector2& spacing() const { return _spacing; }
    void SetSpacing(const Vector2& value) { Set(_spacing, value); }
    Constraint constraint() const { return _constraint; }
    void SetConstraint(Constraint value) { Set(_constraint, value); }
    int constraintCount() const { return _constraintCount; }
    void SetConstraintCount(int value) { Set(_constraintCount, value < 1 ? 1 : value); }

    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override { SetCellsAlongAxis(0); }
    void SetLayoutVertical() override { SetCellsAlongAxis(1); }

private:
    template <class T> void Set(T& field, T value) {
        if (field == value) return;
        field = value;
        SetDirty();
    }
    void SetCellsAlongAxis(int axis);

    Corner _startCorner = Corner::UpperLeft;
    Axis _startAxis = Axis::Horizontal;
    Vector2 _cellSize{100.0f, 100.0f};
    Vector2 _spacing{0.0f, 0.0f};
    Constraint _constraint = Constraint::Flexible;
    int _constraintCount = 2;
};

} // namespace Engine
