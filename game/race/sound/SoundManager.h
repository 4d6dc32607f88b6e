#pragma once

#include <map>

namespace Game {

// The game's sound, as the race flow and the race clock reach it until clips are played: music, the
// gameplay sound and the sound effects of the fixed table. It keeps the state it was put in.
class SoundManager {
public:
    enum class Sound {
        CollectCoin = 23,
        Star1 = 26,
        Star2 = 27,
        Star3 = 28,
        WellDone = 30,
        Tick = 33,
        Countdown = 34,
    };

    static SoundManager* Instance() {
        static SoundManager instance;
        return &instance;
    }

    // Re-parents the sound-effect transforms to the sound manager.
    void ResetParents() {}
    int Play2D(Sound sound, float /*volume*/ = 1.0f, float pitch = 1.0f, float /*delay*/ = 0.0f) {
        _playing[sound] = true;
        _pitch[sound] = pitch;
        return 0;
    }
    void Stop(Sound sound) { _playing[sound] = false; }
    bool IsPlaying(Sound sound) const {
        auto it = _playing.find(sound);
        return it != _playing.end() && it->second;
    }
    void SetSoundPitch(Sound sound, float pitch) { _pitch[sound] = pitch; }
    float SoundPitch(Sound sound) const {
        auto it = _pitch.find(sound);
        return it != _pitch.end() ? it->second : 1.0f;
    }

    static void PlayMusic(int clipIndex, float /*volume*/) {
        _musicClip = clipIndex;
        _musicPaused = false;
    }
    static void FadeOutMusic(float /*factor*/) { _musicClip = -1; }
    static void PauseMusic() { _musicPaused = true; }
    static void ResumeMusic() { _musicPaused = false; }
    static void MuteGameplaySound() { _gameplayMuted = true; }
    static void RestoreGameplaySound() { _gameplayMuted = false; }
    static void StopGameplaySound() {}
    // Unless the gameplay sound is muted, scales the engine, boost and gameplay effect volumes.
    static void ScaleGameplayVolume(float scale) {
        if (!_gameplayMuted) _gameplayVolumeScale = scale;
    }

    static int MusicClip() { return _musicClip; }
    static bool MusicPaused() { return _musicPaused; }
    static bool GameplayMuted() { return _gameplayMuted; }
    static float GameplayVolumeScale() { return _gameplayVolumeScale; }
    // Back to silence (tests).
    static void Reset() {
        Instance()->_playing.clear();
        Instance()->_pitch.clear();
        _musicClip = -1;
        _musicPaused = false;
        _gameplayMuted = false;
        _gameplayVolumeScale = 1.0f;
    }

private:
    std::map<Sound, bool> _playing;
    std::map<Sound, float> _pitch;
    static inline int _musicClip = -1;
    static inline bool _musicPaused = false;
    static inline bool _gameplayMuted = false;
    static inline float _gameplayVolumeScale = 1.0f;
};

} // namespace Game
