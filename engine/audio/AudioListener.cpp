/*
 * Registers the listener with its world's mixer while enabled, and forwards the static volume and
 * pause calls to the current world's mixer.
 */
#include "engine/audio/AudioListener.h"

#include "engine/audio/AudioMixer.h"
#include "engine/core/Reflect.h"
#include "engine/core/World.h"

namespace Engine {

ENGINE_REFLECT_BASES(AudioListener, "Engine.AudioListener", BASES(Component));

float AudioListener::volume() {
    // Without a current world the volume reads as full, and setting it does nothing.
    return World::HasCurrent() ? World::Current().Extension<AudioMixer>().volume() : 1.0f;
}
void AudioListener::SetVolume(float value) {
    if (World::HasCurrent()) World::Current().Extension<AudioMixer>().SetVolume(value);
}
bool AudioListener::pause() {
    return World::HasCurrent() && World::Current().Extension<AudioMixer>().pause();
}
void AudioListener::SetPause(bool value) {
    if (World::HasCurrent()) World::Current().Extension<AudioMixer>().SetPause(value);
}

void AudioListener::OnEnable() {
    // Kept so that disabling reaches this same mixer even if another world is current by then.
    _mixer = &World::Current().Extension<AudioMixer>();
    _mixer->Register(this);
}

void AudioListener::OnDisable() {
    // OnDestroy also comes here, so a second call must do nothing.
    if (!_mixer) return;
    _mixer->Unregister(this);
    _mixer = nullptr;
}

} // namespace Engine
