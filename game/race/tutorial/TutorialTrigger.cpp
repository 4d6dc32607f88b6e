/*
 * Runs one lesson as a small state machine: Trigger starts it, Update moves it through Prepare,
 * Prepared and Progress, and Pass ends it. A lesson without preparation goes straight to Progress.
 * One static reference to the running trigger links the instances, so starting a lesson finishes
 * the one before it. The lesson advances only in gameplay, and a paused time scale holds it in
 * Prepared until the pause is lifted. Countdowns and car resets can arm a finished trigger again
 * through Init.
 */
#include "game/race/tutorial/TutorialTrigger.h"

#include "engine/core/Delegate.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Collider.h"
#include "game/core/RaceFlow.h"
#include "game/core/GameState.h"
#include "game/core/ReplayState.h"
#include "game/race/camera/CameraController.h"
#include "game/race/controls/GameControls.h"
#include "game/race/controls/TouchController.h"
#include "game/race/sound/VocalManager.h"
#include "game/race/story/StoryPopup.h"
#include "game/race/tutorial/InGameTutorial.h"
#include "game/race/tutorial/TutorialSystem.h"
#include "game/racing/Checkpoint.h"
#include "game/track/Layers.h"
#include "game/vehicles/NitroManager.h"
#include "game/vehicles/PlayerCar.h"

#include <cmath>

namespace Game {

namespace {
// An empty text counts as blank, since the loop finds nothing to reject. The cast matters because
// isspace is undefined for negative values, which a plain char can hold.
bool IsBlank(const std::string& text) {
    for (char c : text)
        if (!std::isspace(static_cast<unsigned char>(c))) return false;
    return true;
}
void PlayVocal(const std::string& line) {
    if (!IsBlank(line)) VocalManager::Play(line, 1.0f);
}
void Hold() {
    RaceFlow::SetTimeScalePaused(true, 0.0f);
}
void Release() {
    RaceFlow::SetTimeScalePaused(false, 0.0f);
}
void ShowControlButtons() {
    if (GameControls* controls = GameControls::Instance()) controls->ShowControlButtons();
}
void EnableTouch() {
    if (TouchController* touch = TouchController::Instance()) touch->SetEnabled(true);
}
void ClearTouches() {
    if (TouchController* touch = TouchController::Instance()) touch->ClearTouches();
}
bool InGameplay() {
    return RaceFlow::CurrentState() == GameState::Gameplay;
}
} // namespace

// Looks the overlay up again for as long as the cached reference is empty, so the result can still
// be null and callers check it.
InGameTutorial* TutorialTrigger::Overlay() {
    if (!_inGameTutorial) _inGameTutorial = InGameTutorial::Instance();
    return _inGameTutorial.get();
}

void TutorialTrigger::Awake() {
    Init();
    events.Initialize();
    Checkpoint::OnPass.Add(Engine::Delegate<void(Checkpoint*)>(this, &TutorialTrigger::OnCheckpointPass));
    RaceFlow::OnCountdownStart.Add(Engine::Delegate<void()>(this, &TutorialTrigger::OnCountdownStart));
    RaceFlow::OnGameStart.Add(Engine::Delegate<void()>(this, &TutorialTrigger::OnGameStart));
    PlayerCar::OnReset.Add(Engine::Delegate<void()>(this, &TutorialTrigger::OnCarReset));
    _subscribed = true;
}

// Removes the same object and method pairs that Awake added, because the static events outlive
// this object. The flag makes this a no-op when Awake never subscribed.
void TutorialTrigger::OnDestroy() {
    if (!_subscribed) return;
    Checkpoint::OnPass.Remove(Engine::Delegate<void(Checkpoint*)>(this, &TutorialTrigger::OnCheckpointPass));
    RaceFlow::OnCountdownStart.Remove(Engine::Delegate<void()>(this, &TutorialTrigger::OnCountdownStart));
    RaceFlow::OnGameStart.Remove(Engine::Delegate<void()>(this, &TutorialTrigger::OnGameStart));
    PlayerCar::OnReset.Remove(Engine::Delegate<void()>(this, &TutorialTrigger::OnCarReset));
    _subscribed = false;
}

void TutorialTrigger::Init() {
    _driftAngleReached = false;
    _driftAngleExceeded = false;
    _releaseShown = false;
    _driftAngleSign = 0;
    _state = TutorialState::Idle;
    _cameraRotation = Engine::Quaternion::Euler(cameraRotation);
    _carRotation = Engine::Quaternion::Euler(carRotation);
    // The target is a fixed world heading, driftAngle degrees around world up from world forward,
    // and does not depend on how the trigger itself is turned. An angle of 0 gives world forward.
    _targetDir =
        Engine::Quaternion::AngleAxis(driftAngle, Engine::Vector3::up()) * Engine::Vector3::forward();
}

// Arms the lesson for a new run. A firstTimeOnly trigger is armed only while the tutorial is still
// to be entered and the trigger is Idle; otherwise it goes to Finish, where OnTriggerEnter ignores
// the car.
void TutorialTrigger::OnCountdownStart() {
    if (!firstTimeOnly || (TutorialSystem::ShouldEnterTutorial() && _state == TutorialState::Idle))
        Init();
    else
        _state = TutorialState::Finish;
}

// With enableAfterReset the lesson can be taken again from whatever state it was in, Finish
// included, and its checkpoint loses its passed mark along with it.
void TutorialTrigger::OnCarReset() {
    if (!enableAfterReset) return;
    Init();
    if (checkpoint) checkpoint->SetPassed(false);
}

void TutorialTrigger::OnGameStart() {
    if (triggerOnStart && gameObject()->activeInHierarchy() && !ReplayState::Playback()) Trigger();
}

// Only an Idle trigger reacts, so a second collider of the car cannot restart a running lesson. An
// entry refused outside gameplay leaves the state Idle, and a later entry can still start it.
void TutorialTrigger::OnTriggerEnter(Engine::Collider* other) {
    if (_state != TutorialState::Idle || !other || other->gameObject()->layer() != Layers::Player()) return;
    if (!InGameplay() || ReplayState::Playback()) return;
    Trigger();
}

// The event is static and reports other checkpoints too, hence the comparison. A trigger without a
// checkpoint never matches, since null is rejected first.
void TutorialTrigger::OnCheckpointPass(Checkpoint* passed) {
    if (!passed || passed != checkpoint.get() || !InGameplay() || ReplayState::Playback()) return;
    if (InGameTutorial* overlay = Overlay()) overlay->ShowWellDone();
}

void TutorialTrigger::Trigger() {
    // The previous lesson is cut off without going through Pass, so it reports no "pass" status.
    if (_currentTrigger && _currentTrigger.get() != this) _currentTrigger->_state = TutorialState::Finish;
    PlayVocal(vocal);
    if (preparation) {
        _state = TutorialState::Prepare;
        // A zero vector means "leave this alone", so a pose exactly at the origin or with zero
        // rotation cannot be asked for. UpdatePrepare and UpdatePrepared rely on these four flags.
        _moveCamera = cameraPosition != Engine::Vector3::zero();
        _rotateCamera = cameraRotation != Engine::Vector3::zero();
        _moveCar = carPosition != Engine::Vector3::zero();
        _rotateCar = carRotation != Engine::Vector3::zero();
        // None is not frozen, because ShowTutorial puts up no hint for it that the player could
        // dismiss.
        if (triggerAction != TriggerAction::None) Hold();
        if (_moveCamera || _rotateCamera)
            if (CameraController* camera = CameraController::Instance())
                camera->cameraType = CameraType::Static;
    } else {
        ShowTutorial();
        _state = TutorialState::Progress;
    }
    // A negative driftAngle means there is no heading to reach. Unlocking then also clears a drift
    // direction that an earlier lesson left locked.
    if (driftAngle >= 0.0f)
        LockInput();
    else
        UnlockInput();
    events.Execute();
    SetStatus("trigger");
    // Without preparation these toggles come after ShowTutorial and can override the feature it
    // enabled. With preparation ShowTutorial runs later, so its own feature ends up enabled.
    for (const FeatureToggle& toggle : featureToggles)
        RaceFlow::SetFeatureEnabled(toggle.feature, toggle.enabled);
    // Real time is used because the game may be frozen by now, and the preparation must still run
    // out.
    _triggerTime = Engine::Time::realtimeSinceStartup();
    _currentTrigger = this;
}

// Left is -1 and right is 1, with 0 for no lock. The other actions, air turns included, leave the
// current lock as it is.
void TutorialTrigger::LockInput() {
    if (triggerAction == TriggerAction::TurnLeft) TouchController::SetLockedDriftDir(-1);
    if (triggerAction == TriggerAction::TurnRight) TouchController::SetLockedDriftDir(1);
}

void TutorialTrigger::UnlockInput() {
    TouchController::SetLockedDriftDir(0);
}

// The status joins the action's name and the stage, as in "TurnLeft_trigger". Nothing is reported
// once the handling step is finished.
void TutorialTrigger::SetStatus(const std::string& status) {
    if (TutorialSystem::CheckFinished(TutorialStep::Handling)) return;
    TutorialSystem::SetTutorialStatus(TutorialStep::Handling,
                                      std::string(Engine::EnumName(triggerAction)) + "_" + status);
}

// Can run several times in one lesson, since UpdateProgress calls it again when the player lets go
// early.
void TutorialTrigger::ShowTutorial() {
    if (stopNitro) NitroManager::Stop();
    EnableTouch();
    InGameTutorial* overlay = Overlay();
    switch (triggerAction) {
    case TriggerAction::AirTurnLeft:
    case TriggerAction::AirTurnRight:
        // The default key is written into the field itself, so later calls reuse it; a hint set by
        // the designer is kept.
        if (hint.empty()) hint = "FTUX_AIR_TOUCH";
        [[fallthrough]];
    case TriggerAction::TurnLeft:
    case TriggerAction::TurnRight:
        RaceFlow::SetFeatureEnabled(GameFeature::Turn, true);
        ShowControlButtons();
        if (overlay)
            overlay->ShowTouchTutorial(triggerAction == TriggerAction::TurnLeft ||
                                           triggerAction == TriggerAction::AirTurnLeft,
                                       hint);
        break;
    case TriggerAction::Nitro:
        RaceFlow::SetFeatureEnabled(GameFeature::Nitro, true);
        ShowControlButtons();
        if (overlay) overlay->ShowNitroTutorial(hint);
        break;
    case TriggerAction::Dialogue:
        // The popup's callbacks pause and resume the game. They capture nothing, so they do not
        // depend on this trigger still existing.
        StoryPopup::Tell(
            StoryPopup::Type::Dialogue, hint, 0.0f, [] { Hold(); }, [] { Release(); });
        break;
    case TriggerAction::None:
        break;
    }
}

void TutorialTrigger::Update() {
    if (!InGameplay()) return;
    switch (_state) {
    case TutorialState::Prepare:
        UpdatePrepare();
        break;
    case TutorialState::Prepared:
        UpdatePrepared();
        break;
    case TutorialState::Progress:
        UpdateProgress();
        break;
    default:
        break;
    }
}

void TutorialTrigger::UpdatePrepare() {
    PlayerCar* car = PlayerCar::Instance();
    Engine::Transform* camera = CameraController::Trans();
    const float dt = Engine::Time::unscaledDeltaTime();
    if (Engine::Time::realtimeSinceStartup() - _triggerTime < PrepareTime) {
        // Each frame covers a share of the remaining distance: at 60 frames per second that is
        // about 0.083, which leaves roughly 35% after 0.2 seconds. The clamp stops a frame longer
        // than 0.2 seconds from overshooting. The delta is unscaled because the game may be
        // frozen.
        const float move = Engine::Mathf::Clamp01(dt * 5.0f);
        if (camera && _moveCamera)
            camera->SetPosition(Engine::Vector3::Lerp(camera->position(), cameraPosition, move));
        if (camera && _rotateCamera)
            camera->SetRotation(Engine::Quaternion::Slerp(camera->rotation(), _cameraRotation, dt * 5.0f));
        if (car && _moveCar)
            car->transform()->SetPosition(
                Engine::Vector3::Lerp(car->transform()->position(), carPosition, move));
        if (car && _rotateCar)
            car->transform()->SetRotation(
                Engine::Quaternion::Slerp(car->transform()->rotation(), _carRotation, dt * 5.0f));
        return;
    }
    ShowTutorial();
    if (car) {
        // The easing ends short of the pose, so the car is set onto it exactly. Its velocity is
        // then reset, so that it does not carry its old motion into the lesson.
        if (_moveCar) car->transform()->SetPosition(carPosition);
        if (_rotateCar) car->transform()->SetRotation(_carRotation);
        car->ResetVelocity();
    }
    _state = TutorialState::Prepared;
}

// Waits here until the pause is lifted, then gives the camera back to gameplay. This also happens
// when only the car was posed.
void TutorialTrigger::UpdatePrepared() {
    if (RaceFlow::TimeScalePaused()) return;
    if (_moveCamera || _rotateCamera || _moveCar || _rotateCar) {
        if (CameraController* camera = CameraController::Instance()) {
            camera->Dim();
            camera->cameraType = CameraType::Gameplay;
        }
    }
    _state = TutorialState::Progress;
}

void TutorialTrigger::UpdateProgress() {
    if (driftAngle < 0.0f) {
        Pass();
        return;
    }
    PlayerCar* car = PlayerCar::Instance();
    if (!car) return;
    // The car's nose is its negated forward axis.
    const Engine::Vector3 nose = -car->transform()->forward();
    const float angle = Engine::Vector3::SignedAngle(_targetDir, nose, Engine::Vector3::up());
    const float d = std::fabs(angle);
    if (_driftAngleReached) {
        // Once reached, the heading stays reached until Init, while the exceeded flag is worked
        // out anew each frame and can go back to false.
        _driftAngleExceeded = d > exceedAngle;
    } else {
        const int e = angle > 0.0f ? 1 : (angle < 0.0f ? -1 : 0);
        // A change of sign catches a spin that jumps over the narrow window: from 8 to -7 degrees
        // neither frame is within 5, yet the target was crossed. The 90 degree limit rejects the
        // sign flip that happens when the nose points directly away from the target, and a stored
        // sign of 0 means there is no earlier frame to compare with.
        const bool crossed = _driftAngleSign != 0 && e != _driftAngleSign && d < 90.0f;
        const bool steered = car->Handbrake() && d < 90.0f && e == car->InputSign();
        _driftAngleReached = crossed || d < ReachAngle || steered;
        _driftAngleSign = e;
    }
    const bool held = RaceFlow::TimeScalePaused();
    // Dialogue is left out of the repeat, because ShowTutorial would open its popup again on each
    // frame without a touch.
    if (!_driftAngleReached) {
        // The hint comes back whenever the player lets go too early.
        if (TouchController::TouchesCount() == 0 && !held && triggerAction != TriggerAction::Dialogue)
            ShowTutorial();
        return;
    }
    InGameTutorial* overlay = Overlay();
    if (car->Handbrake()) {
        if (_driftAngleExceeded && car->InputSign() == car->SlipSign() && !held && !_releaseShown) {
            _releaseShown = true;
            UnlockInput();
            // Turning stays off after the release hint until the passing branch below enables it
            // again.
            RaceFlow::SetFeatureEnabled(GameFeature::Turn, false);
            if (overlay) overlay->ShowReleaseTutorial(releaseHint);
            PlayVocal(releaseVocal);
        }
        return;
    }
    if (car->Sliding()) {
        if (held && overlay) overlay->HideAllTutorials();
        return;
    }
    // The nitro part is skipped when the lesson does not want it, when nitro is already in use, or
    // when the car is 30 degrees or more off: at 35 it passes at once, at 12 it gets the nitro
    // hint first.
    if (!withNitro || d >= 30.0f || NitroManager::InUse()) {
        Pass();
        ClearTouches();
        if (overlay)
            overlay->HideAllTutorials();
        else
            Release();
        RaceFlow::SetFeatureEnabled(GameFeature::Turn, true);
        return;
    }
    // The state stays Progress after the nitro hint, so a later frame passes the lesson once nitro
    // is in use.
    if (held || car->InAir()) return;
    RaceFlow::SetFeatureEnabled(GameFeature::Nitro, true);
    if (overlay) overlay->ShowNitroTutorial(nitroHint);
    PlayVocal(nitroVocal);
}

void TutorialTrigger::Pass() {
    UnlockInput();
    SetStatus("pass");
    _currentTrigger = nullptr;
    _state = TutorialState::Finish;
}

ENGINE_REFLECT_ENUM(TutorialTrigger::TriggerAction, "Game.TutorialTrigger+TriggerAction", VALUE(TurnLeft),
                    VALUE(TurnRight), VALUE(AirTurnLeft), VALUE(AirTurnRight), VALUE(Nitro), VALUE(Dialogue),
                    VALUE(None));
ENGINE_REFLECT(TutorialTrigger::FeatureToggle, "Game.TutorialTrigger+FeatureToggle", FIELD(feature),
               FIELD(enabled));
ENGINE_REFLECT_BASES(TutorialTrigger, "Game.TutorialTrigger", BASES(Engine::Component), FIELD(triggerAction),
                     FIELD(checkpoint), FIELD(triggerOnStart), FIELD(enableAfterReset), FIELD(hint),
                     FIELD(vocal), FIELD(stopNitro), FIELD(featureToggles), FIELD(firstTimeOnly),
                     FIELD(preparation), FIELD(cameraPosition), FIELD(cameraRotation), FIELD(carPosition),
                     FIELD(carRotation), FIELD(driftAngle), FIELD(exceedAngle), FIELD(releaseHint),
                     FIELD(releaseVocal), FIELD(withNitro), FIELD(nitroHint), FIELD(nitroVocal),
                     FIELD(events));

} // namespace Game
