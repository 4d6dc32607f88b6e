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

// What sound effectors need of the audio service: play a sound by its key. The effectors ask for the
// running one at each use and play nothing when there is none.
class IEffectsAudio {
public:
    virtual ~IEffectsAudio() = default;
    virtual std::shared_ptr<IEffectsAudioSource> Play(const std::string& key) = 0;

    // The running audio service, or null.
    static IEffectsAudio* Current() { return CurrentSlot(); }
    static void SetCurrent(IEffectsAudio* service) { CurrentSlot() = service; }

private:
    static IEffectsAudio*& CurrentSlot() {
        static IEffectsAudio* current = nullptr;
        return current;
    }
};

} // namespace Vantrel::Effects
