#pragma once

#include "engine/core/Component.h"
#include "framework/effects/internal/EffectorData.h"

#include <memory>

namespace Engine {
class AnimationCurve;
}

namespace Vantrel::Effects {

namespace Internal {
class EffectBehaviour;
}

// Base of the components that turn an effect's curve value into a change of one property of their
// object. The effect creates one per entry of its definition and drives it.
class Effector : public Engine::Component {
public:
    // Keeps the data; without data it logs an error and returns false.
    virtual bool AssignData(std::unique_ptr<Internal::EffectorData> newData);
    // Maps the behaviour's progress through this effector's span and curve, then plays forward (for
    // a Play behaviour) or reversed.
    virtual void Process(const Engine::AnimationCurve& defaultCurve,
                         const Internal::EffectBehaviour& behaviour, bool transition);
    virtual void ProcessPlayForward(float t, bool transition) = 0;
    virtual void ProcessPlayReversed(float t, bool transition) = 0;
    // Puts the animated property back into the effector's start state.
    virtual void Reset() = 0;

    const Internal::EffectorData* InternalData() const { return internalData.get(); }

protected:
    bool ReceivesFrameCallbacks() const override { return false; }

    std::unique_ptr<Internal::EffectorData> internalData;
};

} // namespace Vantrel::Effects
