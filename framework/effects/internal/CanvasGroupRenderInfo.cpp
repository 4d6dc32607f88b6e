/*
 * Adapts a canvas group to the render target interface, with alpha as the one property that is
 * passed through to it. Requests for colour, material, property blocks or enabling are answered
 * with a log entry, a neutral value or both, and the group is left as it is.
 */
#include "framework/effects/internal/CanvasGroupRenderInfo.h"

#include "engine/render/Material.h"
#include "engine/ui/CanvasGroup.h"
#include "framework/kernel/logger/Log.h"

#include <string>

namespace Vantrel::Effects::Internal {

namespace {
// std::to_string prints six decimals, so a red of 1 appears as 1.000000.
std::string ColorText(const Engine::Color& c) {
    return "RGBA(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) + ", " +
           std::to_string(c.a) + ")";
}
} // namespace

Engine::Color CanvasGroupRenderInfo::Color() const {
    return Engine::Color::white();
}

void CanvasGroupRenderInfo::SetColor(const Engine::Color& value) {
    Log::ErrorFormat("Can't set color {0} for Canvas Group", ColorText(value));
}

float CanvasGroupRenderInfo::Alpha() const {
    // A missing group reads as 0, fully transparent, whereas Color() gives white with or without a
    // group.
    return renderer ? renderer->alpha() : 0.0f;
}

void CanvasGroupRenderInfo::SetAlpha(float value) {
    if (renderer) renderer->SetAlpha(value);
}

void CanvasGroupRenderInfo::SetMaterialPropertyBlock(const Engine::MaterialPropertyBlock&) {
    Log::Error("CanvasGroup does not support batched rendering with property blocks");
}

Engine::MaterialPropertyBlock CanvasGroupRenderInfo::GetMaterialPropertyBlock() {
    Log::Error("CanvasGroup does not support batched rendering with property blocks");
    return {};
}

std::shared_ptr<Engine::Material> CanvasGroupRenderInfo::GetRenderingMaterial() {
    Log::Error("Canvas Group does not support material sharing!");
    // The result is a newly made material on each call, not a null pointer, so two callers never
    // get the same object.
    return std::make_shared<Engine::Material>(nullptr);
}

void CanvasGroupRenderInfo::Disable() {
    Log::Warning("Could not disable renderer of CanvasGroup");
}

void CanvasGroupRenderInfo::Enable() {
    Log::Warning("Could not enable renderer of CanvasGroup");
}

} // namespace Vantrel::Effects::Internal
