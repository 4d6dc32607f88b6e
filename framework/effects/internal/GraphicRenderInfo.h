/*
 * Declares the render target adapter for UI graphics, which holds no state besides its reference,
 * so colour and alpha are read from the graphic at the time of the call.
 */
#pragma once

#include "engine/core/Object.h"
#include "framework/effects/internal/RenderInfo.h"

namespace Engine {
class Graphic;
}

namespace Vantrel::Effects::Internal {

// A UI graphic as a render target: colour, alpha, material and switch are the graphic's own.
class GraphicRenderInfo final : public RenderInfo {
public:
    explicit GraphicRenderInfo(Engine::Graphic* graphic) : renderer(graphic) {}

    Engine::Color Color() const override;
    void SetColor(const Engine::Color& value) override;
    float Alpha() const override;
    void SetAlpha(float value) override;
    // False because the two property block methods below just log an error; code that batches
    // through blocks has to take another path.
    bool SupportsPropertyBlock() const override { return false; }
    void SetMaterialPropertyBlock(const Engine::MaterialPropertyBlock& block) override;
    Engine::MaterialPropertyBlock GetMaterialPropertyBlock() override;
    std::shared_ptr<Engine::Material> GetRenderingMaterial() override;
    void Disable() override;
    void Enable() override;

private:
    // May be null, since the constructor takes the pointer unchecked; methods that use it test it
    // first.
    Engine::Ref<Engine::Graphic> renderer;
};

} // namespace Vantrel::Effects::Internal
