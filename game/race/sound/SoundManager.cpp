/*
 * Plays the race's effects, music and boost through audio sources that Awake builds, so Awake has
 * to run before the rest can sound. An effect goes from a Play overload into PlaySfx, which picks
 * a pool source and sets it up from the sound's configuration; later calls find that source again
 * by the clip it holds. The gameplay scale and the mute flag are shared by pool effects, the boost
 * loop and the player's engine volume. Fades run as named routines, and starting or stopping the
 * music or boost cancels the routine that would still drive its volume.
 */
#include "game/race/sound/SoundManager.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/io/Resources.h"
#include "engine/math/Mathf.h"
#include "engine/math/Random.h"
#include "game/core/storage/Storage.h"
#include "game/track/RaceHooks.h"

#include <algorithm>
#include <random>

namespace Game {

ENGINE_REFLECT(SoundManager::SoundConfig, "Game.SoundManager+SoundConfig", FIELD(fileName), FIELD(loop),
               FIELD(singleton), FIELD(gameplaySound), FIELD(volume), FIELD(maxDistance));
ENGINE_REFLECT_BASES(SoundManager, "Game.SoundManager", BASES(Engine::Component), FIELD(sfxPath), FIELD(musicPath),
                     FIELD(sounds), FIELD(musics), FIELD(sfxBufferCount), FIELD(engineVolume), FIELD(boostStartName),
                     FIELD(boostLoopName), FIELD(boostVolume), FIELD(boostLoopDelay), FIELD(boostLoopFadeDuration));

namespace {

// StopRoutine finds a routine by the name it was started under, so each start and its stops must
// share one of these constants.
constexpr const char* kFadeOut = "FadeOutCoroutine";
constexpr const char* kStartBoosting = "StartBoostingCoroutine";
constexpr const char* kStopBoosting = "StopBoostingCoroutine";

// The slot is a local static, built on first use, so it can be asked for during program start
// without depending on the order in which files are initialised.
Engine::Ref<SoundManager>& InstanceSlot() {
    static Engine::Ref<SoundManager> instance;
    return instance;
}

// Getter and setter both come through here, so they agree on the key, the group and the default.
auto SwitchProperty(const char* key) {
    return Tamsol::Storage::Storage::GetProperty<bool>(key, true, "Settings");
}

// Near sounds at full volume, falling off quickly and then slowly toward the maximum distance.
Engine::AnimationCurve RolloffCurve() {
    // One tangent serves both sides of a key, which keeps the curve smooth there.
    auto key = [](float time, float value, float tangent) {
        Engine::Keyframe k;
        k.time = time;
        k.value = value;
        k.inTangent = tangent;
        k.outTangent = tangent;
        return k;
    };
    // Time is the share of the maximum distance: with a maximum of 100, the volume is 1 at the
    // source, 0.35 at 25 and 0 at 100. The flat last tangent lets the sound die away without an
    // audible edge.
    return Engine::AnimationCurve{key(0.0f, 1.0f, -4.0f), key(0.25f, 0.35f, -1.2f), key(1.0f, 0.0f, 0.0f)};
}

// SfxClip returns a reference, so its "no clip" answer needs an object that outlives the call.
const std::shared_ptr<Engine::AudioClip> kNoClip;

} // namespace

SoundManager* SoundManager::Instance() {
    return InstanceSlot().get();
}

float SoundManager::RandomPitch(float min, float max) {
    // Seeded once, on the first call; being static, the generator carries on through its stream
    // from call to call.
    static Engine::Random::Generator generator(static_cast<int>(std::random_device{}()));
    return generator.Range(min, max);
}

bool SoundManager::SfxOn() {
    return SwitchProperty("SfxOn")->Value();
}
// Stores and saves the value before raising the event, so a listener that asks SfxOn() finds the
// new state. No sound is stopped or started here; that is left to the listeners.
void SoundManager::SetSfxOn(bool on) {
    auto property = SwitchProperty("SfxOn");
    property->SetValue(on);
    property->Save();
    OnSfxOnChange.Invoke(on);
}
bool SoundManager::MusicOn() {
    return SwitchProperty("MusicOn")->Value();
}
void SoundManager::SetMusicOn(bool on) {
    auto property = SwitchProperty("MusicOn");
    property->SetValue(on);
    property->Save();
    OnMusicOnChange.Invoke(on);
}

// Each source gets its own child object, so it can be moved under another parent without taking
// the manager or other sources along. The maximum distance set here lasts for the boost sources;
// PlaySfx replaces it on pool sources at every play.
Engine::AudioSource* SoundManager::MakeSource(const std::string& name) {
    Engine::GameObject* go = Engine::GameObject::Create(name);
    go->transform()->SetParent(_trans, false);
    auto* source = go->AddComponent<Engine::AudioSource>();
    source->SetPlayOnAwake(false);
    source->SetMinDistance(1.0f);
    source->SetMaxDistance(100.0f);
    source->SetRolloffMode(Engine::AudioRolloffMode::Custom);
    source->SetCustomCurve(Engine::AudioSourceCurveType::CustomRolloff, RolloffCurve());
    return source;
}

void SoundManager::Awake() {
    // The manager that woke last holds the slot.
    InstanceSlot() = Engine::Ref<SoundManager>(this);
    // Must come before the first MakeSource, which parents the new object to _trans.
    _trans = transform();
    // A negative count becomes zero; the pool is then empty and PlaySfx returns -1.
    const int count = std::max(sfxBufferCount, 0);
    _sfxSources.clear();
    _sfxTransforms.clear();
    for (int i = 0; i < count; ++i) {
        Engine::AudioSource* source = MakeSource("SFX_" + std::to_string(i));
        _sfxSources.emplace_back(source);
        _sfxTransforms.emplace_back(source->transform());
    }
    Engine::AudioSource* music = gameObject()->AddComponent<Engine::AudioSource>();
    music->SetPlayOnAwake(false);
    _musicSource = music;

    // One slot per Sound, whatever the length of `sounds`. Slots without a configuration or file
    // name stay null, and such a sound does not play. With 45 configured entries only the first 41
    // are loaded.
    _sfxClips.assign(SoundCount, nullptr);
    for (size_t i = 0; i < _sfxClips.size() && i < sounds.size(); ++i)
        if (!sounds[i].fileName.empty())
            _sfxClips[i] = Engine::Resources::Load<Engine::AudioClip>(sfxPath + sounds[i].fileName);

    // The boost sources stay outside _sfxSources, so PlaySfx cannot take them over when the pool
    // is full.
    auto makeBoost = [this](const std::string& name, bool loop) {
        Engine::AudioSource* source = MakeSource("SFX_" + name);
        source->SetLoop(loop);
        source->SetSpatialBlend(1.0f);
        source->SetClip(Engine::Resources::Load<Engine::AudioClip>(sfxPath + name));
        return source;
    };
    _boostStart = makeBoost(boostStartName, false);
    _boostStartTrans = _boostStart->transform();
    _boostLoop = makeBoost(boostLoopName, true);
    _boostLoopTrans = _boostLoop->transform();

    // Passes the configured volume to the player car at once, rather than at the first scale, mute
    // or restore.
    SetEngineVolume(engineVolume);
}

void SoundManager::OnDestroy() {
    // Clears the slot only if it still points here; another manager may have woken since, and its
    // entry must survive.
    if (InstanceSlot().get() == this) InstanceSlot() = {};
}

void SoundManager::SetEngineVolume(float volume) const {
    SetPlayerEngineVolume(volume);
}

// A negative value turns into a huge size_t in the cast, so the single comparison covers both ends
// of the range. Null means the sound has no configuration, and PlaySfx then uses defaults.
const SoundManager::SoundConfig* SoundManager::Config(Sound sound) const {
    const auto index = static_cast<size_t>(sound);
    return index < sounds.size() ? &sounds[index] : nullptr;
}

const std::shared_ptr<Engine::AudioClip>& SoundManager::SfxClip(Sound sound) const {
    const auto index = static_cast<size_t>(sound);
    return index < _sfxClips.size() ? _sfxClips[index] : kNoClip;
}

Engine::AudioSource* SoundManager::MusicSource() const {
    return _musicSource.get();
}
Engine::AudioSource* SoundManager::SfxSource(int index) const {
    return index >= 0 && index < static_cast<int>(_sfxSources.size()) ? _sfxSources[static_cast<size_t>(index)].get()
                                                                        : nullptr;
}
Engine::AudioSource* SoundManager::BoostStartSource() const {
    return _boostStart.get();
}
Engine::AudioSource* SoundManager::BoostLoopSource() const {
    return _boostLoop.get();
}

// ---- effects -------------------------------------------------------------------------------------

int SoundManager::Play(Sound sound, Engine::Transform* parent) {
    // The overloads with a parent pass a zero position, so the source sits exactly on that parent.
    return PlaySfx(sound, 1.0f, 1.0f, 0.0f, parent, Engine::Vector3::zero(), false);
}
int SoundManager::Play(Sound sound, float volume, Engine::Transform* parent) {
    return PlaySfx(sound, volume, 1.0f, 0.0f, parent, Engine::Vector3::zero(), false);
}
int SoundManager::Play(Sound sound, float volume, float pitch, Engine::Transform* parent) {
    return PlaySfx(sound, volume, pitch, 0.0f, parent, Engine::Vector3::zero(), false);
}
// The overloads with a position pass no parent, so the position is taken as local to the manager's
// transform.
int SoundManager::Play(Sound sound, const Engine::Vector3& position) {
    return PlaySfx(sound, 1.0f, 1.0f, 0.0f, nullptr, position, false);
}
int SoundManager::Play(Sound sound, float volume, const Engine::Vector3& position) {
    return PlaySfx(sound, volume, 1.0f, 0.0f, nullptr, position, false);
}
int SoundManager::Play(Sound sound, float volume, float pitch, const Engine::Vector3& position) {
    return PlaySfx(sound, volume, pitch, 0.0f, nullptr, position, false);
}
int SoundManager::Play2D(Sound sound, float volume, float pitch, float delay) {
    return PlaySfx(sound, volume, pitch, delay, nullptr, Engine::Vector3::zero(), true);
}

int SoundManager::PlaySfx(Sound sound, float volume, float pitch, float delay, Engine::Transform* parent,
                          const Engine::Vector3& position, bool is2D) {
    // May be null. The sound then counts as no gameplay sound, at volume 1, without loop, with a
    // maximum distance of 100.
    const SoundConfig* config = Config(sound);
    if (!SfxOn() || _sfxSources.empty()) return -1;
    const bool gameplay = config && config->gameplaySound;
    // While muted, gameplay sounds are refused rather than started silently, so they do not turn
    // up halfway through after a restore.
    if (gameplay && _gameplaySoundMuted) return -1;

    // The first idle source wins, which leaves running sounds alone.
    int chosen = -1;
    for (size_t i = 0; i < _sfxSources.size(); ++i) {
        if (_sfxSources[i] && !_sfxSources[i]->isPlaying()) {
            chosen = static_cast<int>(i);
            break;
        }
    }
    // All sources are busy, so the one with the shortest clip is cut off, as the least is lost
    // there. With lengths 3.0, 0.4 and 1.2 the choice is index 1; on a tie the lower index stays.
    // Remaining play time is not considered, so a short looping sound can be the one replaced.
    if (chosen < 0) {
        float shortest = 0.0f;
        for (size_t i = 0; i < _sfxSources.size(); ++i) {
            const Engine::AudioSource* source = _sfxSources[i].get();
            if (!source) continue;
            const float length = source->clip() ? source->clip()->length() : 0.0f;
            if (chosen < 0 || length < shortest) {
                chosen = static_cast<int>(i);
                shortest = length;
            }
        }
    }
    if (chosen < 0) return -1;
    // Has to happen before the new clip is set below: GetSfxSource searches by clip and could
    // otherwise find the chosen source instead of the earlier one.
    if (config && config->singleton)
        if (Engine::AudioSource* previous = GetSfxSource(sound)) previous->Stop();

    Engine::AudioSource* source = _sfxSources[static_cast<size_t>(chosen)].get();
    source->Stop();
    Engine::Transform* trans = source->transform();
    // Parent, position and rotation are all set anew, since the source may still sit where its
    // last sound was played.
    trans->SetParent(parent ? parent : _trans, false);
    trans->SetLocalPosition(position);
    trans->SetLocalRotation(Engine::Quaternion::identity());
    source->SetPitch(pitch);
    source->SetClip(SfxClip(sound));
    const float configVolume = config ? config->volume : 1.0f;
    // Three factors: 0.5 from the caller, 0.8 from the configuration and a gameplay scale of 0.5
    // give 0.2. Other sounds skip the last factor and would play at 0.4.
    source->SetVolume(volume * configVolume * (gameplay ? _gameplayVolumeScale : 1.0f));
    // Clears a mute that MuteGameplaySound left on this source while it held another sound;
    // without this a menu sound played during pause could be silent.
    source->SetMute(gameplay && _gameplaySoundMuted);
    source->SetLoop(config && config->loop);
    source->SetSpatialBlend(is2D ? 0.0f : 1.0f);
    source->SetMaxDistance(config ? config->maxDistance : 100.0f);
    // The source has already been stopped and emptied here, so a missing clip still costs the
    // sound that was replaced.
    if (!source->clip()) return -1;
    if (delay > 0.0f)
        source->PlayDelayed(delay);
    else
        source->Play();
    return chosen;
}

// Searches in pool order, so when several sources hold the clip the lowest index is returned. To
// reach one particular play, keep the index PlaySfx returned and use the Stop overload that takes
// it.
Engine::AudioSource* SoundManager::GetSfxSource(Sound sound) const {
    const std::shared_ptr<Engine::AudioClip>& clip = SfxClip(sound);
    // Without this check a sound that has no clip would match any pool source that is still empty.
    if (!clip) return nullptr;
    for (const auto& source : _sfxSources)
        if (source && source->clip() == clip) return source.get();
    return nullptr;
}

std::optional<SoundManager::Sound> SoundManager::GetSound(const Engine::AudioSource* source) const {
    if (!source || !source->clip()) return std::nullopt;
    for (size_t i = 0; i < _sfxClips.size(); ++i)
        if (_sfxClips[i] == source->clip()) return static_cast<Sound>(i);
    return std::nullopt;
}

void SoundManager::Stop(Sound sound) {
    if (Engine::AudioSource* source = GetSfxSource(sound)) source->Stop();
}

// The pool reuses its sources, so an index kept from an earlier play may now belong to another
// sound; comparing clips keeps that one running. An index of -1, from a play that failed, is
// harmless.
void SoundManager::Stop(Sound sound, int sourceIndex) {
    Engine::AudioSource* source = SfxSource(sourceIndex);
    const std::shared_ptr<Engine::AudioClip>& clip = SfxClip(sound);
    if (source && clip && source->clip() == clip) source->Stop();
}

bool SoundManager::IsPlaying(Sound sound) const {
    const Engine::AudioSource* source = GetSfxSource(sound);
    return source && source->isPlaying();
}

void SoundManager::SetSoundVolume(Sound sound, float volume) {
    Engine::AudioSource* source = GetSfxSource(sound);
    const SoundConfig* config = Config(sound);
    if (!source || !config) return;
    // Computed afresh with the same factors as in PlaySfx, so `volume` replaces the one given at
    // play time and repeated calls do not build up.
    source->SetVolume(volume * config->volume * (config->gameplaySound ? _gameplayVolumeScale : 1.0f));
}

void SoundManager::SetSoundPitch(Sound sound, float pitch) {
    if (Engine::AudioSource* source = GetSfxSource(sound)) source->SetPitch(pitch);
}

void SoundManager::SetTargetPitch(Sound sound, float pitch) {
    // Closes a share of the gap each frame: at 0.02 s a frame the share is 0.1, so from 1.0 toward
    // 2.0 the pitch goes to 1.1, then 1.19. The clamp makes frames of 0.2 s or longer land on the
    // target instead of overshooting. _targetPitch moves even when no source holds the sound.
    _targetPitch += (pitch - _targetPitch) * Engine::Mathf::Clamp01(5.0f * Engine::Time::deltaTime());
    if (Engine::AudioSource* source = GetSfxSource(sound)) source->SetPitch(_targetPitch);
}

void SoundManager::StopGameplaySound() {
    for (size_t i = 0; i < sounds.size() && i < static_cast<size_t>(SoundCount); ++i)
        if (sounds[i].gameplaySound) Stop(static_cast<Sound>(i));
}

// A pool source stays under the parent of its last play until it is used again or this is called.
void SoundManager::ResetParents() {
    for (const auto& trans : _sfxTransforms)
        if (trans) trans->SetParent(_trans, false);
    if (_boostStartTrans) _boostStartTrans->SetParent(_trans, false);
    if (_boostLoopTrans) _boostLoopTrans->SetParent(_trans, false);
}

// ---- music ---------------------------------------------------------------------------------------

void SoundManager::PlayMusic(int clipIndex, float volume) {
    // The index is -1 after StopMusic and FadeOutMusic, which is what lets the same track be
    // started again.
    if (!MusicOn() || clipIndex == _currentMusicClipIndex || !_musicSource) return;
    if (clipIndex < 0 || clipIndex >= static_cast<int>(musics.size())) return;
    const SoundConfig& track = musics[static_cast<size_t>(clipIndex)];
    if (_musicSource->isPlaying()) _musicSource->Stop();
    _musicSource->SetClip(Engine::Resources::Load<Engine::AudioClip>(musicPath + track.fileName));
    _musicSource->SetLoop(track.loop);
    _musicSource->SetVolume(track.volume * volume);
    _musicSource->SetTime(0.0f);
    _musicSource->Play();
    _currentMusicClipIndex = clipIndex;
    // A fade still running would go on lowering the volume just set and then stop the new track.
    StopRoutine(kFadeOut);
}

void SoundManager::Play(Music music, float volume) {
    PlayMusic(static_cast<int>(music), volume);
}

void SoundManager::PlayMusic(float volume) {
    Play(Music::Brainstorm, volume);
}

void SoundManager::StopMusic() {
    if (_musicSource) {
        _musicSource->Stop();
        // Dropping the clip marks the music as stopped rather than paused; ResumeMusic and
        // FadeOutMusic both test for it.
        _musicSource->SetClip(nullptr);
    }
    _currentMusicClipIndex = -1;
    StopRoutine(kFadeOut);
}

void SoundManager::FadeOutMusic(float factor) {
    if (!_musicSource || !_musicSource->clip()) return;
    _currentMusicClipIndex = -1;
    _fadeOutFactor = factor;
    // Restarts the fade with the new factor, so two fades never lower the volume together.
    StopRoutine(kFadeOut);
    if (isActiveAndEnabled()) StartRoutine(kFadeOut, FadeOutCoroutine());
}

Engine::Routine SoundManager::FadeOutCoroutine() {
    for (;;) {
        if (!_musicSource) co_return;
        const float volume = _musicSource->volume();
        if (volume <= 0.01f) {
            StopMusic();
            co_return;
        }
        _musicSource->SetVolume(
            volume - volume * Engine::Mathf::Clamp01(_fadeOutFactor * Engine::Time::unscaledDeltaTime()));
        co_yield Engine::Wait::NextFrame();
    }
}

void SoundManager::PauseMusic() {
    if (_musicSource) _musicSource->Pause();
}

// A paused track still has its clip and goes on from where it was; with no clip there is nothing
// to continue, so Brainstorm starts.
void SoundManager::ResumeMusic() {
    if (!MusicOn() || !_musicSource) return;
    if (_musicSource->clip())
        _musicSource->UnPause();
    else
        Play(Music::Brainstorm, 1.0f);
}

// ---- gameplay volume -----------------------------------------------------------------------------

bool SoundManager::IsGameplayClip(const Engine::AudioClip* clip, const SoundConfig** config) const {
    // Matches by clip, relying on _sfxClips and `sounds` sharing the same index. `config` may be
    // null when only the answer matters, and is written only when the result is true.
    if (!clip) return false;
    for (size_t i = 0; i < _sfxClips.size() && i < sounds.size(); ++i) {
        if (_sfxClips[i].get() != clip || !sounds[i].gameplaySound) continue;
        if (config) *config = &sounds[i];
        return true;
    }
    return false;
}

void SoundManager::ScaleGameplayVolume(float scale) {
    // Going on would set the player's engine volume above zero again in the middle of a mute.
    if (_gameplaySoundMuted) return;
    // The scale is absolute, not multiplied onto the last one: 0.5 followed by 1.0 is back at full
    // volume. Sounds started later pick it up from this field.
    _gameplayVolumeScale = scale;
    if (_boostLoop) _boostLoop->SetVolume(boostVolume * scale);
    SetEngineVolume(engineVolume * scale);
    for (const auto& source : _sfxSources) {
        const SoundConfig* config = nullptr;
        if (source && IsGameplayClip(source->clip().get(), &config)) source->SetVolume(config->volume * scale);
    }
}

void SoundManager::MuteGameplaySound() {
    // Set first, so from here on PlaySfx and PlayBoosting refuse new gameplay sound. Pool sources
    // are muted, not stopped, so RestoreGameplaySound can bring them back; the boost is stopped
    // outright.
    _gameplaySoundMuted = true;
    StopBoostingImmediately();
    SetEngineVolume(0.0f);
    for (const auto& source : _sfxSources)
        if (source && IsGameplayClip(source->clip().get(), nullptr)) source->SetMute(true);
}

void SoundManager::RestoreGameplaySound() {
    // With no player car nothing changes: the flag stays set and gameplay sounds go on being
    // refused.
    if (!PlayerCarPresent()) return;
    _gameplaySoundMuted = false;
    SetEngineVolume(engineVolume * _gameplayVolumeScale);
    // Muting stopped the boost, so if the nitro still burns the loop is started again directly at
    // its full scaled volume, without the start clip or the fade-in.
    if (NitroInUse() && _boostLoop) {
        _boostLoop->SetVolume(boostVolume * _gameplayVolumeScale);
        _boostLoop->Play();
    }
    for (const auto& source : _sfxSources)
        if (source && IsGameplayClip(source->clip().get(), nullptr)) source->SetMute(false);
}

// ---- boost ---------------------------------------------------------------------------------------

void SoundManager::PlayBoosting(Engine::Transform* parent) {
    if (!SfxOn() || _gameplaySoundMuted || !_boostStart || !_boostLoop) return;
    for (Engine::Transform* trans : {_boostStartTrans.get(), _boostLoopTrans.get()}) {
        if (!trans) continue;
        trans->SetParent(parent ? parent : _trans, false);
        trans->SetLocalPosition(Engine::Vector3::zero());
        trans->SetLocalRotation(Engine::Quaternion::identity());
    }
    // Both routines write the same two volumes and share _boostStartTime and _boostTargetDuration,
    // so only one of them may run at a time.
    StopRoutine(kStartBoosting);
    StopRoutine(kStopBoosting);
    if (isActiveAndEnabled()) StartRoutine(kStartBoosting, StartBoostingCoroutine());
}

// Plays the start clip, waits boostLoopDelay, then fades the loop in. With the default 0.12 s and
// 0.36 s, the loop is at half volume 0.30 s after the start and at full volume after 0.48 s.
Engine::Routine SoundManager::StartBoostingCoroutine() {
    _boostStartTime = Engine::Time::realtimeSinceStartup();
    _boostStart->SetVolume(boostVolume);
    _boostStart->Play();
    while (Engine::Time::realtimeSinceStartup() - _boostStartTime < boostLoopDelay)
        co_yield Engine::Wait::NextFrame();
    // Measures from here again, so the fade does not count the delay as time already passed.
    _boostStartTime = Engine::Time::realtimeSinceStartup();
    _boostTargetDuration = boostLoopFadeDuration;
    // Silenced before it plays, since the source may still carry the volume of the last boost.
    _boostLoop->SetVolume(0.0f);
    _boostLoop->Play();
    for (;;) {
        // A duration of zero or less jumps straight to the end instead of dividing by it.
        const float t = _boostTargetDuration > 0.0f
                            ? Engine::Mathf::Clamp01((Engine::Time::realtimeSinceStartup() - _boostStartTime) /
                                                     _boostTargetDuration)
                            : 1.0f;
        // The scale is read every frame, so slow motion that begins during the fade is followed.
        _boostLoop->SetVolume(boostVolume * _gameplayVolumeScale * t);
        if (t >= 1.0f) co_return;
        co_yield Engine::Wait::NextFrame();
    }
}

void SoundManager::StopBoosting() {
    StopRoutine(kStartBoosting);
    StopRoutine(kStopBoosting);
    if (isActiveAndEnabled() && _boostStart && _boostLoop) StartRoutine(kStopBoosting, StopBoostingCoroutine());
}

// Fades from the volumes found now, so a boost stopped during its fade-in does not jump up first.
// A loop caught at 0.5 is at 0.25 after 0.36 s of the default 0.72 s.
Engine::Routine SoundManager::StopBoostingCoroutine() {
    const float startVolume = _boostStart->volume();
    const float loopVolume = _boostLoop->volume();
    _boostStartTime = Engine::Time::realtimeSinceStartup();
    _boostTargetDuration = 2.0f * boostLoopFadeDuration;
    for (;;) {
        const float t = _boostTargetDuration > 0.0f
                            ? Engine::Mathf::Clamp01((Engine::Time::realtimeSinceStartup() - _boostStartTime) /
                                                     _boostTargetDuration)
                            : 1.0f;
        _boostStart->SetVolume(startVolume * (1.0f - t));
        _boostLoop->SetVolume(loopVolume * (1.0f - t));
        if (t >= 1.0f) break;
        co_yield Engine::Wait::NextFrame();
    }
    _boostStart->Stop();
    _boostLoop->Stop();
}

void SoundManager::StopBoostingImmediately() {
    // Routines go first: a start routine still in its delay would otherwise play the loop after
    // this stop.
    StopRoutine(kStartBoosting);
    StopRoutine(kStopBoosting);
    if (_boostStart) _boostStart->Stop();
    if (_boostLoop) _boostLoop->Stop();
}

// ---- registered sources --------------------------------------------------------------------------

namespace {
void AddOnce(std::vector<Engine::Ref<Engine::AudioSource>>& list, Engine::AudioSource* source) {
    if (!source) return;
    for (const auto& entry : list)
        if (entry.get() == source) return;
    list.emplace_back(source);
    if (!SoundManager::SfxOn()) source->Stop();
}
// Also drops entries whose source no longer exists, so the list is tidied at each removal.
void RemoveFrom(std::vector<Engine::Ref<Engine::AudioSource>>& list, Engine::AudioSource* source) {
    std::erase_if(list, [source](const Engine::Ref<Engine::AudioSource>& entry) {
        return !entry || entry.get() == source;
    });
}
} // namespace

void SoundManager::RegisterEngineAudioSource(Engine::AudioSource* source) {
    AddOnce(_engineAudioSources, source);
}
void SoundManager::UnRegisterEngineAudioSource(Engine::AudioSource* source) {
    RemoveFrom(_engineAudioSources, source);
}
void SoundManager::RegisterSceneAudioSource(Engine::AudioSource* source) {
    AddOnce(_sceneAudioSources, source);
}
void SoundManager::UnRegisterSceneAudioSource(Engine::AudioSource* source) {
    RemoveFrom(_sceneAudioSources, source);
}

void SoundManager::PlaySceneAudioSources() {
    // Sources that do not loop are left out, as they would all sound at once. The effects switch
    // is not looked at here.
    for (const auto& source : _sceneAudioSources)
        if (source && source->loop() && source->gameObject()->activeInHierarchy()) source->Play();
}

void SoundManager::StopSceneAudioSources() {
    for (const auto& source : _sceneAudioSources)
        if (source) source->Stop();
}

// What the lower layers ask of this part: filled when the program starts.
namespace {
// The initialiser runs for its side effect of filling the hook; the constant itself is not read,
// hence maybe_unused. The manager is looked up at each call, so the hook follows a change of
// manager and does nothing when there is none.
[[maybe_unused]] const bool kSoundManagerHooksFilled = [] {
    RaceHooks::PlayWellDone = [] {
        if (SoundManager* sound = SoundManager::Instance()) sound->Play2D(SoundManager::Sound::WellDone);
    };
    return true;
}();
} // namespace

} // namespace Game
