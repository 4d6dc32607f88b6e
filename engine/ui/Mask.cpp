/*
 * Tells the graphic beside the mask whether it serves as the mask's shape, has its material
 * rebuilt when that or its visibility changes, and limits pointer hits to the rectangle.
 */
#include "engine/ui/Mask.h"

#include "engine/core/Reflect.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/MaskableGraphic.h"
#include "engine/ui/RectTransformUtility.h"

namespace Engine {

Graphic* Mask::graphic() const {
    return gameObject() ? gameObject()->GetComponent<Graphic>() : nullptr;
}

bool Mask::MaskEnabled() const {
    const Graphic* g = graphic();
    return IsActive() && g && g->IsActive();
}

void Mask::SetShowMaskGraphic(bool value) {
    if (_showMaskGraphic == value) return;
    _showMaskGraphic = value;
    MarkDirty();
}

// Reads the flag from IsActive() on each call, so enabling and disabling can share this one path.
void Mask::MarkDirty() {
    if (auto* g = CachedCast<MaskableGraphic>(graphic())) {
        g->SetIsMaskingGraphic(IsActive());
        g->SetMaterialDirty();
    }
}

void Mask::OnEnable() { MarkDirty(); }
void Mask::OnDisable() { MarkDirty(); }

bool Mask::IsRaycastLocationValid(const Vector2& screenPoint, const Camera* eventCamera) const {
    // A mask that is switched off filters nothing: every location passes.
    if (!isActiveAndEnabled()) return true;
    return RectTransformUtility::RectangleContainsScreenPoint(rectTransform(), screenPoint, eventCamera);
}

ENGINE_REFLECT_BASES(Mask, "Engine.Mask", BASES(UIBehaviour), SERIALIZED_FIELD(_showMaskGraphic));

} // namespace Engine
