/*
 * Owns an effector's data and turns a behaviour's progress into the curve value that the derived
 * class applies, forward or reversed.
 */
#include "framework/effects/effectors/Effector.h"

#include "engine/core/Reflect.h"
#include "engine/math/AnimationCurve.h"
#include "framework/effects/internal/EffectBehaviour.h"
#include "framework/effects/internal/Math.h"
#include "framework/kernel/logger/Log.h"

namespace Vantrel::Effects {

bool Effector::AssignData(std::unique_ptr<Internal::EffectorData> newData) {
    internalData = std::move(newData);
    if (!internalData) {
        Log::Error("The assigned data is null. Effector can't work properly w/o it. It won't be created.");
        return false;
    }
    return true;
}

void Effector::Process(const Engine::AnimationCurve& defaultCurve, const Internal::EffectBehaviour& behaviour,
                       bool transition) {
    const Internal::EffectorData* data = internalData.get();
    if (!data || !behaviour.Data) return;
    const float x =
        Internal::Math::TransformedLerp(data->spanStart, data->spanEnd, 0.0f, 1.0f, behaviour.Progress, true);
    // An entry's own curve replaces the effect's main curve. The result is not clamped here, so
    // derived classes must cope with values outside 0 to 1.
    const Engine::AnimationCurve& curve = data->overrideAnimationCurve ? data->animationCurve : defaultCurve;
    const float t = curve.Evaluate(x);
    // Effect::ProcessEffectors returns early for Wait and Loop, so from there the other branch
    // means PlayReverse.
    if (behaviour.Data->behaviour == BehaviourType::Play)
        ProcessPlayForward(t, transition);
    else
        ProcessPlayReversed(t, transition);
}

ENGINE_REFLECT_BASES(Effector, "Vantrel.Effects.Effector", BASES(Engine::Component));

} // namespace Vantrel::Effects
