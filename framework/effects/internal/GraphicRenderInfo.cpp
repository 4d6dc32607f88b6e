/*
 * Forwards colour, alpha, material and enabled state to a UI graphic. The reference is tested
 * before each use, so without a graphic writes do nothing and reads give white, 0 or null.
 */
#include "framework/effects/internal/GraphicRenderInfo.h"

#include "engine/core/Debug.h"
#include "engine/render/Material.h"
#include "engine/ui/Graphic.h"

namespace Vantrel::Effects::Internal {

Engine::Color GraphicRenderInfo::Color() const {
    return renderer ? renderer->color() : Engine::Color::white();
}

void GraphicRenderInfo::SetColor(const Engine::Color& value) {
    if (renderer) renderer->SetColor(value);
}

float GraphicRenderInfo::Alpha() const {
    return renderer ? renderer->color().a : 0.0f;
}

void GraphicRenderInfo::SetAlpha(float value) {
    if (!renderer) return;
    // Alpha is a channel of the graphic's colour, so the colour is read, changed and written back
    // whole: (1, 0, 0, 1) with a value of 0.5 becomes (1, 0, 0, 0.5).
    Engine::Color color = renderer->color();
    color.a = value;
    renderer->SetColor(color);
}

void GraphicRenderInfo::SetMaterialPropertyBlock(const Engine::MaterialPropertyBlock&) {
    Engine::Debug::LogError("Ui renderers does not support batched rendering with property blocks");
}

Engine::MaterialPropertyBlock GraphicRenderInfo::GetMaterialPropertyBlock() {
    Engine::Debug::LogError("Ui renderers does not support batched rendering with property blocks");
    // An empty block says nothing about the graphic's state; callers can test
    // SupportsPropertyBlock() before asking.
    return {};
}

std::shared_ptr<Engine::Material> GraphicRenderInfo::GetRenderingMaterial() {
    return renderer ? renderer->materialForRendering() : nullptr;
}

void GraphicRenderInfo::Disable() {
    if (renderer) renderer->SetEnabled(false);
}

void GraphicRenderInfo::Enable() {
    if (renderer) renderer->SetEnabled(true);
}

} // namespace Vantrel::Effects::Internal
