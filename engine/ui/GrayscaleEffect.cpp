/*
 * Greys a graphic by handing out a substitute material: enabling or disabling the effect marks the
 * graphic's material dirty, and GetModifiedMaterial supplies the cached grey copy, or the base
 * material while inactive.
 */
#include "engine/ui/GrayscaleEffect.h"

#include "engine/core/Reflect.h"

#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/render/Material.h"
#include "engine/ui/UIShaders.h"

namespace Engine {

// Values are clamped, so 1.5 is stored as 1. A material that already exists is updated in place.
void GrayscaleEffect::SetEffectFactor(float value) {
    _effectFactor = Mathf::Clamp01(value);
    if (_material) _material->SetFloat("_EffectFactor", _effectFactor);
}

void GrayscaleEffect::Refresh() {
    if (!gameObject()) return;
    if (Graphic* g = GetComponent<Graphic>()) g->SetMaterialDirty();
}

std::shared_ptr<Material> GrayscaleEffect::GetModifiedMaterial(const std::shared_ptr<Material>& baseMaterial) {
    if (!IsActive()) return baseMaterial;
    // Holding _base keeps that material alive, so a new one cannot reuse its address and pass for
    // it.
    if (!_material || _base != baseMaterial) {
        UIShaders::Register();
        _material = std::make_shared<Material>(UIShaders::Grayscale());
        if (baseMaterial) _material->CopyPropertiesFromMaterial(*baseMaterial);
        _material->SetName("Grayscale");
        _base = baseMaterial;
    }
    _material->SetFloat("_EffectFactor", _effectFactor);
    return _material;
}

ENGINE_REFLECT_BASES(GrayscaleEffect, "Engine.GrayscaleEffect", BASES(UIBehaviour), SERIALIZED_FIELD(_effectFactor));

} // namespace Engine
