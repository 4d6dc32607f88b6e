#pragma once
// The game's one sound component: every effect through a fixed pool of audio sources, one music track
// at a time with a fade-out, the two-part boost sound, the gameplay sounds scaled and muted together
// during slow motion and pause, the player's effects and music switches, and the audio sources that
// scene objects and the engine sound register with it. Effects are addressed by Sound, tracks by Music;
// their clips are packaged resources named by the sound configuration (sfxPath / musicPath + fileName).
#include "engine/core/Component.h"
#include "game/core/Hook.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/math/Vector3.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Engine {
class AudioClip;
class AudioSource;
class Transform;
} // namespace Engine

namespace Game {

class SoundManager final : public Engine::Component {
public:
    // The player car, which the manager mutes and restores with the gameplay sound (filled by the car):
    // whether there is one, its engine's volume, whether its nitro burns.
    static inline constinit Hook<bool()> PlayerCarPresent;
    static inline constinit Hook<void(float)> SetPlayerEngineVolume;
    static inline constinit Hook<bool()> NitroInUse;

    enum class Sound {
        Skidmarks1 = 0,
        Skidmarks2 = 1,
        Skidmarks3 = 2,
        Skidmarks4 = 3,
        Scrape = 4,
        Crash = 5,
        Landing = 6,
        Bounce = 7,
        Backfire = 8,
        Shoot = 9,
        Missile = 10,
        Helicopter = 11,
        Laser = 12,
        Explosion = 13,
        LightSwitch = 14,
        Tap = 15,
        Back = 16,
        BoxOpen = 17,
        Coins = 18,
        Gems = 19,
        Exps = 20,
        Counter = 21,
        Info = 22,
        CollectCoin = 23,
        Win = 24,
        Loss = 25,
        Star1 = 26,
        Star2 = 27,
        Star3 = 28,
        Achievement = 29,
        WellDone = 30,
        StartRace = 31,
        Engine = 32,
        Tick = 33,
        Countdown = 34,
        Go = 35,
        GetCard = 36,
        CardFly = 37,
        Install = 38,
        Unavailable = 39,
        Promotion = 40,
    };
    static constexpr int SoundCount = 41;

    enum class Music {
        Intro = 0,
        Brainstorm = 1,
    };

    // One effect or track.
    struct SoundConfig {
        std::string fileName;       // appended to the effect or music path
        bool loop = false;
        bool singleton = false;     // starting it stops the source that last held it
        bool gameplaySound = false; // scaled by the gameplay volume scale, muted with gameplay sound
        float volume = 1.0f;
        float maxDistance = 100.0f; // where a 3D sound is no longer heard
    };

    std::string sfxPath;
    std::string musicPath;
    std::vector<SoundConfig> sounds; // indexed by Sound
    std::vector<SoundConfig> musics; // indexed by Music
    int sfxBufferCount = 10;
    float engineVolume = 1.0f;
    std::string boostStartName = "BoostStart";
    std::string boostLoopName = "BoostLoop";
    float boostVolume = 1.0f;
    float boostLoopDelay = 0.12f;
    float boostLoopFadeDuration = 0.36f; // its double is the boost's fade-out

    // The scene's sound manager; null when there is none.
    static SoundManager* Instance();
    // A pitch drawn from [min, max] for an effect that varies each time it plays. Sounds draw from a
    // stream of their own: what is heard never moves the race's random numbers (offers, enemy shots).
    static float RandomPitch(float min, float max);

    // The stored switches ("Settings" / "SfxOn", "MusicOn"; on by default). Setting one saves it and
    // raises its event with the new value.
    static bool SfxOn();
    static void SetSfxOn(bool on);
    static bool MusicOn();
    static void SetMusicOn(bool on);
    static inline Engine::Event<bool> OnSfxOnChange;
    static inline Engine::Event<bool> OnMusicOnChange;

    // Effects; each returns the index of the pool source used, or -1 when nothing played. A 3D effect
    // sits at `position` under `parent` (the manager when null).
    int Play(Sound sound, Engine::Transform* parent);
    int Play(Sound sound, float volume, Engine::Transform* parent);
    int Play(Sound sound, float volume, float pitch, Engine::Transform* parent);
    int Play(Sound sound, const Engine::Vector3& position);
    int Play(Sound sound, float volume, const Engine::Vector3& position);
    int Play(Sound sound, float volume, float pitch, const Engine::Vector3& position);
    int Play2D(Sound sound, float volume = 1.0f, float pitch = 1.0f, float delay = 0.0f);
    int PlaySfx(Sound sound, float volume, float pitch, float delay, Engine::Transform* parent,
                const Engine::Vector3& position, bool is2D);

    // "The sound's source" is the first pool source that still holds the sound's clip, playing or not.
    void Stop(Sound sound);
    // Stops pool source `sourceIndex` when it still holds the sound's clip.
    void Stop(Sound sound, int sourceIndex);
    bool IsPlaying(Sound sound) const;
    void SetSoundVolume(Sound sound, float volume);
    void SetSoundPitch(Sound sound, float pitch);
    // Eases one shared pitch toward `pitch` (rate 5 per second) and gives it to the sound's source.
    void SetTargetPitch(Sound sound, float pitch);
    Engine::AudioSource* GetSfxSource(Sound sound) const;
    // The first sound whose clip the source holds.
    std::optional<Sound> GetSound(const Engine::AudioSource* source) const;
    // Stops every gameplay sound (game over).
    void StopGameplaySound();
    // Puts every pool source and both boost sources back under the manager.
    void ResetParents();

    // Music. PlayMusic does nothing while music is off or when the track already plays.
    void PlayMusic(int clipIndex, float volume);
    void Play(Music music, float volume);
    void PlayMusic(float volume); // Brainstorm
    void StopMusic();
    // The volume falls by volume × factor × frame time each frame (real time) until it is at most 1 %,
    // then the music stops; the same track may be started again meanwhile.
    void FadeOutMusic(float factor);
    void PauseMusic();
    void ResumeMusic();

    // Gameplay volume: slow motion scales it (ignored while muted), pause mutes and restores it.
    void ScaleGameplayVolume(float scale);
    void MuteGameplaySound();
    void RestoreGameplaySound();

    // The boost: a start clip, then a loop fading in; stopping fades both out. Real time throughout.
    void PlayBoosting(Engine::Transform* parent);
    void StopBoosting();
    void StopBoostingImmediately();

    // Sources of the engine sound and of scene objects. Registering one twice keeps one entry; a
    // source registered while effects are off is stopped at once.
    void RegisterEngineAudioSource(Engine::AudioSource* source);
    void UnRegisterEngineAudioSource(Engine::AudioSource* source);
    void RegisterSceneAudioSource(Engine::AudioSource* source);
    void UnRegisterSceneAudioSource(Engine::AudioSource* source);
    // Plays every registered scene source that loops and is active; stops them all.
    void PlaySceneAudioSources();
    void StopSceneAudioSources();

    // State.
    bool GameplaySoundMuted() const { return _gameplaySoundMuted; }
    float GameplayVolumeScale() const { return _gameplayVolumeScale; }
    int CurrentMusicClipIndex() const { return _currentMusicClipIndex; }
    Engine::AudioSource* MusicSource() const;
    int SfxSourceCount() const { return static_cast<int>(_sfxSources.size()); }
    Engine::AudioSource* SfxSource(int index) const;
    Engine::AudioSource* BoostStartSource() const;
    Engine::AudioSource* BoostLoopSource() const;
    const std::shared_ptr<Engine::AudioClip>& SfxClip(Sound sound) const;
    size_t EngineAudioSourceCount() const { return _engineAudioSources.size(); }
    size_t SceneAudioSourceCount() const { return _sceneAudioSources.size(); }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    const SoundConfig* Config(Sound sound) const;
    bool IsGameplayClip(const Engine::AudioClip* clip, const SoundConfig** config) const;
    Engine::AudioSource* MakeSource(const std::string& name);
    void SetEngineVolume(float volume) const;
    Engine::Routine FadeOutCoroutine();
    Engine::Routine StartBoostingCoroutine();
    Engine::Routine StopBoostingCoroutine();

    int _currentMusicClipIndex = -1;
    std::vector<std::shared_ptr<Engine::AudioClip>> _sfxClips;
    std::vector<Engine::Ref<Engine::AudioSource>> _sfxSources;
    std::vector<Engine::Ref<Engine::Transform>> _sfxTransforms;
    Engine::Ref<Engine::AudioSource> _musicSource;
    std::vector<Engine::Ref<Engine::AudioSource>> _sceneAudioSources;
    std::vector<Engine::Ref<Engine::AudioSource>> _engineAudioSources;
    Engine::Transform* _trans = nullptr;
    float _targetPitch = 1.0f;
    bool _gameplaySoundMuted = false;
    float _gameplayVolumeScale = 1.0f;
    float _fadeOutFactor = 0.0f;
    Engine::Ref<Engine::AudioSource> _boostStart;
    Engine::Ref<Engine::AudioSource> _boostLoop;
    Engine::Ref<Engine::Transform> _boostStartTrans;
    Engine::Ref<Engine::Transform> _boostLoopTrans;
    float _boostStartTime = 0.0f;
    float _boostTargetDuration = 0.0f;
};

} // namespace Game
