#pragma once

#include "engine/math/Color.h"
#include "engine/render/MaterialPropertyBlock.h"

#include <memory>

namespace Engine {
class Material;
}

namespace Vantrel::Effects::Internal {

// One render target that a fading effector writes through: a canvas group, a UI graphic or a
// renderer, so that one alpha effector works on all of them.
class RenderInfo {
public:
    virtual ~RenderInfo() = default;

    virtual Engine::Color Color() const = 0;
    virtual void SetColor(const Engine::Color& value) = 0;
    virtual float Alpha() const = 0;
    virtual void SetAlpha(float value) = 0;
    virtual bool SupportsPropertyBlock() const = 0;
    virtual void SetMaterialPropertyBlock(const Engine::MaterialPropertyBlock& block) = 0;
    virtual Engine::MaterialPropertyBlock GetMaterialPropertyBlock() = 0;
    virtual std::shared_ptr<Engine::Material> GetRenderingMaterial() = 0;
    virtual void Disable() = 0;
    virtual void Enable() = 0;
};

} // namespace Vantrel::Effects::Internal
