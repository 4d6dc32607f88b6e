#pragma once
// Base of the layout groups: components that place and size the active children of their object
// (those not ignoring layout), inside `padding`, aligned by `childAlignment`. As layout elements they
// report the total sizes their children need.
#include "engine/core/ReflectAccess.h"
#include "engine/math/Vector2.h"
#include "engine/ui/DrivenRectTransformTracker.h"
#include "engine/ui/ILayoutElement.h"
#include "engine/ui/RectOffset.h"
#include "engine/render/TextAnchor.h"
#include "engine/ui/UIBehaviour.h"

#include <vector>

namespace Engine {

class LayoutGroup : public UIBehaviour, public ILayoutElement, public ILayoutGroup {
    ENGINE_REFLECT_ACCESS(LayoutGroup);

public:
    const RectOffset& padding() const { return _padding; }
    void SetPadding(const RectOffset& value);
    TextAnchor childAlignment() const { return _childAlignment; }
    void SetChildAlignment(TextAnchor value);

    // Gathers the children taking part in layout; derived groups then add up their sizes.
    void CalculateLayoutInputHorizontal() override;
    float minWidth() const override { return _totalMin.x; }
    float preferredWidth() const override { return _totalPreferred.x; }
    float flexibleWidth() const override { return _totalFlexible.x; }
    float minHeight() const override { return _totalMin.y; }
    float preferredHeight() const override { return _totalPreferred.y; }
    float flexibleHeight() const override { return _totalFlexible.y; }
    int layoutPriority() const override { return 0; }

    const std::vector<RectTransform*>& rectChildren() const { return _rectChildren; }

protected:
    void OnEnable() override { SetDirty(); }
    void OnDisable() override;
    void OnRectTransformDimensionsChange() override;
    void OnTransformChildrenChanged() override { SetDirty(); }
    void OnDidApplyAnimationProperties() override { SetDirty(); }

    float GetTotalMinSize(int axis) const { return _totalMin[axis]; }
    float GetTotalPreferredSize(int axis) const { return _totalPreferred[axis]; }
    float GetTotalFlexibleSize(int axis) const { return _totalFlexible[axis]; }
    // The offset along an axis at which content of the given size starts, by the child alignment.
    float GetStartOffset(int axis, float requiredSpaceWithoutPadding) const;
    float GetAlignmentOnAxis(int axis) const;
    void SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int axis);
    // Places a child along an axis from the top-left corner (its anchors moved there), with or without
    // setting its size; `scaleFactor` is the child's scale along the axis when it counts.
    void SetChildAlongAxis(RectTransform* child, int axis, float position);
    void SetChildAlongAxis(RectTransform* child, int axis, float position, float size);
    void SetChildAlongAxisWithScale(RectTransform* child, int axis, float position, float scaleFactor);
    void SetChildAlongAxisWithScale(RectTransform* child, int axis, float position, float size, float scaleFactor);
    bool isRootLayoutGroup() const;
    void SetDirty();

    RectOffset _padding;
    TextAnchor _childAlignment = TextAnchor::UpperLeft;
    DrivenRectTransformTracker _tracker;
    std::vector<RectTransform*> _rectChildren;

private:
    Vector2 _totalMin;
    Vector2 _totalPreferred;
    Vector2 _totalFlexible;
};

} // namespace Engine
