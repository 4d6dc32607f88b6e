/*
 * Turns one world's sources and one-shots into a list of voices each frame. Two world hooks drive
 * it: Advance moves play positions by unscaled time, and Mix later rebuilds the voices from
 * current poses and submits them to the backend, if one is set. Both use the same pause test, so a
 * held source neither moves nor sounds. Sources and listeners are held as raw pointers and must
 * unregister before they are destroyed.
 */
#include "engine/audio/AudioMixer.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/math/Mathf.h"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {
// The mix runs after the other late-frame work (cameras follow their targets there).
constexpr int kMixOrder = 1000;
} // namespace

AudioMixer::AudioMixer(World& world) : _world(world) {
    _sources.reserve(64);
    _listeners.reserve(4);
    _oneShots.reserve(32);
    _voices.reserve(96);
    // Unscaled time keeps sounds at their normal rate when game time is slowed or stopped. Both
    // hooks capture this, so the destructor has to remove them.
    _advanceHook =
        world.AddHook(FramePhase::PlatformEvents, [this] { Advance(_world.time().unscaledDeltaTime); });
    _mixHook = world.AddHook(
        FramePhase::LateFrame, [this] { Mix(); }, kMixOrder);
}

AudioMixer::~AudioMixer() {
    _world.RemoveHook(_advanceHook);
    _world.RemoveHook(_mixHook);
    _voices.clear();
    _backend.reset();
}

void AudioMixer::SetBackend(std::unique_ptr<AudioBackend> backend) {
    _backend = std::move(backend);
}

void AudioMixer::SetVolume(float value) {
    // Clamping does not deal with NaN, so a value that is not finite leaves the volume unchanged.
    if (std::isfinite(value)) _volume = Mathf::Clamp01(value);
}

AudioListener* AudioMixer::listener() const {
    // The front entry is the one registered longest ago; when it leaves, the next takes over.
    return _listeners.empty() ? nullptr : _listeners.front();
}

bool AudioMixer::AdvancePosition(double& time, double delta, double length, bool loop) {
    // Written as a negation so that a NaN length is refused along with zero and negative ones.
    if (!(length > 0.0)) return false;
    time += delta;
    // Going forwards, reaching the length is the end. Going backwards, a position exactly at the
    // length is still valid, because reversed one-shots start there.
    const bool pastEnd = delta > 0.0 ? time >= length : time > length;
    if (!pastEnd && time >= 0.0) return true;
    if (!loop) return false;
    // fmod keeps the sign, so a negative rest is moved up by one length: with length 2, -0.5
    // becomes 1.5. Adding the length to a tiny negative rest can round to the length itself, which
    // the last test turns into 0.
    time = std::fmod(time, length);
    if (time < 0.0) time += length;
    if (time >= length) time = 0.0;
    return true;
}

bool AudioMixer::applicationPaused() const {
    return _world.paused();
}

bool AudioMixer::Held(const AudioSource& source, bool paused) const {
    return paused && !source._ignoreListenerPause;
}

void AudioMixer::Advance(double realSeconds) {
    if (!(realSeconds > 0.0)) return;
    const bool paused = _pause || applicationPaused();
    for (AudioSource* source : _sources)
        if (!Held(*source, paused)) source->Advance(realSeconds);
    for (OneShot& shot : _oneShots) {
        // Pausing a source also holds its one-shots.
        if (shot.source->_paused || Held(*shot.source, paused)) continue;
        // The source's current pitch is used, so a pitch change affects one-shots already playing.
        // Ended ones are only marked here and erased after the loop, since erasing inside it would
        // invalidate the iteration.
        if (!AdvancePosition(shot.time, realSeconds * shot.source->_pitch, shot.clip->length(), false))
            shot.ended = true;
    }
    std::erase_if(_oneShots, [](const OneShot& shot) { return shot.ended; });
}

void AudioMixer::Mix() {
    _voices.clear();
    const bool paused = _pause || applicationPaused();
    {
        // Without a listener these defaults stand: the origin, with world right as the right-hand
        // side.
        Vector3 listenerPosition = Vector3::zero();
        Vector3 listenerRight = Vector3::right();
        if (AudioListener* l = listener()) {
            listenerPosition = l->transform()->position();
            listenerRight = l->transform()->right();
        }
        auto gainOf = [&](const AudioSource& source, float& pan) {
            const float attenuation = source.Attenuation(listenerPosition, listenerRight, pan);
            // A muted source still yields a voice, with gain 0, so the backend does not take it as
            // stopped.
            return source._mute ? 0.0f : source._volume * attenuation * _volume;
        };
        for (AudioSource* source : _sources) {
            if (!source->audible() || Held(*source, paused)) continue;
            float pan = 0.0f;
            const float gain = gainOf(*source, pan);
            _voices.push_back(AudioVoice{source->_voiceId, source, source->_clip, source->_time,
                                         source->_pitch, gain, pan, source->_loop, false});
        }
        for (const OneShot& shot : _oneShots) {
            if (shot.source->_paused || Held(*shot.source, paused)) continue;
            float pan = 0.0f;
            // Source volume 0.5, attenuation 0.5, master volume 1 and scale 0.8 give a gain of
            // 0.2.
            const float gain = gainOf(*shot.source, pan) * shot.volumeScale;
            _voices.push_back(AudioVoice{shot.voiceId, shot.source, shot.clip, shot.time, shot.source->_pitch,
                                         gain, pan, false, true});
        }
    }
    if (_backend) _backend->Submit(_voices);
}

void AudioMixer::Register(AudioSource* source) {
    // A source listed twice would advance twice a frame and be heard twice.
    if (std::find(_sources.begin(), _sources.end(), source) == _sources.end()) _sources.push_back(source);
}

void AudioMixer::Unregister(AudioSource* source) {
    // One-shots and last frame's voices also point at the source, so they go with it; voices() may
    // be read before the next Mix.
    RemoveOneShots(source);
    std::erase(_sources, source);
    std::erase_if(_voices, [source](const AudioVoice& voice) { return voice.source == source; });
}

void AudioMixer::Register(AudioListener* listener) {
    if (std::find(_listeners.begin(), _listeners.end(), listener) == _listeners.end())
        _listeners.push_back(listener);
}

void AudioMixer::Unregister(AudioListener* listener) {
    std::erase(_listeners, listener);
}

void AudioMixer::AddOneShot(AudioSource* source, std::shared_ptr<AudioClip> clip, float volumeScale) {
    // With negative pitch a one-shot starts at its end: a 2 second clip starts at 2.0 and runs
    // towards 0. The clip must not be null, as Advance reads its length.
    const double start = source->_pitch < 0.0f ? clip->length() : 0.0;
    _oneShots.push_back(OneShot{source, std::move(clip), start, volumeScale, NextVoiceId(), false});
}

void AudioMixer::RemoveOneShots(const AudioSource* source) {
    std::erase_if(_oneShots, [source](const OneShot& shot) { return shot.source == source; });
}

bool AudioMixer::HasOneShots(const AudioSource* source) const {
    return std::any_of(_oneShots.begin(), _oneShots.end(),
                       [source](const OneShot& shot) { return shot.source == source; });
}

} // namespace Engine
