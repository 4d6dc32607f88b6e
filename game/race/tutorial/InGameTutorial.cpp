/*
 * Runs the lesson overlay of a race: a lesson freezes the time scale, shows its hint objects and
 * lets the race go on once the player has done what it asks. ShowNitroTutorial and
 * ShowReleaseTutorial each clear the other hints first. Lessons end through handlers that designer
 * events call by name from the registry at the end, through the steering's touch-up event, or
 * through a key check in Update. The skip handlers stand apart: one moves the replay to its end,
 * the other asks before it ends the race.
 */
#include "game/race/tutorial/InGameTutorial.h"

#include "engine/core/Application.h"
#include "engine/core/Delegate.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/input/Input.h"
#include "engine/input/KeyCode.h"
#include "framework/effects/Effect.h"
#include "framework/kernel/events/EventCommandRegistry.h"
#include "framework/kernel/services/CoreSeam.h"
#include "framework/localization/ILocalizationService.h"
#include "framework/ui/IUIService.h"
#include "framework/ui/Label.h"
#include "framework/ui/Window.h"
#include "game/core/RaceFlow.h"
#include "game/core/ReplayState.h"
#include "game/race/camera/CameraController.h"
#include "game/race/controls/TouchController.h"
#include "game/race/hud/AlphaTip.h"
#include "game/core/UIRequests.h"
#include "game/race/hud/HUD.h"
#include "game/race/tutorial/TutorialSystem.h"
#include "game/racing/RaceTimeManager.h"
#include "game/vehicles/NitroManager.h"
#include "game/vehicles/PlayerCar.h"

namespace Game {

namespace {
// A scene field left unassigned is passed over, so an overlay without some of the lesson objects
// still runs with the others.
void SetActive(const Engine::Ref<Engine::GameObject>& object, bool active) {
    if (object) object->SetActive(active);
}
void ClearTouches() {
    if (TouchController* touch = TouchController::Instance()) touch->ClearTouches();
}
// Reads the object's own switch and not its parents', so a lesson still counts as shown while a
// parent is hidden.
bool ActiveSelf(const Engine::Ref<Engine::GameObject>& object) {
    return object && object->activeSelf();
}
// A steering key let go this frame (the keyboard's finger lifted).
bool SteeringKeyReleased() {
    using Engine::KeyCode;
    for (KeyCode key : {KeyCode::LeftArrow, KeyCode::RightArrow, KeyCode::A, KeyCode::D})
        if (Engine::Input::GetKeyUp(key)) return true;
    return false;
}
} // namespace

namespace {
Vantrel::UI::Window* OverlayWindow() {
    auto* ui = Vantrel::CoreSeam::GetService<Vantrel::UI::IUIService>();
    return ui ? dynamic_cast<Vantrel::UI::Window*>(ui->GetWindow(InGameTutorial::WindowKey)) : nullptr;
}
} // namespace

namespace {
// The overlay that woke last, for a scene that has it in neither the HUD nor a window.
Engine::Ref<InGameTutorial>& LastAwake() {
    static Engine::Ref<InGameTutorial> overlay;
    return overlay;
}
} // namespace

InGameTutorial* InGameTutorial::Instance() {
    // The HUD's overlay comes first and is looked up on each call, so it wins even after a
    // window's overlay has been cached below.
    if (HUD* hud = HUD::Instance(); hud && hud->inGameTutorial) return hud->inGameTutorial.get();
    static Engine::Ref<InGameTutorial> ofWindow;
    if (!ofWindow)
        if (Vantrel::UI::Window* window = OverlayWindow())
            ofWindow = window->GetComponentInChildren<InGameTutorial>(true);
    // The overlay that woke last is used only when neither the HUD nor the window has one.
    return ofWindow ? ofWindow.get() : LastAwake().get();
}

// Works on the UI service's window and not on what Instance() returns; without that window the
// call does nothing.
void InGameTutorial::ShowWindow(bool show) {
    Vantrel::UI::Window* window = OverlayWindow();
    if (!window) return;
    if (show)
        window->Show();
    else
        window->Hide();
}

void InGameTutorial::ShowSkip() {
    if (InGameTutorial* overlay = Instance()) overlay->ShowSkipButton();
}

void InGameTutorial::HideSkip() {
    if (InGameTutorial* overlay = Instance()) overlay->HideSkipButton();
}

void InGameTutorial::Awake() {
    GameplayDependent::Awake();
    // The overlay inside the HUD is the HUD's own.
    if (HUD* hud = GetComponentInParent<HUD>(true)) hud->inGameTutorial = this;
    // Taken without a check, so of several overlays the last to wake is the one kept.
    LastAwake() = this;
    TouchController::OnTouchUp.Add(Engine::Delegate<void()>(this, &InGameTutorial::OnSteeringUp));
}

void InGameTutorial::OnDestroy() {
    // The delegate must name the same object and method as the one added in Awake, or the event
    // would keep calling a destroyed overlay.
    TouchController::OnTouchUp.Remove(Engine::Delegate<void()>(this, &InGameTutorial::OnSteeringUp));
    GameplayDependent::OnDestroy();
}

void InGameTutorial::Update() {
    GameplayDependent::Update();
    // A key let go while the release hint shows is the finger lifted, even when the key went down only
    // after the hint had frozen the race (the steering is off then, so it never pressed the screen).
    if (ReleaseLessonShown() && SteeringKeyReleased()) HideReleaseTutorial();
}

// ShowNitroTutorial switches both objects on, and one still active is enough for the lesson to
// count as shown.
bool InGameTutorial::NitroLessonShown() const {
    return ActiveSelf(nitroTouchArea) || ActiveSelf(nitroTutorial);
}

bool InGameTutorial::ReleaseLessonShown() const {
    return ActiveSelf(releaseTutorial);
}

// Returns a key and not the text found; the lookup only tests that the keyboard version exists.
// Off mobile, "FTUX_NITRO" becomes "FTUX_NITRO_KEYS" when that string exists and stays
// "FTUX_NITRO" otherwise.
std::string InGameTutorial::KeyedHint(const std::string& hintKey) {
    if (hintKey.empty() || Engine::Application::isMobilePlatform()) return hintKey;
    auto* localization = Vantrel::CoreSeam::GetService<Vantrel::Localization::ILocalizationService>();
    const std::string keyed = hintKey + "_KEYS";
    std::string text;
    return localization && localization->TryGetString(keyed, text) ? keyed : hintKey;
}

// The event also comes from ordinary steering, so the hint is checked first; without that, letting
// go could lift a pause held by the nitro lesson or the skip dialog.
void InGameTutorial::OnSteeringUp() {
    // The finger that held the drift has let go: the release lesson is learnt.
    if (releaseTutorial && releaseTutorial->activeSelf()) HideReleaseTutorial();
}

// The lessons and the skip dialog all freeze the race through this call. A lesson's ending must
// reach Release(), or the race stays frozen.
void InGameTutorial::Hold() {
    RaceFlow::SetTimeScalePaused(true, 0.0f);
}

void InGameTutorial::Release() {
    RaceFlow::SetTimeScalePaused(false, 0.0f);
}

void InGameTutorial::ShowSkipButton() {
    SetActive(skipBtn, true);
}

void InGameTutorial::HideSkipButton() {
    SetActive(skipBtn, false);
}

void InGameTutorial::HideAllTutorials() {
    // Runs even when no lesson is showing, so a caller that wants the race frozen must call Hold()
    // after this method, not before. The skip button is not in the list and stays as it is.
    Release();
    for (const auto* object :
         {&touchTutorial, &touchArea, &nitroTutorial, &nitroTouchArea, &nitroSwipeArea, &nitroTouchPointer,
          &nitroSwipePointer, &nitroBlockerLeft, &nitroBlockerRight, &releaseTutorial})
        SetActive(*object, false);
    if (wellDoneTip) wellDoneTip->Hide(false);
}

void InGameTutorial::ShowTouchTutorial(bool /*isLeft*/, const std::string& /*hintKey*/) {
    // The turn lessons draw no hint of their own.
}

void InGameTutorial::OnTouchDown() {
    // Only the hint goes on the press; touchArea stays until OnTouchUp, when the finger is lifted.
    SetActive(touchTutorial, false);
    Release();
}

void InGameTutorial::OnTouchUp() {
    SetActive(touchArea, false);
}

void InGameTutorial::ShowNitroTutorial(const std::string& hintKey) {
    HideAllTutorials();
    // With nitro already in use there is nothing to teach. The other hints are gone by now and the
    // race is running.
    if (NitroManager::InUse()) return;
    ClearTouches();
    const float ready = NitroManager::Instance() ? NitroManager::Instance()->readyAmount : 0.0f;
    // Tops the nitro up so that the press asked for can work: with 0.5 needed and 0.2 collected it
    // adds 0.3. A larger amount is left alone, and without a NitroManager the need counts as 0.
    if (NitroManager::CollectedAmount() < ready) NitroManager::Add(ready - NitroManager::CollectedAmount());
    SetActive(nitroBlockerLeft, true);
    SetActive(nitroBlockerRight, true);
    SetActive(nitroTouchArea, true);
    SetActive(nitroTouchPointer, true);
    SetActive(nitroSwipePointer, false);
    if (nitroHintLabel) nitroHintLabel->SetText(KeyedHint(hintKey.empty() ? std::string("FTUX_NITRO") : hintKey));
    if (nitroHintEffect) nitroHintEffect->Restart();
    Hold();
    SetActive(nitroTutorial, true);
}

void InGameTutorial::OnNitroDown() {
    // Nitro is asked for before the race resumes, so the boost does not wait on the pause being
    // lifted.
    NitroManager::Use();
    Release();
    SetActive(nitroTutorial, false);
    SetActive(nitroTouchArea, false);
    // Each press starts a new gesture, so a handbrake noted during the last one must not carry
    // over to OnNitroUp.
    _handbrakeTriggered = false;
}

void InGameTutorial::OnNitroUp() {
    // A press that turned into a handbrake drag is not treated as a plain tap: lifting the finger
    // then leaves the pause and the hints alone.
    if (_handbrakeTriggered) return;
    Release();
    SetActive(nitroTutorial, false);
    SetActive(nitroSwipeArea, false);
}

void InGameTutorial::OnNitroDrag() {
    const PlayerCar* player = PlayerCar::Instance();
    // Once set, the flag holds until the next press, even if the handbrake is let go during the
    // drag; until then each further drag event clears the steering touches.
    if (player && player->Handbrake()) _handbrakeTriggered = true;
    if (_handbrakeTriggered) ClearTouches();
}

void InGameTutorial::ShowReleaseTutorial(const std::string& hintKey) {
    HideAllTutorials();
    // Must follow HideAllTutorials(), which releases the race.
    Hold();
    if (releaseHintLabel)
        releaseHintLabel->SetText(KeyedHint(hintKey.empty() ? std::string("FTUX_RELEASE") : hintKey));
    if (releaseHintEffect) releaseHintEffect->Restart();
    SetActive(releaseTutorial, true);
    SetActive(touchArea, true);
}

// Reached from the key check in Update, from the touch-up event and from designer events. It lifts
// the pause without a check of its own, which is why the first two test that the hint is showing.
void InGameTutorial::HideReleaseTutorial() {
    Release();
    SetActive(releaseTutorial, false);
    SetActive(touchArea, false);
    SetActive(nitroSwipeArea, false);
}

void InGameTutorial::ShowWellDone() {
    if (!gameObject()->activeInHierarchy() || !wellDoneTip) return;
    // Shows the tip's own text again, for a set time; the overlay must be active in the scene for
    // this.
    wellDoneTip->ShowText(wellDoneTip->Text(), WellDoneDuration);
}

void InGameTutorial::OnSkipIntroClick() {
    const float end = TutorialSystem::ReplayEndTime();
    // A negative end time leaves the replay where it is.
    if (end >= 0.0f) RaceTimeManager::SetCurrentTime(end);
}

void InGameTutorial::OnSkipTutorialClick() {
    // During the intro's replay the skip ends the replay, not the race.
    if (ReplayState::Playback()) return;
    // Frozen before the question appears, so the race does not run on behind it. Answering no
    // releases it, and answering yes ends the race. Both answers capture this overlay, so it must
    // still exist when the popup is answered.
    Hold();
    UIRequests::ShowConfirmPopup({"QUIT_RACE_TITLE", "", "QUIT_RACE_DESC", "YES", "NO",
                                  [this] { OnSkipTutorialAccept(); }, [this] { OnSkipTutorialCancel(); }, true});
}

void InGameTutorial::OnSkipTutorialAccept() {
    RaceFlow::EndRace(true, 0.0f, CameraType::Static);
}

void InGameTutorial::OnSkipTutorialCancel() {
    Release();
}

ENGINE_REFLECT_BASES(InGameTutorial, "Game.InGameTutorial", BASES(GameplayDependent), FIELD(skipBtn),
                     FIELD(touchTutorial), FIELD(touchArea), FIELD(nitroTutorial), FIELD(nitroHintLabel),
                     FIELD(nitroHintEffect), FIELD(nitroTouchArea), FIELD(nitroSwipeArea),
                     FIELD(nitroTouchPointer), FIELD(nitroSwipePointer), FIELD(nitroBlockerLeft),
                     FIELD(nitroBlockerRight), FIELD(releaseTutorial), FIELD(releaseHintLabel),
                     FIELD(releaseHintEffect), FIELD(wellDoneTip));

namespace {
// The overlay's handlers that the touch areas' and buttons' designer events call.
[[maybe_unused]] const bool registered = [] {
    Vantrel::Events::EventCommandRegistry& registry = Vantrel::Events::EventCommandRegistry::Instance();
    // The quoted names are what designer events look up. A method may be renamed, but its string
    // must stay, or events that use it no longer find their handler.
    registry.Register<&InGameTutorial::OnTouchDown>("Game.InGameTutorial", "OnTouchDown");
    registry.Register<&InGameTutorial::OnTouchUp>("Game.InGameTutorial", "OnTouchUp");
    registry.Register<&InGameTutorial::OnNitroDown>("Game.InGameTutorial", "OnNitroDown");
    registry.Register<&InGameTutorial::OnNitroUp>("Game.InGameTutorial", "OnNitroUp");
    registry.Register<&InGameTutorial::OnNitroDrag>("Game.InGameTutorial", "OnNitroDrag");
    registry.Register<&InGameTutorial::HideReleaseTutorial>("Game.InGameTutorial", "HideReleaseTutorial");
    registry.Register<&InGameTutorial::OnSkipIntroClick>("Game.InGameTutorial", "OnSkipIntroClick");
    registry.Register<&InGameTutorial::OnSkipTutorialClick>("Game.InGameTutorial", "OnSkipTutorialClick");
    registry.Register<&InGameTutorial::ShowWellDone>("Game.InGameTutorial", "ShowWellDone");
    registry.Register<&InGameTutorial::ShowSkipButton>("Game.InGameTutorial", "ShowSkipButton");
    registry.Register<&InGameTutorial::HideSkipButton>("Game.InGameTutorial", "HideSkipButton");
    // For the designer events of the level's trigger volumes, which cannot point at the overlay's window.
    registry.Register<&InGameTutorial::ShowSkip>("Game.TutorialSystem", "ShowSkipButton");
    // This handler and the one before it are static: they find the overlay through Instance() when
    // called and do nothing when there is none.
    registry.Register<&InGameTutorial::HideSkip>("Game.TutorialSystem", "HideSkipButton");
    return true;
}();
} // namespace

} // namespace Game
