/*
 * Blends between the start and end alpha of its data and writes the result to the render target;
 * without data or a target it does nothing.
 */
#include "framework/effects/effectors/AlphaEffector.h"

#include "engine/core/Reflect.h"
#include "engine/math/Mathf.h"
#include "framework/kernel/logger/Log.h"

namespace Vantrel::Effects {

bool AlphaEffector::AssignData(std::unique_ptr<Internal::EffectorData> newData) {
    // Cleared first because the base call replaces internalData, which this pointer refers into.
    Data = nullptr;
    if (!Effector::AssignData(std::move(newData))) return false;
    Data = dynamic_cast<Internal::AlphaEffectorData*>(internalData.get());
    if (!Data) {
        Log::Error("The assigned data can't be cast to AlphaEffectorData. Assuming defaults.");
        return false;
    }
    return true;
}

void AlphaEffector::Apply(float t) {
    if (!Data) return;
    Internal::RenderInfo* target = Renderer();
    if (!target) return;
    const float start = Data->StartAlpha();
    // Clamping holds back a curve that overshoots: from 0.2 to 0.8, t 0.5 gives 0.5 and t 1.2
    // gives 0.8.
    target->SetAlpha(start + Engine::Mathf::Clamp01(t) * (Data->EndAlpha() - start));
}

void AlphaEffector::ProcessPlayForward(float t, bool) {
    Apply(t);
}

void AlphaEffector::ProcessPlayReversed(float t, bool) {
    Apply(1.0f - t);
}

void AlphaEffector::Reset() {
    if (!Data) return;
    if (Internal::RenderInfo* target = Renderer()) target->SetAlpha(Data->StartAlpha());
}

ENGINE_REFLECT_BASES(AlphaEffector, "Vantrel.Effects.AlphaEffector", BASES(RendererEffector));

} // namespace Vantrel::Effects
