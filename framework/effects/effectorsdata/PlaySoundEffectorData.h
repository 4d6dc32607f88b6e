/*
 * Keeps the sound key as entry 0 of the inherited stringValues.
 */
#pragma once

#include "framework/effects/internal/EffectorData.h"

namespace Vantrel::Effects::Internal {

// Parameters of a sound.
class PlaySoundEffectorData final : public EffectorData {
public:
    PlaySoundEffectorData() { instanceTypeClass = "Vantrel.Effects.Internal.PlaySoundEffectorData"; }
    const Engine::TypeInfo* InstanceType() const override;

    // The entry must exist; PlayEffect tests for an empty list before it calls this.
    const std::string& SoundKey() const { return stringValues.at(0); }
    void SetSoundKey(const std::string& value) { Put(stringValues, 0, value); }
};

} // namespace Vantrel::Effects::Internal
