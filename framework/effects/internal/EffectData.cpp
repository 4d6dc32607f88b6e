/*
 * Builds, clones and registers effect definitions. A clone is assembled entry by entry from a
 * default-constructed definition, so fields that are not copied stand at their defaults.
 */
#include "framework/effects/internal/EffectData.h"

#include "engine/core/Reflect.h"
#include "framework/effects/internal/AnimationCurveJson.h"
#include "framework/effects/internal/EffectDataContainer.h"

namespace Vantrel::Effects::Internal {

// The slopes 0 at the start and 2 at the end are those of t * t, so the two keys reproduce it: t =
// 0.5 gives 0.25.
EffectData::EffectData()
    : mainEffectCurve({Engine::Keyframe{0.0f, 0.0f, 0.0f, 0.0f}, Engine::Keyframe{1.0f, 1.0f, 2.0f, 2.0f}}) {}

EffectData EffectData::MemberwiseClone() const {
    EffectData copy;
    copy.mainEffectCurve = Engine::AnimationCurve(mainEffectCurve.keys());
    copy.ignoreTimeScale = ignoreTimeScale;
    copy.behaviour.reserve(behaviour.size());
    for (const BehaviourData& b : behaviour) {
        // editorPriority is not carried over, so it is false in the clone's behaviours.
        BehaviourData c;
        c.behaviour = b.behaviour;
        c.lifetimeStart = b.lifetimeStart;
        c.lifetimeEnd = b.lifetimeEnd;
        c.loopCount = b.loopCount;
        copy.behaviour.push_back(c);
    }
    copy.effectorData.reserve(effectorData.size());
    for (const EffectorData& e : effectorData) {
        // The list holds plain base objects, so an entry's kind is kept in its instanceTypeClass
        // string and not in its C++ type. A new field of EffectorData reaches clones only if
        // InitializeWithData() copies it.
        EffectorData c;
        c.InitializeWithData(e);
        copy.effectorData.push_back(std::move(c));
    }
    return copy;
}

ENGINE_REFLECT(BehaviourData, "Vantrel.Effects.Internal.BehaviourData", FIELD(behaviour), FIELD(lifetimeStart),
               FIELD(lifetimeEnd), FIELD(editorPriority), FIELD(loopCount));
ENGINE_REFLECT(EffectData, "Vantrel.Effects.Internal.EffectData", FIELD(mainEffectCurve), FIELD(ignoreTimeScale),
               FIELD(durationTime), FIELD(reverseDurationTimeEqual), FIELD(reverseDurationTime),
               FIELD(effectorData), FIELD(behaviour));
ENGINE_REFLECT(EffectDataContainer, "Vantrel.Effects.Internal.EffectDataContainer", FIELD(data));

} // namespace Vantrel::Effects::Internal
