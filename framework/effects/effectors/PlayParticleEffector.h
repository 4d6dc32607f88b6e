#pragma once

#include "engine/core/Object.h"
#include "framework/effects/effectors/Effector.h"
#include "framework/effects/effectorsdata/PlayParticleEffectorData.h"

namespace Engine {
class ParticleSystem;
}

namespace Vantrel::Effects {

// Fires a particle system once each time the curve value rises above 0; re-armed when it returns to 0.
class PlayParticleEffector final : public Effector {
public:
    bool AssignData(std::unique_ptr<Internal::EffectorData> newData) override;
    void ProcessPlayForward(float t, bool transition) override;
    void ProcessPlayReversed(float t, bool transition) override;
    void Reset() override;
    void PlayEffect();

    Internal::PlayParticleEffectorData* Data = nullptr;

private:
    void Fire(float t);

    std::unique_ptr<Internal::PlayParticleEffectorData> fallbackData;
    bool hasPlayed = false;
    Engine::Ref<Engine::ParticleSystem> particleSystem;
};

} // namespace Vantrel::Effects
