#include "framework/effects/internal/EffectData.h"

namespace Vantrel::Effects::Internal {

EffectData::EffectData()
    : mainEffectCurve({Engine::Keyframe{0.0f, 0.0f, 0.0f, 0.0f}, Engine::Keyframe{1.0f, 1.0f, 2.0f, 2.0f}}) {}

EffectData EffectData::MemberwiseClone() const {
    EffectData copy;
    copy.mainEffectCurve = Engine::AnimationCurve(mainEffectCurve.keys());
    copy.ignoreTimeScale = ignoreTimeScale;
    copy.behaviour.reserve(behaviour.size());
    for (const BehaviourData& b : behaviour) {
        BehaviourData c;
        c.behaviour = b.behaviour;
        c.lifetimeStart = b.lifetimeStart;
        c.lifetimeEnd = b.lifetimeEnd;
        c.loopCount = b.loopCount;
        copy.behaviour.push_back(c);
    }
    copy.effectorData.reserve(effectorData.size());
    for (const EffectorData& e : effectorData) {
        EffectorData c;
        c.InitializeWithData(e);
        copy.effectorData.push_back(std::move(c));
    }
    return copy;
}

} // namespace Vantrel::Effects::Internal
