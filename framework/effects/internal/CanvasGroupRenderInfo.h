#pragma once

#include "engine/core/Object.h"
#include "framework/effects/internal/RenderInfo.h"

namespace Engine {
class CanvasGroup;
}

namespace Vantrel::Effects::Internal {

// A canvas group as a render target: it fades, but has no colour, material or switch of its own.
class CanvasGroupRenderInfo final : public RenderInfo {
public:
    explicit CanvasGroupRenderInfo(Engine::CanvasGroup* group) : renderer(group) {}

    Engine::Color Color() const override;
    void SetColor(const Engine::Color& value) override;
    float Alpha() const override;
    void SetAlpha(float value) override;
    bool SupportsPropertyBlock() const override { return false; }
    void SetMaterialPropertyBlock(const Engine::MaterialPropertyBlock& block) override;
    Engine::MaterialPropertyBlock GetMaterialPropertyBlock() override;
    std::shared_ptr<Engine::Material> GetRenderingMaterial() override;
    void Disable() override;
    void Enable() override;

private:
    Engine::Ref<Engine::CanvasGroup> renderer;
};

} // namespace Vantrel::Effects::Internal
