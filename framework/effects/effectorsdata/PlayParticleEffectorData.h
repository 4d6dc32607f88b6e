#pragma once

#include "framework/effects/internal/EffectorData.h"

namespace Engine {
class GameObject;
}

namespace Vantrel::Effects::Internal {

// Parameters of a particle burst.
class PlayParticleEffectorData final : public EffectorData {
public:
    PlayParticleEffectorData() { instanceTypeClass = "Vantrel.Effects.Internal.PlayParticleEffectorData"; }
    const Engine::TypeInfo* InstanceType() const override;

    // The scene object carrying the particle system, or null.
    Engine::GameObject* ParticleSystemObject() const;
    void SetParticleSystemObject(Engine::GameObject* value);
};

} // namespace Vantrel::Effects::Internal
