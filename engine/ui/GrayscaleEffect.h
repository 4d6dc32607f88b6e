#pragma once
// Turns the graphic on its object grey while enabled (enable and disable it to switch); effectFactor
// blends from the graphic's colours (0) to grey (1).
#include "engine/core/ReflectAccess.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UIBehaviour.h"

#include <memory>

namespace Engine {

class Material;

class GrayscaleEffect : public UIBehaviour, public IMaterialModifier {
    ENGINE_REFLECT_ACCESS(GrayscaleEffect);

public:
    float effectFactor() const { return _effectFactor; }
    void SetEffectFactor(float value);

    std::shared_ptr<Material> GetModifiedMaterial(const std::shared_ptr<Material>& baseMaterial) override;

protected:
    void OnEnable() override { Refresh(); }
    void OnDisable() override { Refresh(); }

private:
    void Refresh();

    float _effectFactor = 1.0f;
    std::shared_ptr<Material> _material;
    std::shared_ptr<Material> _base;
};

} // namespace Engine
