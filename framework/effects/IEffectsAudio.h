#pragma once

#include <memory>
#include <string>

namespace Vantrel::Effects {

// A sound started by a sound effector.
class IEffectsAudioSource {
public:
    virtual ~IEffectsAudioSource() = default;
    virtual bool IsPlaying() const = 0;
    virtual void Stop() = 0;
};

// What sound effectors need of the audio service: play a sound by its key. The effectors ask the
// framework for the running audio service at each use and play through it when it offers this; with
// no such service they play nothing.
class IEffectsAudio {
public:
    virtual ~IEffectsAudio() = default;
    virtual std::shared_ptr<IEffectsAudioSource> Play(const std::string& key) = 0;
};

} // namespace Vantrel::Effects
