/*
 * Wires the pause panel's buttons and toggles to the race, sound, camera and replay controls.
 * Awake binds the listeners, and each enable runs Refresh, which picks the visible buttons and
 * copies the sound settings into the toggles. Restart and quit do their work in the callback of a
 * confirm popup. Hiding the UI moves the switch's layer to another parent and records its old
 * place, so that showing the UI again, or destroying the menu, can put it back.
 */
#include "game/race/hud/PauseMenu.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "framework/kernel/Core.h"
#include "framework/ui/IUIService.h"
#include "framework/ui/Label.h"
#include "framework/ui/Toggle.h"
#include "game/core/RaceFlow.h"
#include "game/online/MatchSystem.h"
#include "game/core/ReplayState.h"
#include "game/core/UIRequests.h"
#include "game/race/camera/CameraController.h"
#include "game/race/controls/TouchController.h"
#include "game/race/sound/SoundManager.h"
#include "game/race/tutorial/TutorialSystem.h"

namespace Game {

namespace {

void Activate(const Engine::Ref<Engine::GameObject>& object, bool active) {
    if (object) object->SetActive(active);
}

} // namespace

void PauseMenu::Awake() {
    AlphaAnim::Awake();
    // Takes the handler as a member function pointer, so that the eight buttons share one null
    // check and one way of binding.
    const auto bind = [this](const Engine::Ref<Engine::Button>& button, void (PauseMenu::*operation)()) {
        if (button) button->onClick.Add(Engine::Delegate<void()>(this, operation));
    };
    bind(resumeButton, &PauseMenu::OnResumeClick);
    bind(restartButton, &PauseMenu::OnRestartClick);
    bind(quitButton, &PauseMenu::OnQuitRaceClick);
    bind(cameraModeButton, &PauseMenu::OnCameraModeClick);
    bind(autopilotButton, &PauseMenu::OnAutopilotToggleClick);
    bind(cameraButton, &PauseMenu::OnCameraToggleClick);
    bind(hudButton, &PauseMenu::OnHudToggleClick);
    bind(postProcessButton, &PauseMenu::OnPostProcessToggleClick);
    if (soundToggle) {
        // Set before the listener is added, so that this first value cannot call OnSoundToggle.
        // The music toggle below keeps the same order.
        soundToggle->SetIsOn(SoundManager::SfxOn());
        soundToggle->ValueChanged().Add(Engine::Delegate<void(const bool&)>(this, &PauseMenu::OnSoundToggle));
    }
    if (musicToggle) {
        musicToggle->SetIsOn(SoundManager::MusicOn());
        musicToggle->ValueChanged().Add(Engine::Delegate<void(const bool&)>(this, &PauseMenu::OnMusicToggle));
    }
}

void PauseMenu::OnDestroy() {
    // Done first, so that a detached layer is not left behind outside the window when the menu
    // goes.
    ReattachSwitch();
    if (soundToggle)
        soundToggle->ValueChanged().Remove(
            Engine::Delegate<void(const bool&)>(this, &PauseMenu::OnSoundToggle));
    if (musicToggle)
        musicToggle->ValueChanged().Remove(
            Engine::Delegate<void(const bool&)>(this, &PauseMenu::OnMusicToggle));
}

void PauseMenu::OnEnable() {
    // A detached layer is no longer below this object and does not follow its active state, so it
    // is switched on by hand, as OnDisable switches it off.
    if (_switchDetached && hudToggleCanvas) hudToggleCanvas->gameObject()->SetActive(true);
    Refresh();
}

void PauseMenu::OnDisable() {
    // A detached switch still goes with the menu.
    if (_switchDetached && hudToggleCanvas) hudToggleCanvas->gameObject()->SetActive(false);
}

void PauseMenu::DetachSwitch() {
    // A second call while detached must stop here, or the place outside the window would be
    // recorded as the one to return to.
    if (_switchDetached || !hudToggleCanvas) return;
    Engine::Transform* layer = hudToggleCanvas->transform();
    auto* rect = hudToggleCanvas->GetComponent<Engine::RectTransform>();
    if (!rect) return;
    // Out from under the outermost canvas above it, whose scale would otherwise apply on top of the
    // layer's own.
    Engine::Transform* outside = nullptr;
    // Does not stop at the first canvas: each one found overwrites the result, so the outermost
    // wins. For root > canvas A > canvas B > layer, `outside` is first A, then root. It stays null
    // when the outermost canvas has no parent. The walk starts at the parent, so the layer's own
    // canvas does not count.
    for (Engine::Transform* t = layer->parent(); t; t = t->parent())
        if (t->GetComponent<Engine::Canvas>()) outside = t->parent();
    // Recorded before SetParent, while these values still describe the place inside the window.
    _switchPlace = {layer->parent(), layer->GetSiblingIndex(), rect->anchorMin(), rect->anchorMax(),
                    rect->pivot(),   rect->anchoredPosition(), rect->sizeDelta(), layer->localScale()};
    _switchDetached = true;
    layer->SetParent(outside, false);
}

void PauseMenu::ReattachSwitch() {
    if (!_switchDetached) return;
    // Cleared before the canvas is checked, so that the detached state ends even if the canvas is
    // gone by now.
    _switchDetached = false;
    if (!hudToggleCanvas) return;
    Engine::Transform* layer = hudToggleCanvas->transform();
    layer->SetParent(_switchPlace.parent.get(), false);
    // The index counts among the children of the restored parent, so it can only be set after
    // SetParent.
    layer->SetSiblingIndex(_switchPlace.sibling);
    // Drawn as a screen canvas, the layer was sized and scaled to the screen; inside the window it
    // stretches over its parent again.
    layer->SetLocalScale(_switchPlace.localScale);
    layer->SetLocalRotation(Engine::Quaternion::identity());
    if (auto* rect = hudToggleCanvas->GetComponent<Engine::RectTransform>())
        rect->Set(_switchPlace.anchorMin, _switchPlace.anchorMax, _switchPlace.pivot,
                  _switchPlace.anchoredPosition, _switchPlace.sizeDelta);
    // While detached, the layer was switched by OnEnable and OnDisable; back in the window, its
    // own flag is brought in line with the menu.
    hudToggleCanvas->gameObject()->SetActive(gameObject()->activeInHierarchy());
}

void PauseMenu::Refresh() {
    // A match race follows its match; a race that no match started is the game manager's to restart.
    const bool restartable = !RaceFlow::IsMatchMode() || !MatchSystem::CurrentMatch() || MatchSystem::Restartable();
    const bool tutorial = TutorialSystem::ShouldEnterTutorial();
    UpdateButtonText();
    Activate(cameraModeBtn, ReplayState::Playback());
    // A replay hides restart even where the race itself could be restarted; quit depends on the
    // tutorial alone.
    Activate(restartBtn, restartable && !tutorial && !ReplayState::Playback());
    Activate(quitBtn, !tutorial);
    if (soundToggle) soundToggle->SetIsOn(SoundManager::SfxOn());
    if (musicToggle) musicToggle->SetIsOn(SoundManager::MusicOn());
}

void PauseMenu::OnSoundToggle(const bool& on) {
    // Writes only a real change. If SetIsOn in Refresh raises ValueChanged, the value already
    // equals the setting and the call ends here.
    if (SoundManager::SfxOn() != on) SoundManager::SetSfxOn(on);
}

void PauseMenu::OnMusicToggle(const bool& on) {
    if (SoundManager::MusicOn() != on) SoundManager::SetMusicOn(on);
}

void PauseMenu::OnResumeClick() {
    RaceFlow::SetPaused(false);
}

void PauseMenu::OnRestartClick() {
    // The popup type is recorded only when ShowConfirmPopup reports success. Nothing is restarted
    // here; that waits for the callback.
    if (UIRequests::ShowConfirmPopup(
            {"RESTART_RACE_TITLE", "", "RESTART_RACE_DESC", "YES", "NO", [this] { Restart(); }, nullptr, true}))
        UIRequests::SetCurrentPopup(PopupType::RestartRace);
}

void PauseMenu::Restart() {
    SetActive(false, true);
    RaceFlow::Restart();
}

void PauseMenu::OnQuitRaceClick() {
    if (UIRequests::ShowConfirmPopup(
            {"QUIT_RACE_TITLE", "", "QUIT_RACE_DESC", "YES", "NO", [this] { QuitRace(); }, nullptr, true}))
        UIRequests::SetCurrentPopup(PopupType::QuitRace);
}

void PauseMenu::QuitRace() {
    SetActive(false, true);
    RaceFlow::EndRace(true, 0.0f, CameraType::Static);
}

void PauseMenu::OnCameraModeClick() {
    const bool car = ReplayState::CameraMode() == ReplayState::Mode::Car;
    ReplayState::SetCameraMode(car ? ReplayState::Mode::Cinematic : ReplayState::Mode::Car);
    UpdateButtonText();
}

void PauseMenu::OnAutopilotToggleClick() {
    // Wraps round three values, 0 to 1, 1 to 2 and 2 back to 0, so the enum has to keep its modes
    // at 0 to 2.
    const int next = (static_cast<int>(TouchController::AutopilotMode()) + 1) % 3;
    TouchController::SetAutopilotMode(static_cast<TouchController::Autopilot>(next));
    UpdateButtonText();
}

void PauseMenu::OnCameraToggleClick() {
    if (CameraController* camera = CameraController::Instance()) {
        Engine::Vector3 offset = camera->PositionOffset();
        const float portrait = camera->portraitOffset.y;
        // With a portrait height of 12 and a landscape height of 8, y goes 8, 12, 20 and back to
        // 8. The step to 20 needs y to equal the portrait height exactly, which works when y was
        // assigned from that same field.
        if (offset.y < portrait)
            offset.y = portrait;
        else if (offset.y > portrait)
            offset.y = camera->landscapeOffset.y;
        else
            offset.y = 20.0f;
        camera->SetPositionOffset(offset);
    }
    UpdateButtonText();
}

void PauseMenu::OnHudToggleClick() {
    // The service is asked for only once the core is initialised; without one, the click hides and
    // moves nothing.
    Vantrel::UI::IUIService* ui = Vantrel::Core::IsInitialized() ? Vantrel::Core::UI() : nullptr;
    if (ui) {
        const bool hide = !ui->IsUIHidden();
        ui->SetUIHidden(hide);
        // The switch itself stays: without it the UI could not be brought back.
        if (hide && hudToggleCanvas) {
            // Has to follow SetUIHidden, so that hiding the window canvases cannot undo it.
            hudToggleCanvas->SetEnabled(true);
            DetachSwitch();
        } else if (!hide) {
            ReattachSwitch();
        }
    }
    UpdateButtonText();
}

void PauseMenu::OnPostProcessToggleClick() {
    if (CameraController* camera = CameraController::Instance()) camera->TogglePostProcess();
    UpdateButtonText();
}

void PauseMenu::UpdateButtonText() {
    // Outside a replay Refresh hides the camera mode button, so its label needs no text. The other
    // option handlers call this as well, but the camera mode is the only one written out.
    if (!ReplayState::Playback() || !cameraModeLabel) return;
    cameraModeLabel->SetText(ReplayState::CameraMode() == ReplayState::Mode::Car ? "CAMERA_CAR"
                                                                                       : "CAMERA_CINEMATIC");
}

ENGINE_REFLECT_BASES(PauseMenu, "Game.PauseMenu", BASES(Game::AlphaAnim), FIELD(cameraModeBtn),
                     FIELD(cameraModeLabel), FIELD(restartBtn), FIELD(quitBtn), FIELD(soundToggle),
                     FIELD(musicToggle), FIELD(resumeButton), FIELD(restartButton), FIELD(quitButton),
                     FIELD(cameraModeButton), FIELD(autopilotButton), FIELD(cameraButton), FIELD(hudButton),
                     FIELD(postProcessButton), FIELD(hudToggleCanvas));

} // namespace Game
