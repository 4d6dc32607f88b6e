#pragma once
// The panel shown while a race is paused: resume, restart and quit (each after a confirmation), the
// replay camera switch, the sound and music toggles and four option switches: autopilot mode, camera
// height, the whole UI on or off, post-processing. The HUD fades it in on pause and out on resume.
//
// The UI switch hides every window canvas; its own button keeps a canvas of its own that stays drawn
// (and clickable) while the rest is hidden, so the UI can always be brought back.
#include "engine/core/Object.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "game/core/helpers/AlphaAnim.h"

namespace Engine {
class Button;
class Canvas;
class GameObject;
class Transform;
} // namespace Engine

namespace Vantrel::UI {
class Label;
class Toggle;
} // namespace Vantrel::UI

namespace Game {

class PauseMenu final : public AlphaAnim {
public:
    Engine::Ref<Engine::GameObject> cameraModeBtn; // replay camera switch, shown only during a replay
    Engine::Ref<Vantrel::UI::Label> cameraModeLabel;
    Engine::Ref<Engine::GameObject> restartBtn;
    Engine::Ref<Engine::GameObject> quitBtn;
    Engine::Ref<Vantrel::UI::Toggle> soundToggle;
    Engine::Ref<Vantrel::UI::Toggle> musicToggle;
    // The buttons, bound to the operations below.
    Engine::Ref<Engine::Button> resumeButton;
    Engine::Ref<Engine::Button> restartButton;
    Engine::Ref<Engine::Button> quitButton;
    Engine::Ref<Engine::Button> cameraModeButton;
    Engine::Ref<Engine::Button> autopilotButton;
    Engine::Ref<Engine::Button> cameraButton;
    Engine::Ref<Engine::Button> hudButton;
    Engine::Ref<Engine::Button> postProcessButton;
    // The UI switch's own canvas: it stays drawn while the UI is hidden.
    Engine::Ref<Engine::Canvas> hudToggleCanvas;

    // Decides which buttons show: restart only when the race can be restarted, outside the first-run
    // tutorial and outside a replay; quit outside the first-run tutorial; the camera switch in a replay.
    void Refresh();

    void OnResumeClick();
    void OnRestartClick();
    void Restart();
    void OnQuitRaceClick();
    void QuitRace();
    void OnCameraModeClick();
    // Off -> Semi -> Fully -> Off; each press is stored.
    void OnAutopilotToggleClick();
    // The chase camera's height: below the portrait height -> portrait height; above it -> landscape
    // height; at it -> 20.
    void OnCameraToggleClick();
    // Hides or shows the whole UI, all but the switch itself.
    void OnHudToggleClick();
    void OnPostProcessToggleClick();
    void UpdateButtonText();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    // While the UI is hidden the switch's layer draws as a screen canvas of its own, outside the scaled
    // window canvas (inside it the window's scale would apply twice); it goes back when the UI shows.
    void DetachSwitch();
    void ReattachSwitch();

    void OnSoundToggle(const bool& on);
    void OnMusicToggle(const bool& on);

    struct SwitchPlace {
        Engine::Ref<Engine::Transform> parent;
        int sibling = 0;
        Engine::Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
        Engine::Vector3 localScale{1.0f, 1.0f, 1.0f};
    };
    bool _switchDetached = false;
    SwitchPlace _switchPlace;
};

} // namespace Game
