/*
 * Gathers the children that take part in a group's layout and gives derived groups the arithmetic
 * to align and place them. CalculateLayoutInputHorizontal refills _rectChildren and clears the
 * tracker; derived groups then store totals through SetLayoutInputForAxis and place children
 * through the SetChildAlongAxis overloads, which end in one function that does the writing. Axis 0
 * is horizontal, 1 vertical. Property changes go through SetDirty, which defers the request while
 * a layout pass runs.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/core/Reflect.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/CanvasUpdateRegistry.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

void LayoutGroup::SetPadding(const RectOffset& value) {
    if (_padding == value) return;
    _padding = value;
    SetDirty();
}

void LayoutGroup::SetChildAlignment(TextAnchor value) {
    if (_childAlignment == value) return;
    _childAlignment = value;
    SetDirty();
}

// Rebuild runs this before the vertical calculation, so one list, in child order, stands for both
// axes.
void LayoutGroup::CalculateLayoutInputHorizontal() {
    _rectChildren.clear();
    Transform* t = transform();
    for (int i = 0; i < t->childCount(); ++i) {
        Transform* child = t->GetChild(i);
        RectTransform* rect = RectTransform::Of(child);
        if (!rect || !child->gameObject()->activeInHierarchy()) continue;
        bool ignored = false;
        for (const auto& c : child->gameObject()->components()) {
            // A disabled ignorer does not count, so its object stays in the layout.
            if (c->IsDestroyed() || !c->isActiveAndEnabled()) continue;
            if (const auto* ignorer = CachedCast<const ILayoutIgnorer>(c.get()); ignorer && ignorer->ignoreLayout())
                ignored = true;
        }
        if (!ignored) _rectChildren.push_back(rect);
    }
    _tracker.Clear();
}

void LayoutGroup::OnDisable() {
    _tracker.Clear();
    // SetDirty returns early for an inactive group, so the rebuild is marked directly.
    if (gameObject()) LayoutRebuilder::MarkLayoutForRebuild(rectTransform());
}

void LayoutGroup::OnRectTransformDimensionsChange() {
    // A group under another live group is laid out by that one's pass, so only the outermost asks
    // for itself.
    if (isRootLayoutGroup()) SetDirty();
}

bool LayoutGroup::isRootLayoutGroup() const {
    const Transform* parent = transform()->parent();
    if (!parent) return true;
    for (const auto& c : parent->gameObject()->components())
        if (!c->IsDestroyed() && c->isActiveAndEnabled() && CachedCast<const ILayoutGroup>(c.get())) return false;
    return true;
}

void LayoutGroup::SetDirty() {
    if (!IsActive()) return;
    // MarkLayoutForRebuild drops requests made during the layout pass, so those wait for the next
    // frame.
    if (CanvasUpdateRegistry::IsRebuildingLayout()) LayoutRebuilder::MarkLayoutForRebuildNextFrame(rectTransform());
    else LayoutRebuilder::MarkLayoutForRebuild(rectTransform());
}

float LayoutGroup::GetAlignmentOnAxis(int axis) const {
    // Reads the anchor as a 3 by 3 grid, row by row: value 5 is column 2, row 1, giving 1.0
    // horizontally and 0.5 vertically.
    const int a = static_cast<int>(_childAlignment);
    return axis == 0 ? static_cast<float>(a % 3) * 0.5f : static_cast<float>(a / 3) * 0.5f;
}

float LayoutGroup::GetStartOffset(int axis, float requiredSpaceWithoutPadding) const {
    const float required = requiredSpaceWithoutPadding +
                           static_cast<float>(axis == 0 ? _padding.horizontal() : _padding.vertical());
    const float available = rectTransform()->rect().size()[axis];
    // With width 200, content 100 and padding 10 on both sides the surplus is 80, so centred
    // content starts at 10 + 40 = 50. Oversized content makes it negative and shifts centred
    // content back before the padding.
    const float surplus = available - required;
    return static_cast<float>(axis == 0 ? _padding.left : _padding.top) + surplus * GetAlignmentOnAxis(axis);
}

void LayoutGroup::SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int axis) {
    _totalMin[axis] = totalMin;
    _totalPreferred[axis] = totalPreferred;
    _totalFlexible[axis] = totalFlexible;
}

void LayoutGroup::SetChildAlongAxis(RectTransform* child, int axis, float position) {
    SetChildAlongAxisWithScale(child, axis, position, 1.0f);
}

void LayoutGroup::SetChildAlongAxis(RectTransform* child, int axis, float position, float size) {
    SetChildAlongAxisWithScale(child, axis, position, size, 1.0f);
}

void LayoutGroup::SetChildAlongAxisWithScale(RectTransform* child, int axis, float position, float scaleFactor) {
    if (!child) return;
    SetChildAlongAxisWithScale(child, axis, position, child->sizeDelta()[axis], scaleFactor);
}

void LayoutGroup::SetChildAlongAxisWithScale(RectTransform* child, int axis, float position, float size,
                                             float scaleFactor) {
    if (!child) return;
    // Recorded even if nothing moves below, since the tracker was cleared when the pass began.
    _tracker.Add(this, child,
                 DrivenTransformProperties::Anchors |
                     (axis == 0 ? DrivenTransformProperties::AnchoredPositionX | DrivenTransformProperties::SizeDeltaX
                                : DrivenTransformProperties::AnchoredPositionY | DrivenTransformProperties::SizeDeltaY));
    // Children are placed from the parent's top-left corner.
    Vector2 size2 = child->sizeDelta();
    size2[axis] = size;
    Vector2 position2 = child->anchoredPosition();
    // Turns an edge offset into a pivot position. The vertical one is negated because y grows
    // upwards here: a child 40 high with pivot 0.5 at offset 10 gets -10 - 20 = -30.
    position2[axis] = axis == 0 ? position + size * child->pivot()[axis] * scaleFactor
                                : -position - size * (1.0f - child->pivot()[axis]) * scaleFactor;
    const Vector2 corner{0.0f, 1.0f};
    // Compared exactly, so a repeated layout with the same inputs leaves the child untouched.
    if (child->anchorMin() == corner && child->anchorMax() == corner && child->sizeDelta() == size2 &&
        child->anchoredPosition() == position2)
        return;
    child->Set(corner, corner, child->pivot(), position2, size2);
}

ENGINE_REFLECT(RectOffset, "Engine.RectOffset", FIELD(left), FIELD(right), FIELD(top), FIELD(bottom));
ENGINE_REFLECT_BASES(LayoutGroup, "Engine.LayoutGroup", BASES(UIBehaviour), SERIALIZED_FIELD(_padding),
                     SERIALIZED_FIELD(_childAlignment));

} // namespace Engine
