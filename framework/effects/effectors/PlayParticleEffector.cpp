/*
 * Turns a continuous curve value into single particle bursts. Both play directions feed Fire,
 * which calls PlayEffect on the rise past Epsilon and re-arms once the value is back at or below
 * it. The hasPlayed flag carries that state between calls.
 */
#include "framework/effects/effectors/PlayParticleEffector.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/math/Mathf.h"
#include "engine/render/ParticleSystem.h"
#include "framework/kernel/logger/Log.h"

namespace Vantrel::Effects {

bool PlayParticleEffector::AssignData(std::unique_ptr<Internal::EffectorData> newData) {
    // Data points into an object that internalData owns, so it is cleared before the base call can
    // replace that object.
    Data = nullptr;
    if (!Effector::AssignData(std::move(newData))) return false;
    Data = dynamic_cast<Internal::PlayParticleEffectorData*>(internalData.get());
    if (!Data) {
        Log::Error("The assigned data can't be cast to PlayParticleEffectorData. Assuming defaults.");
        fallbackData = std::make_unique<Internal::PlayParticleEffectorData>();
        Data = fallbackData.get();
        return false;
    }
    return true;
}

void PlayParticleEffector::Fire(float t) {
    // Written as a negation so that NaN re-arms too. The values 0, 0.4, 0.9, 0, 0.2 play at 0.4
    // and again at 0.2.
    if (!(t > Engine::Mathf::Epsilon)) {
        hasPlayed = false;
    } else if (!hasPlayed) {
        PlayEffect();
    }
}

void PlayParticleEffector::ProcessPlayForward(float t, bool) {
    Fire(t);
}

void PlayParticleEffector::ProcessPlayReversed(float t, bool) {
    Fire(t);
}

void PlayParticleEffector::PlayEffect() {
    Engine::GameObject* target = Data && !Data->objectValues.empty() ? Data->ParticleSystemObject() : nullptr;
    if (!target) {
        Log::Error("Particle system object is null");
        return;
    }
    particleSystem = target->GetComponent<Engine::ParticleSystem>();
    if (!particleSystem) {
        Log::Error("Particle system not found in object");
        return;
    }
    particleSystem->Play();
    // Set only after Play, so a missing object or particle system is looked up and logged again at
    // the next value above Epsilon.
    hasPlayed = true;
}

void PlayParticleEffector::Reset() {
    if (particleSystem) {
        particleSystem->Stop();
        particleSystem->Clear();
    }
    hasPlayed = false;
}

ENGINE_REFLECT_BASES(PlayParticleEffector, "Vantrel.Effects.PlayParticleEffector", BASES(Effector));

} // namespace Vantrel::Effects
