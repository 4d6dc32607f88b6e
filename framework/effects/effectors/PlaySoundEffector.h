#pragma once

#include "framework/effects/IEffectsAudio.h"
#include "framework/effects/effectors/Effector.h"
#include "framework/effects/effectorsdata/PlaySoundEffectorData.h"

#include <memory>

namespace Vantrel::Effects {

// Plays a sound by key once each time the curve value rises above 0; re-armed when it returns to 0.
class PlaySoundEffector final : public Effector {
public:
    bool AssignData(std::unique_ptr<Internal::EffectorData> newData) override;
    void ProcessPlayForward(float t, bool transition) override;
    void ProcessPlayReversed(float t, bool transition) override;
    void Reset() override;
    void PlayEffect();

    Internal::PlaySoundEffectorData* Data = nullptr;

private:
    void Fire(float t);

    std::unique_ptr<Internal::PlaySoundEffectorData> fallbackData;
    std::shared_ptr<IEffectsAudioSource> sound;
    bool hasPlayed = false;
};

} // namespace Vantrel::Effects
