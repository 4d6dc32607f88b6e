#pragma once
// Plays clips on a game object: one main clip (with loop, pause, delay and a play position) plus any
// number of one-shots. Playback runs in real time, unaffected by the time scale; the world's mixer
// advances it once a frame and works out what the listener hears.
#include "engine/core/Component.h"
#include "engine/core/ReflectAccess.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Vector3.h"

#include <cstdint>
#include <memory>

namespace Engine {

class AudioClip;
class AudioMixer;

// How a 3D sound fades with distance between minDistance and maxDistance.
enum class AudioRolloffMode {
    Logarithmic = 0, // minDistance / distance, held from maxDistance on
    Linear = 1,      // from full at minDistance to silent at maxDistance
    Custom = 2,      // the custom roll-off curve over distance / maxDistance
};

enum class AudioSourceCurveType {
    CustomRolloff = 0,
};

class AudioSource final : public Component {
    ENGINE_REFLECT_ACCESS(AudioSource);

public:
    const std::shared_ptr<AudioClip>& clip() const { return _clip; }
    // A different clip stops the main clip (one-shots play on).
    void SetClip(std::shared_ptr<AudioClip> clip);

    float volume() const { return _volume; }
    void SetVolume(float value); // 0..1
    float pitch() const { return _pitch; }
    void SetPitch(float value); // -3..3; 2 plays twice as fast and ends in half the time
    bool mute() const { return _mute; }
    void SetMute(bool value) { _mute = value; }
    bool loop() const { return _loop; }
    void SetLoop(bool value) { _loop = value; }
    // Plays the clip when the source becomes enabled (on creation or activation).
    bool playOnAwake() const { return _playOnAwake; }
    void SetPlayOnAwake(bool value) { _playOnAwake = value; }
    // Plays on through the listener's pause and the application's (menu clicks over a paused game).
    bool ignoreListenerPause() const { return _ignoreListenerPause; }
    void SetIgnoreListenerPause(bool value) { _ignoreListenerPause = value; }

    // 0: a 2D sound, heard the same everywhere; 1: fully 3D, attenuated by distance to the listener.
    float spatialBlend() const { return _spatialBlend; }
    void SetSpatialBlend(float value); // 0..1
    float minDistance() const { return _minDistance; }
    void SetMinDistance(float value);
    float maxDistance() const { return _maxDistance; }
    void SetMaxDistance(float value);
    AudioRolloffMode rolloffMode() const { return _rolloffMode; }
    void SetRolloffMode(AudioRolloffMode value) { _rolloffMode = value; }
    // The custom roll-off: volume (0..1) over distance / maxDistance (0..1).
    void SetCustomCurve(AudioSourceCurveType type, AnimationCurve curve);
    const AnimationCurve& GetCustomCurve(AudioSourceCurveType type) const;

    // True while the main clip plays or waits for its delay, or a one-shot plays; false when paused.
    bool isPlaying() const;
    bool isPaused() const { return _paused; }
    // Play position of the main clip in seconds (0 when stopped).
    float time() const { return static_cast<float>(_time); }
    void SetTime(float seconds);

    // Plays the main clip from the start (from the end with a negative pitch); a paused source resumes.
    void Play();
    // Plays the main clip after `delay` seconds of real time.
    void PlayDelayed(float delay);
    // Plays a clip once over whatever plays, at volume × volumeScale; it does not change clip or time.
    void PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale = 1.0f);
    // Stops the main clip and every one-shot; the position returns to 0.
    void Stop();
    void Pause();
    void UnPause();

protected:
    bool ReceivesFrameCallbacks() const override { return false; }
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class AudioMixer;

    void StartPlayback(double delay);
    // Moves the play position on by `realSeconds`; called by the mixer once a frame.
    void Advance(double realSeconds);
    bool audible() const { return _playing && !_paused && _delay <= 0.0; }
    // What the listener hears of this source before its own volume: distance attenuation blended by
    // spatialBlend. `pan` receives the stereo position.
    float Attenuation(const Vector3& listenerPosition, const Vector3& listenerRight, float& pan) const;

    AudioMixer* _mixer = nullptr;
    std::shared_ptr<AudioClip> _clip;
    float _volume = 1.0f;
    float _pitch = 1.0f;
    bool _mute = false;
    bool _loop = false;
    bool _playOnAwake = true;
    bool _ignoreListenerPause = false;
    float _spatialBlend = 0.0f;
    float _minDistance = 1.0f;
    float _maxDistance = 500.0f;
    AudioRolloffMode _rolloffMode = AudioRolloffMode::Logarithmic;
    AnimationCurve _customRolloff;

    bool _playing = false; // the main clip plays (or waits for its delay)
    bool _paused = false;  // the whole source, main clip and one-shots, is held
    double _time = 0.0;
    double _delay = 0.0;
    std::uint64_t _voiceId = 0;
};

} // namespace Engine
