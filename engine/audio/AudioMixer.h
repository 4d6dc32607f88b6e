#pragma once
// The world's audio: every enabled source and listener, advanced once a frame in real time and mixed
// into the voices the listener hears. Silent unless a backend is set (the app sets the SDL one in
// window mode), but it keeps every source's state and play position either way, so tests and the
// headless run can check what plays. Made per world: World::Extension<AudioMixer>().
#include "engine/audio/AudioBackend.h"

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace Engine {

class AudioClip;
class AudioListener;
class AudioSource;
class World;

class AudioMixer {
public:
    explicit AudioMixer(World& world);
    ~AudioMixer();
    AudioMixer(const AudioMixer&) = delete;
    AudioMixer& operator=(const AudioMixer&) = delete;

    void SetBackend(std::unique_ptr<AudioBackend> backend);
    AudioBackend* backend() const { return _backend.get(); }

    // The listener's pause holds every source where it is (they still report playing) and silences
    // them; so does the application's pause, until it resumes. Sources that ignore the listener's pause
    // play on through both.
    bool pause() const { return _pause; }
    void SetPause(bool value) { _pause = value; }
    bool applicationPaused() const;
    // Master volume, 0..1.
    float volume() const { return _volume; }
    void SetVolume(float value);

    // The first enabled listener on an active object; none means 3D sounds are heard from the origin.
    AudioListener* listener() const;
    // What is heard, as worked out after LateUpdate of the last frame.
    std::span<const AudioVoice> voices() const { return _voices; }

    // Moves every playing source and one-shot on by `realSeconds` (the frame does this at its start).
    void Advance(double realSeconds);
    // Works out the voices from the sources' and listener's current poses and hands them to the backend
    // (the frame does this after LateUpdate).
    void Mix();

    // Moves a play position by `delta` seconds of clip; false when a clip that does not loop has ended.
    static bool AdvancePosition(double& time, double delta, double length, bool loop);

private:
    friend class AudioSource;
    friend class AudioListener;

    struct OneShot {
        AudioSource* source;
        std::shared_ptr<AudioClip> clip;
        double time;
        float volumeScale;
        std::uint64_t voiceId;
        bool ended;
    };

    void Register(AudioSource* source);
    void Unregister(AudioSource* source);
    void Register(AudioListener* listener);
    void Unregister(AudioListener* listener);
    void AddOneShot(AudioSource* source, std::shared_ptr<AudioClip> clip, float volumeScale);
    void RemoveOneShots(const AudioSource* source);
    bool HasOneShots(const AudioSource* source) const;
    std::uint64_t NextVoiceId() { return ++_lastVoiceId; }
    bool Held(const AudioSource& source, bool paused) const;

    World& _world;
    int _advanceHook = 0;
    int _mixHook = 0;
    std::unique_ptr<AudioBackend> _backend;
    std::vector<AudioSource*> _sources;
    std::vector<AudioListener*> _listeners;
    std::vector<OneShot> _oneShots;
    std::vector<AudioVoice> _voices;
    std::uint64_t _lastVoiceId = 0;
    float _volume = 1.0f;
    bool _pause = false;
};

} // namespace Engine
