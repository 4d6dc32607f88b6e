/*
 * Plays one sound per rise of the curve value past Epsilon, in either play direction, and keeps
 * the returned source so that Reset can stop it. hasPlayed blocks repeats until the value falls
 * back or Reset runs.
 */
#include "framework/effects/effectors/PlaySoundEffector.h"

#include "engine/core/Reflect.h"
#include "engine/math/Mathf.h"
#include "framework/kernel/Core.h"
#include "framework/kernel/logger/Log.h"
#include "framework/kernel/services/IAudioService.h"

namespace Vantrel::Effects {

bool PlaySoundEffector::AssignData(std::unique_ptr<Internal::EffectorData> newData) {
    Data = nullptr;
    if (!Effector::AssignData(std::move(newData))) return false;
    Data = dynamic_cast<Internal::PlaySoundEffectorData*>(internalData.get());
    if (!Data) {
        Log::Error("The assigned data can't be cast to PlaySoundEffectorData. Assuming defaults.");
        // fallbackData owns the defaults because internalData does not hold the wanted type; the
        // result is still false, though Data is usable.
        fallbackData = std::make_unique<Internal::PlaySoundEffectorData>();
        Data = fallbackData.get();
        return false;
    }
    return true;
}

void PlaySoundEffector::Fire(float t) {
    if (!(t > Engine::Mathf::Epsilon)) {
        hasPlayed = false;
    } else if (!hasPlayed) {
        PlayEffect();
    }
}

void PlaySoundEffector::ProcessPlayForward(float t, bool) {
    Fire(t);
}

void PlaySoundEffector::ProcessPlayReversed(float t, bool) {
    Fire(t);
}

void PlaySoundEffector::PlayEffect() {
    if (!Data || Data->stringValues.empty() || Data->SoundKey().empty()) {
        Log::Error("Audio key is not filled");
        return;
    }
    // A missing service and one that does not implement IEffectsAudio both end up as null here,
    // since dynamic_cast passes null through.
    auto* audio = dynamic_cast<IEffectsAudio*>(Core::GetService<Audio::IAudioService>());
    sound = audio ? audio->Play(Data->SoundKey()) : nullptr;
    // Set even when no source came back, so a failed play is not repeated at every call; an empty
    // key returns earlier and leaves the effector armed.
    hasPlayed = true;
}

void PlaySoundEffector::Reset() {
    if (sound) {
        if (sound->IsPlaying()) sound->Stop();
        sound.reset();
    }
    hasPlayed = false;
}

ENGINE_REFLECT_BASES(PlaySoundEffector, "Vantrel.Effects.PlaySoundEffector", BASES(Effector));

} // namespace Vantrel::Effects
