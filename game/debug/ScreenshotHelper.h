#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace Engine {
class Camera;
}

namespace Game {

// Debug keys of the race: P pauses (time scale 0) or resumes (1), O switches the interface camera off
// and on, I takes a screenshot of the game camera. The keys are off when the tester overlay is
// switched off in the framework configuration.
class ScreenshotHelper final : public Engine::Component {
public:
    // The game camera, handed to the screenshot controller.
    Engine::Ref<Engine::Camera> gameCam;
    // The interface camera; when the scene sets none, the window service's camera, which shows and
    // hides the whole interface.
    Engine::Ref<Engine::Camera> guiCam;

    bool KeysEnabled() const { return _keysEnabled; }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    bool _keysEnabled = true;
};

} // namespace Game
