#pragma once
// Lays children out in a row or a column, `spacing` apart. With child control a child gets a size
// between its minimum and preferred size (and a share of the extra space by its flexible size);
// force-expand gives every child a flexible share of at least 1; child scale counts the children's
// scale in their sizes. Along the other axis each child fills or aligns within the inner area.
#include "engine/core/ReflectAccess.h"
#include "engine/ui/LayoutGroup.h"

namespace Engine {

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
    ENGINE_REFLECT_ACCESS(HorizontalOrVerticalLayoutGroup);

public:
    float spacing() const { return _spacing; }
    void SetSpacing(float value) { Set(_spacing, value); }
    bool childForceExpandWidth() const { return _childForceExpandWidth; }
    void SetChildForceExpandWidth(bool value) { Set(_childForceExpandWidth, value); }
    bool childForceExpandHeight() const { return _childForceExpandHeight; }
    void SetChildForceExpandHeight(bool value) { Set(_childForceExpandHeight, value); }
    bool childControlWidth() const { return _childControlWidth; }
    void SetChildControlWidth(bool value) { Set(_childControlWidth, value); }
    bool childControlHeight() const { return _childControlHeight; }
    void SetChildControlHeight(bool value) { Set(_childControlHeight, value); }
    bool childScaleWidth() const { return _childScaleWidth; }
    void SetChildScaleWidth(bool value) { Set(_childScaleWidth, value); }
    bool childScaleHeight() const { return _childScaleHeight; }
    void SetChildScaleHeight(bool value) { Set(_childScaleHeight, value); }
    // Children are laid out last to first.
    bool reverseArrangement() const { return _reverseArrangement; }
    void SetReverseArrangement(bool value) { Set(_reverseArrangement, value); }

protected:
    void CalcAlongAxis(int axis, bool isVertical);
    void SetChildrenAlongAxis(int axis, bool isVertical);

private:
    template <class T> void Set(T& field, T value) {
        if (field == value) return;
        field = value;
        SetDirty();
    }
    void GetChildSizes(RectTransform* child, int axis, bool controlSize, bool forceExpand, float& min,
                       float& preferred, float& flexible) const;

    float _spacing = 0.0f;
    bool _childForceExpandWidth = true;
    bool _childForceExpandHeight = true;
    bool _childControlWidth = true;
    bool _childControlHeight = true;
    bool _childScaleWidth = false;
    bool _childScaleHeight = false;
    bool _reverseArrangement = false;
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override { CalcAlongAxis(1, false); }
    void SetLayoutHorizontal() override { SetChildrenAlongAxis(0, false); }
    void SetLayoutVertical() override { SetChildrenAlongAxis(1, false); }
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override { CalcAlongAxis(1, true); }
    void SetLayoutHorizontal() override { SetChildrenAlongAxis(0, true); }
    void SetLayoutVertical() override { SetChildrenAlongAxis(1, true); }
};

} // namespace Engine
