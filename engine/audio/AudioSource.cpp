/*
 * Keeps the playback state of one source and works out how loud, and how far left or right, a
 * listener hears it. OnEnable fetches the world's mixer and registers with it, OnDisable stops and
 * unregisters, and a null _mixer in between makes every start request fail with a warning.
 * Starting a clip only sets state; Advance then uses up the delay and moves the position frame by
 * frame. One-shots live in the mixer under this source's pointer, but share its pause flag. Starts
 * and seeks take a fresh voice id, since the renderer keeps its own position for a voice it
 * already knows.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Debug.h"
#include "engine/core/Reflect.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/math/Mathf.h"

#include <algorithm>
#include <cmath>

namespace Engine {

ENGINE_REFLECT_ENUM(AudioRolloffMode, "Engine.AudioRolloffMode", VALUE(Logarithmic), VALUE(Linear),
                    VALUE(Custom));
ENGINE_REFLECT_BASES(AudioSource, "Engine.AudioSource", BASES(Component), SERIALIZED_FIELD(_clip),
                     SERIALIZED_FIELD(_volume), SERIALIZED_FIELD(_pitch), SERIALIZED_FIELD(_mute),
                     SERIALIZED_FIELD(_loop), SERIALIZED_FIELD(_playOnAwake), SERIALIZED_FIELD(_spatialBlend),
                     SERIALIZED_FIELD(_minDistance), SERIALIZED_FIELD(_maxDistance),
                     SERIALIZED_FIELD(_rolloffMode), SERIALIZED_FIELD(_ignoreListenerPause));

namespace {
// A NaN or infinity would spread into the position or the gain, so numeric input passes through
// here before it is clamped.
float Finite(float value, float fallback) {
    return std::isfinite(value) ? value : fallback;
}
} // namespace

// Fields read from a scene or prefab skip the setters: hold them to their ranges before anything plays.
void AudioSource::Awake() {
    // Each setter falls back to the current field, which here may itself be the NaN that was
    // loaded, so the default is substituted before the call.
    SetVolume(Finite(_volume, 1.0f));
    SetPitch(Finite(_pitch, 1.0f));
    SetSpatialBlend(Finite(_spatialBlend, 0.0f));
    SetMinDistance(Finite(_minDistance, 1.0f));
    SetMaxDistance(Finite(_maxDistance, 500.0f));
    // A loaded number outside the enum would match no case in Attenuation and play at full volume
    // at any distance.
    if (_rolloffMode != AudioRolloffMode::Linear && _rolloffMode != AudioRolloffMode::Custom)
        _rolloffMode = AudioRolloffMode::Logarithmic;
}

void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
    // Setting the same clip again leaves playback and position untouched.
    if (clip == _clip) return;
    _clip = std::move(clip);
    _playing = false;
    _time = 0.0;
    _delay = 0.0;
    // The pause also holds one-shots, so it is lifted only when none are left; otherwise changing
    // the clip would set them going again.
    if (!_mixer || !_mixer->HasOneShots(this)) _paused = false;
}

void AudioSource::SetVolume(float value) {
    _volume = Mathf::Clamp01(Finite(value, _volume));
}
// Negative values run the clip backwards. An input of -5 becomes -3, and NaN keeps the current
// pitch.
void AudioSource::SetPitch(float value) {
    _pitch = Mathf::Clamp(Finite(value, _pitch), -3.0f, 3.0f);
}
void AudioSource::SetSpatialBlend(float value) {
    _spatialBlend = Mathf::Clamp01(Finite(value, _spatialBlend));
}
// The order of the two distances is not enforced here, so they can be set in either order;
// Attenuation raises the maximum to the minimum when it reads them.
void AudioSource::SetMinDistance(float value) {
    _minDistance = std::max(0.0f, Finite(value, _minDistance));
}
void AudioSource::SetMaxDistance(float value) {
    _maxDistance = std::max(0.0f, Finite(value, _maxDistance));
}

void AudioSource::SetCustomCurve(AudioSourceCurveType type, AnimationCurve curve) {
    if (type == AudioSourceCurveType::CustomRolloff) _customRolloff = std::move(curve);
}

const AnimationCurve& AudioSource::GetCustomCurve(AudioSourceCurveType /*type*/) const {
    return _customRolloff;
}

bool AudioSource::isPlaying() const {
    if (_paused) return false;
    return _playing || (_mixer && _mixer->HasOneShots(this));
}

void AudioSource::SetTime(float seconds) {
    if (!_clip) return;
    _time = Mathf::Clamp(Finite(seconds, 0.0f), 0.0f, _clip->length());
    if (_mixer) _voiceId = _mixer->NextVoiceId(); // playback jumps
}

void AudioSource::Play() {
    // Resuming keeps position, delay and voice id. A source paused with only one-shots has no main
    // clip to resume and starts it afresh.
    if (_paused && _playing && isActiveAndEnabled()) {
        _paused = false;
        return;
    }
    StartPlayback(0.0);
}

void AudioSource::PlayDelayed(float delay) {
    StartPlayback(std::max(0.0f, Finite(delay, 0.0f)));
}

void AudioSource::StartPlayback(double delay) {
    if (!_mixer || !isActiveAndEnabled()) {
        Debug::LogWarning("Can not play a disabled audio source");
        return;
    }
    if (!_clip) return;
    _playing = true;
    _paused = false;
    _delay = delay;
    // With a negative pitch the position counts down, so it has to start at the end.
    _time = _pitch < 0.0f ? _clip->length() : 0.0;
    _voiceId = _mixer->NextVoiceId();
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale) {
    if (!clip) {
        Debug::LogWarning("PlayOneShot was called with no audio clip");
        return;
    }
    if (!_mixer || !isActiveAndEnabled()) {
        Debug::LogWarning("Can not play a disabled audio source");
        return;
    }
    // The scale has no upper limit: 2 stays 2, -1 becomes 0 and NaN becomes 1.
    _mixer->AddOneShot(this, std::move(clip), std::max(0.0f, Finite(volumeScale, 1.0f)));
}

void AudioSource::Stop() {
    _playing = false;
    _paused = false;
    _time = 0.0;
    _delay = 0.0;
    if (_mixer) _mixer->RemoveOneShots(this);
}

void AudioSource::Pause() {
    // An idle source takes no pause, and a second Pause changes nothing because isPlaying is
    // already false.
    if (isPlaying()) _paused = true;
}

void AudioSource::UnPause() {
    _paused = false;
}

void AudioSource::Advance(double realSeconds) {
    if (!_playing || _paused) return;
    if (_delay > 0.0) {
        if (realSeconds < _delay) {
            _delay -= realSeconds;
            return;
        }
        // The rest of the frame after the delay still plays: with 0.010 s of delay left in a 0.016
        // s frame, 0.006 s goes to the clip, or 0.012 s of clip time at pitch 2.
        realSeconds -= _delay;
        _delay = 0.0;
    }
    if (!_clip || !AudioMixer::AdvancePosition(_time, realSeconds * _pitch, _clip->length(), _loop)) {
        _playing = false;
        _time = 0.0;
    }
}

float AudioSource::Attenuation(const Vector3& listenerPosition, const Vector3& listenerRight,
                               float& pan) const {
    pan = 0.0f;
    if (_spatialBlend <= 0.0f) return 1.0f;
    const Vector3 offset = transform()->position() - listenerPosition;
    const float distance = offset.magnitude();
    const float minDistance = _minDistance;
    // With the maximum at least the minimum, the linear branch divides only when the distance lies
    // strictly between them, so its divisor is above zero.
    const float maxDistance = std::max(_minDistance, _maxDistance);
    float attenuation = 1.0f;
    switch (_rolloffMode) {
    case AudioRolloffMode::Logarithmic: {
        // Capping the distance holds the level beyond the maximum: with 1 and 500, a source 800
        // away gets 1 / 500 = 0.002.
        const float d = std::min(distance, maxDistance);
        attenuation = d <= minDistance ? 1.0f : minDistance / d;
        break;
    }
    case AudioRolloffMode::Linear:
        if (distance <= minDistance)
            attenuation = 1.0f;
        else if (distance >= maxDistance)
            attenuation = 0.0f;
        else
            attenuation = 1.0f - (distance - minDistance) / (maxDistance - minDistance);
        break;
    case AudioRolloffMode::Custom:
        attenuation = Mathf::Clamp01(
            _customRolloff.Evaluate(maxDistance > 0.0f ? Mathf::Clamp01(distance / maxDistance) : 1.0f));
        break;
    }
    // At almost no distance there is no direction to normalise, so the pan stays centred.
    if (distance > 1e-5f)
        pan = _spatialBlend *
              Mathf::Clamp(Vector3::Dot(offset * (1.0f / distance), listenerRight), -1.0f, 1.0f);
    // Blends between full level and the attenuated one: attenuation 0.25 at blend 0.5 gives 1 -
    // 0.75 × 0.5 = 0.625.
    return 1.0f + (attenuation - 1.0f) * _spatialBlend;
}

void AudioSource::OnEnable() {
    _mixer = &World::Current().Extension<AudioMixer>();
    // The mixer must be set before Play, which refuses to start without it.
    _mixer->Register(this);
    if (_playOnAwake && _clip) Play();
}

void AudioSource::OnDisable() {
    // OnDestroy calls this too, so a source that was already disabled returns here. Stop has to
    // run while _mixer is still set, as it removes the one-shots through it.
    if (!_mixer) return;
    Stop();
    _mixer->Unregister(this);
    _mixer = nullptr;
}

void AudioSource::OnDestroy() {
    OnDisable();
}

} // namespace Engine
