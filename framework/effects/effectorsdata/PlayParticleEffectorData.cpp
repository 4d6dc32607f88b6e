/*
 * Stores the particle object as a generic engine reference in entry 0 and narrows it on reading.
 */
#include "framework/effects/effectorsdata/PlayParticleEffectorData.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "framework/effects/effectors/PlayParticleEffector.h"

namespace Vantrel::Effects::Internal {

const Engine::TypeInfo* PlayParticleEffectorData::InstanceType() const {
    return Engine::TypeOf<PlayParticleEffector>();
}

Engine::GameObject* PlayParticleEffectorData::ParticleSystemObject() const {
    // Null when the entry is null or holds another kind of object. The entry itself must exist,
    // which is why PlayEffect tests for an empty list first.
    return dynamic_cast<Engine::GameObject*>(objectValues.at(0).get());
}

void PlayParticleEffectorData::SetParticleSystemObject(Engine::GameObject* value) {
    Put(objectValues, 0, Engine::Ref<Engine::Object>(value));
}

ENGINE_REFLECT_BASES(PlayParticleEffectorData, "Vantrel.Effects.Internal.PlayParticleEffectorData",
                     BASES(EffectorData));

} // namespace Vantrel::Effects::Internal
