/*
 * Fits the object's rectangle to its minimum or preferred size, one axis at a time, and records
 * the driven sizes in the tracker. Changes of mode only mark the layout for rebuild; the size is
 * set when the layout calls SetLayoutHorizontal and then SetLayoutVertical.
 */
#include "engine/ui/ContentSizeFitter.h"

#include "engine/core/Reflect.h"

#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

void ContentSizeFitter::SetHorizontalFit(FitMode value) {
    if (_horizontalFit == value) return;
    _horizontalFit = value;
    SetDirty();
}

void ContentSizeFitter::SetVerticalFit(FitMode value) {
    if (_verticalFit == value) return;
    _verticalFit = value;
    SetDirty();
}

void ContentSizeFitter::OnDisable() {
    _tracker.Clear();
    // Marked directly, because SetDirty does nothing once the component is inactive.
    if (gameObject()) LayoutRebuilder::MarkLayoutForRebuild(rectTransform());
}

void ContentSizeFitter::SetDirty() {
    if (!IsActive()) return;
    LayoutRebuilder::MarkLayoutForRebuild(rectTransform());
}

void ContentSizeFitter::HandleSelfFittingAlongAxis(int axis) {
    const FitMode fit = axis == 0 ? _horizontalFit : _verticalFit;
    RectTransform* rect = rectTransform();
    if (fit == FitMode::Unconstrained) {
        _tracker.Add(this, rect, DrivenTransformProperties::None);
        return;
    }
    _tracker.Add(this, rect, axis == 0 ? DrivenTransformProperties::SizeDeltaX : DrivenTransformProperties::SizeDeltaY);
    const float size = fit == FitMode::MinSize ? LayoutUtility::GetMinSize(rect, axis)
                                               : LayoutUtility::GetPreferredSize(rect, axis);
    const auto a = axis == 0 ? RectTransform::Axis::Horizontal : RectTransform::Axis::Vertical;
    // A matching size is not written again, since a dimensions change marks the layout dirty
    // through the callback.
    if (rect->rect().size()[axis] != size) rect->SetSizeWithCurrentAnchors(a, size);
}

void ContentSizeFitter::SetLayoutHorizontal() {
    // Cleared only here, so the horizontal call must come first; clearing in the vertical one
    // would drop the claim on the width.
    _tracker.Clear();
    HandleSelfFittingAlongAxis(0);
}

void ContentSizeFitter::SetLayoutVertical() {
    HandleSelfFittingAlongAxis(1);
}

ENGINE_REFLECT_ENUM(ContentSizeFitter::FitMode, "Engine.ContentSizeFitter.FitMode", VALUE(Unconstrained),
                    VALUE(MinSize), VALUE(PreferredSize));
ENGINE_REFLECT_BASES(ContentSizeFitter, "Engine.ContentSizeFitter", BASES(UIBehaviour), SERIALIZED_FIELD(_horizontalFit),
                     SERIALIZED_FIELD(_verticalFit));

} // namespace Engine
