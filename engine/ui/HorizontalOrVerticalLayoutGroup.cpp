/*
 * Serves rows and columns with one algorithm, where axis selects width (0) or height (1) and
 * isVertical tells how the children are stacked. CalcAlongAxis condenses the children into
 * minimum, preferred and flexible totals, and SetChildrenAlongAxis reads those totals back to
 * share out the real size. For each axis the calculation therefore has to run before the
 * placement. Both measure children through GetChildSizes, which keeps totals and placement
 * consistent.
 */
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

#include "engine/core/Reflect.h"

#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace Engine {

// A child whose size is not controlled reports its sizeDelta as both minimum and preferred, so it
// cannot shrink or grow. Force-expand still gives it a flexible share, which widens the slot
// around it and not the child itself.
void HorizontalOrVerticalLayoutGroup::GetChildSizes(RectTransform* child, int axis, bool controlSize,
                                                    bool forceExpand, float& min, float& preferred,
                                                    float& flexible) const {
    if (!controlSize) {
        min = child->sizeDelta()[axis];
        preferred = min;
        flexible = 0.0f;
    } else {
        min = LayoutUtility::GetMinSize(child, axis);
        preferred = LayoutUtility::GetPreferredSize(child, axis);
        flexible = LayoutUtility::GetFlexibleSize(child, axis);
    }
    if (forceExpand) flexible = std::max(flexible, 1.0f);
}

void HorizontalOrVerticalLayoutGroup::CalcAlongAxis(int axis, bool isVertical) {
    const float padding = static_cast<float>(axis == 0 ? _padding.horizontal() : _padding.vertical());
    const bool control = axis == 0 ? _childControlWidth : _childControlHeight;
    const bool useScale = axis == 0 ? _childScaleWidth : _childScaleHeight;
    const bool expand = axis == 0 ? _childForceExpandWidth : _childForceExpandHeight;
    float totalMin = padding, totalPreferred = padding, totalFlexible = 0.0f;
    // True when the axis runs across the stacking direction: the height of a row or the width of a
    // column.
    const bool alongOtherAxis = isVertical ^ (axis == 1);
    for (RectTransform* child : _rectChildren) {
        float min, preferred, flexible;
        GetChildSizes(child, axis, control, expand, min, preferred, flexible);
        const float scale = useScale ? child->transform()->localScale()[axis] : 1.0f;
        if (alongOtherAxis) {
            // Across the stack the largest child decides, so padding is part of each comparison
            // and not added up.
            totalMin = std::max(min * scale + padding, totalMin);
            totalPreferred = std::max(preferred * scale + padding, totalPreferred);
            totalFlexible = std::max(flexible, totalFlexible);
        } else {
            totalMin += min * scale + _spacing;
            totalPreferred += preferred * scale + _spacing;
            totalFlexible += flexible;
        }
    }
    if (!alongOtherAxis && !_rectChildren.empty()) {
        // The loop adds a spacing after every child, so the last one is removed: sizes 50 and 70
        // with spacing 10 give 50 + 10 + 70 + 10 - 10 = 130. Without children none was added,
        // hence the check for empty.
        totalMin -= _spacing;
        totalPreferred -= _spacing;
    }
    // Keeps preferred from falling below the minimum, which the interpolation during placement
    // relies on.
    totalPreferred = std::max(totalMin, totalPreferred);
    SetLayoutInputForAxis(totalMin, totalPreferred, totalFlexible, axis);
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis, bool isVertical) {
    const float size = rectTransform()->rect().size()[axis];
    const bool control = axis == 0 ? _childControlWidth : _childControlHeight;
    const bool useScale = axis == 0 ? _childScaleWidth : _childScaleHeight;
    const bool expand = axis == 0 ? _childForceExpandWidth : _childForceExpandHeight;
    const float alignment = GetAlignmentOnAxis(axis);
    const bool alongOtherAxis = isVertical ^ (axis == 1);
    const int count = static_cast<int>(_rectChildren.size());
    // Reversal only changes the order of reading: with 4 children, i = 0 fetches index 3, and
    // _rectChildren stays as it is.
    auto childAt = [&](int i) { return _rectChildren[static_cast<size_t>(_reverseArrangement ? count - 1 - i : i)]; };
    if (alongOtherAxis) {
        const float inner = size - static_cast<float>(axis == 0 ? _padding.horizontal() : _padding.vertical());
        for (int i = 0; i < count; ++i) {
            RectTransform* child = childAt(i);
            float min, preferred, flexible;
            GetChildSizes(child, axis, control, expand, min, preferred, flexible);
            const float scale = useScale ? child->transform()->localScale()[axis] : 1.0f;
            // A flexible child may fill the inner area, others stop at their preferred size. With
            // size 200, inner 180, minimum 50 and preferred 100 the result is 180 or 100. The
            // minimum holds even when it exceeds the inner area.
            const float required = Mathf::Clamp(inner, min, flexible > 0.0f ? size : preferred);
            const float start = GetStartOffset(axis, required * scale);
            if (control) {
                SetChildAlongAxisWithScale(child, axis, start, required, scale);
            } else {
                // The child keeps its own size and is aligned inside its slot: slot 180, child 100
                // and alignment 0.5 shift it by 40.
                const float offsetInCell = (required - child->sizeDelta()[axis]) * alignment;
                SetChildAlongAxisWithScale(child, axis, start + offsetInCell, scale);
            }
        }
        return;
    }
    float position = static_cast<float>(axis == 0 ? _padding.left : _padding.top);
    float itemFlexibleMultiplier = 0.0f;
    const float surplus = size - GetTotalPreferredSize(axis);
    if (surplus > 0.0f) {
        if (GetTotalFlexibleSize(axis) == 0.0f) {
            // With no child to take the surplus, the whole block is aligned instead. The padding
            // is taken off the total because GetStartOffset is given the size of the content
            // alone.
            position = GetStartOffset(axis, GetTotalPreferredSize(axis) -
                                                static_cast<float>(axis == 0 ? _padding.horizontal() : _padding.vertical()));
        } else if (GetTotalFlexibleSize(axis) > 0.0f) {
            // Surplus per unit of flexible size: 60 left over and a total of 3 give 20, so a child
            // with flexible 2 grows by 40.
            itemFlexibleMultiplier = surplus / GetTotalFlexibleSize(axis);
        }
    }
    float minMaxLerp = 0.0f;
    // Tells how far the group lies between its minimum and preferred totals. Size 150 between 100
    // and 200 gives 0.5, so a child ranging from 20 to 60 gets 40. Equal totals would divide by
    // zero and leave the factor at 0, where minimum sizes apply.
    if (GetTotalMinSize(axis) != GetTotalPreferredSize(axis))
        minMaxLerp = Mathf::Clamp01((size - GetTotalMinSize(axis)) / (GetTotalPreferredSize(axis) - GetTotalMinSize(axis)));
    for (int i = 0; i < count; ++i) {
        RectTransform* child = childAt(i);
        float min, preferred, flexible;
        GetChildSizes(child, axis, control, expand, min, preferred, flexible);
        const float scale = useScale ? child->transform()->localScale()[axis] : 1.0f;
        float childSize = Mathf::Lerp(min, preferred, minMaxLerp);
        childSize += flexible * itemFlexibleMultiplier;
        if (control) {
            SetChildAlongAxisWithScale(child, axis, position, childSize, scale);
        } else {
            const float offsetInCell = (childSize - child->sizeDelta()[axis]) * alignment;
            SetChildAlongAxisWithScale(child, axis, position + offsetInCell, scale);
        }
        // Advances by the slot and not by the child's own size, so an uncontrolled child still
        // takes up its full share.
        position += childSize * scale + _spacing;
    }
}

// The base class's pass runs first, before CalcAlongAxis reads _rectChildren. The vertical
// counterparts call CalcAlongAxis directly and work on the same list.
void HorizontalLayoutGroup::CalculateLayoutInputHorizontal() {
    LayoutGroup::CalculateLayoutInputHorizontal();
    CalcAlongAxis(0, false);
}

void VerticalLayoutGroup::CalculateLayoutInputHorizontal() {
    LayoutGroup::CalculateLayoutInputHorizontal();
    CalcAlongAxis(0, true);
}

ENGINE_REFLECT_BASES(HorizontalOrVerticalLayoutGroup, "Engine.HorizontalOrVerticalLayoutGroup", BASES(LayoutGroup),
                     SERIALIZED_FIELD(_spacing), SERIALIZED_FIELD(_childForceExpandWidth),
                     SERIALIZED_FIELD(_childForceExpandHeight), SERIALIZED_FIELD(_childControlWidth),
                     SERIALIZED_FIELD(_childControlHeight), SERIALIZED_FIELD(_childScaleWidth),
                     SERIALIZED_FIELD(_childScaleHeight), SERIALIZED_FIELD(_reverseArrangement));
// The row and column classes add no fields; their settings are serialized through the shared base.
ENGINE_REFLECT_BASES(HorizontalLayoutGroup, "Engine.HorizontalLayoutGroup", BASES(HorizontalOrVerticalLayoutGroup));
ENGINE_REFLECT_BASES(VerticalLayoutGroup, "Engine.VerticalLayoutGroup", BASES(HorizontalOrVerticalLayoutGroup));

} // namespace Engine
