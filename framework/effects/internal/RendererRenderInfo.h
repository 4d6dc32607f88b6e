#pragma once

#include "engine/core/Object.h"
#include "framework/effects/internal/RenderInfo.h"

namespace Engine {
class GameObject;
class Renderer;
} // namespace Engine

namespace Vantrel::Effects::Internal {

// A renderer of any kind as a render target: colour and alpha go through a property block of its own
// ("_Color" and "_Alpha"), so the shared material is left alone.
class RendererRenderInfo final : public RenderInfo {
public:
    // Throws ArgumentException for the argument "go" when the renderer is missing.
    explicit RendererRenderInfo(Engine::Renderer* renderer);

    Engine::Color Color() const override;
    void SetColor(const Engine::Color& value) override;
    float Alpha() const override;
    void SetAlpha(float value) override;
    bool SupportsPropertyBlock() const override { return true; }
    void SetMaterialPropertyBlock(const Engine::MaterialPropertyBlock& block) override;
    Engine::MaterialPropertyBlock GetMaterialPropertyBlock() override { return PropertyBlock; }
    std::shared_ptr<Engine::Material> GetRenderingMaterial() override;
    void Disable() override;
    void Enable() override;

    int AlphaPropertyId = 0;
    int ColorPropertyId = 0;

private:
    Engine::Ref<Engine::Renderer> renderer;
    Engine::MaterialPropertyBlock PropertyBlock;
};

} // namespace Vantrel::Effects::Internal
