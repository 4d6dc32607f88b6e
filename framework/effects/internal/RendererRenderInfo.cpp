/*
 * Writes colour and alpha to a renderer through a property block held by this object. SetColor()
 * and SetAlpha() each change one entry of that block and then hand the whole block over, so the
 * value set by the other travels along. Reads have different sources: alpha comes from the block,
 * colour from the renderer's material.
 */
#include "framework/effects/internal/RendererRenderInfo.h"

#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "framework/kernel/ArgumentException.h"

namespace Vantrel::Effects::Internal {

RendererRenderInfo::RendererRenderInfo(Engine::Renderer* target) {
    if (!target || target->IsDestroyed())
        throw ArgumentException("Given game object does not contain a valid Renderer!", "go");
    renderer = target;
    // Loading the renderer's current block first means that values already set there are sent back
    // along with the first change.
    target->GetPropertyBlock(PropertyBlock);
    // The ids are looked up once here and reused by the getters and setters.
    AlphaPropertyId = Engine::Shader::PropertyToID("_Alpha");
    ColorPropertyId = Engine::Shader::PropertyToID("_Color");
}

Engine::Color RendererRenderInfo::Color() const {
    if (!renderer) return Engine::Color::white();
    std::shared_ptr<Engine::Material> material = renderer->material();
    return material ? material->GetColor(ColorPropertyId) : Engine::Color::white();
}

void RendererRenderInfo::SetColor(const Engine::Color& value) {
    PropertyBlock.SetColor(ColorPropertyId, value);
    if (renderer) renderer->SetPropertyBlock(PropertyBlock);
}

float RendererRenderInfo::Alpha() const {
    return PropertyBlock.GetFloat(AlphaPropertyId);
}

void RendererRenderInfo::SetAlpha(float value) {
    // The block is updated even without a renderer, so Alpha() still returns the last value set.
    PropertyBlock.SetFloat(AlphaPropertyId, value);
    if (renderer) renderer->SetPropertyBlock(PropertyBlock);
}

void RendererRenderInfo::SetMaterialPropertyBlock(const Engine::MaterialPropertyBlock& block) {
    if (renderer) renderer->SetPropertyBlock(block);
}

std::shared_ptr<Engine::Material> RendererRenderInfo::GetRenderingMaterial() {
    return renderer ? renderer->material() : nullptr;
}

void RendererRenderInfo::Disable() {
    if (renderer) renderer->SetEnabled(false);
}

void RendererRenderInfo::Enable() {
    if (renderer) renderer->SetEnabled(true);
}

} // namespace Vantrel::Effects::Internal
