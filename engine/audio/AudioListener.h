#pragma once
// Where the world is heard from, usually on the main camera; 3D sources are attenuated and panned by
// their distance and direction from it. The static members act on the current world's mixer.
#include "engine/core/Component.h"

namespace Engine {

class AudioMixer;

class AudioListener final : public Component {
public:
    // Master volume of everything heard, 0..1.
    static float volume();
    static void SetVolume(float value);
    // Holds every source where it is and silences all (the game's pause menu), in real time too.
    static bool pause();
    static void SetPause(bool value);

protected:
    bool ReceivesFrameCallbacks() const override { return false; }
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override { OnDisable(); }

private:
    AudioMixer* _mixer = nullptr;
};

} // namespace Engine
