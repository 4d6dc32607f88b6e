/*
 * Turns fingers, keys and the autopilot into steering for the player car. Presses and lifts go
 * through TouchDown and TouchUp, which give the car a side of -1 or +1; with the autopilot off,
 * the keys also move an eased joystick axis. Update reads the keyboard, and LateUpdate then lets
 * the autopilot write its own steering over the result. The tracked touches and the locked drift
 * side are static, so they outlive a single controller, and the countdown start clears both.
 */
#include "game/race/controls/TouchController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/KeyCode.h"
#include "engine/math/Mathf.h"
#include "game/core/GameFeature.h"
#include "game/core/RaceFlow.h"
#include "game/core/GameState.h"
#include "game/core/ReplayState.h"
#include "game/core/helpers/SceneSearch.h"
#include "game/racing/RaceTimeManager.h"
#include "game/core/storage/Storage.h"
#include "game/core/helpers/Joystick.h"
#include "game/race/controls/GameControls.h"
#include "game/race/tutorial/InGameTutorial.h"
#include "game/vehicles/NitroManager.h"
#include "game/vehicles/PlayerCar.h"
#include "game/vehicles/RaceView.h"

#include <algorithm>
#include <cmath>

namespace Game {

namespace {

// Steering units per second of the keyboard's easing towards half lock.
constexpr float kKeyboardSteerRate = 4.0f;

auto ModeProperty() {
    return Tamsol::Storage::Storage::GetProperty<int>("AutopilotMode", 0, "Settings");
}

// One slot shared by Instance and OnDestroy. As a function-local static it is built on first use,
// whatever the order of static initialisation.
Engine::Ref<TouchController>& Cached() {
    static Engine::Ref<TouchController> instance;
    return instance;
}

} // namespace

TouchController* TouchController::Instance() {
    Engine::Ref<TouchController>& cached = Cached();
    static SceneSearchMiss miss;
    return FindSceneSingleton(cached, miss, true);
}

TouchController::Autopilot TouchController::AutopilotMode() {
    const int stored = ModeProperty()->Value();
    // The range check comes before the cast, so a stored 3 or -1 reads as Off instead of becoming
    // an enum value that no branch handles.
    return stored >= 0 && stored <= 2 ? static_cast<Autopilot>(stored) : Autopilot::Off;
}

void TouchController::SetAutopilotMode(Autopilot mode) {
    auto property = ModeProperty();
    property->SetValue(static_cast<int>(mode));
    property->Save();
}

void TouchController::ResetStaticState() {
    s_touches.clear();
    s_lockedDriftDir = 0;
}

// ---- lifecycle -------------------------------------------------------------------------------------

void TouchController::Awake() {
    // This may still be null here; Car() repeats the lookup when the car is first needed.
    _car = PlayerCar::Instance();
    // One finger at a time until the countdown starts; OnRaceEnd returns to this setting.
    Engine::Input::SetMultiTouchEnabled(false);
    // Each Add here needs the matching Remove in OnDestroy, built from the same object and method.
    RaceFlow::OnCountdownStart.Add(Engine::Delegate<void()>(this, &TouchController::OnCountdownStart));
    RaceFlow::OnRaceEnd.Add(Engine::Delegate<void()>(this, &TouchController::OnRaceEnd));
    RaceFlow::OnAppPause.Add(Engine::Delegate<void()>(this, &TouchController::OnAppPauseOrResume));
    RaceFlow::OnAppResume.Add(Engine::Delegate<void()>(this, &TouchController::OnAppPauseOrResume));
    PlayerCar::OnReset.Add(Engine::Delegate<void()>(this, &TouchController::OnCarReset));
}

void TouchController::OnDestroy() {
    RaceFlow::OnCountdownStart.Remove(Engine::Delegate<void()>(this, &TouchController::OnCountdownStart));
    RaceFlow::OnRaceEnd.Remove(Engine::Delegate<void()>(this, &TouchController::OnRaceEnd));
    RaceFlow::OnAppPause.Remove(Engine::Delegate<void()>(this, &TouchController::OnAppPauseOrResume));
    RaceFlow::OnAppResume.Remove(Engine::Delegate<void()>(this, &TouchController::OnAppPauseOrResume));
    PlayerCar::OnReset.Remove(Engine::Delegate<void()>(this, &TouchController::OnCarReset));
    // The touch list is static, so only the cached controller may clear it. Another instance being
    // destroyed must not wipe the touches of the one in use.
    if (Cached().get() == this) {
        Cached().Reset();
        s_touches.clear();
    }
}

void TouchController::OnCountdownStart() {
    ClearTouches();
    s_lockedDriftDir = 0;
    Engine::Input::SetMultiTouchEnabled(true);
}

void TouchController::OnRaceEnd() {
    ClearTouches();
    Engine::Input::SetMultiTouchEnabled(false);
}

// Looks the car up again while the reference is empty. The result can still be null, so callers
// check it.
PlayerCar* TouchController::Car() {
    if (!_car) _car = PlayerCar::Instance();
    return _car.get();
}

// ---- touches ---------------------------------------------------------------------------------------

void TouchController::TouchDown(int fingerId, const Engine::Vector2& position, bool swipeOnly) {
    if (!RaceFlow::FeatureEnabled(GameFeature::Turn) || !enabled() || AutopilotMode() == Autopilot::Fully) return;
    // During playback a press never steers. All it can do is leave the cinematic camera.
    if (ReplayState::Playback()) {
        if (ReplayState::CameraMode() == ReplayState::Mode::Cinematic) ReplayState::ChangeCamera(false);
        return;
    }
    // A press steers by its side alone: x = 0 and above is right, below 0 is left. With swipeOnly
    // the finger is tracked but leaves the steering as it was.
    if (!swipeOnly) {
        _currentInput = position.x >= 0.0f ? 1.0f : -1.0f;
        if (PlayerCar* car = Car()) car->Input(true, _currentInput);
        OnTouchDown.Invoke(position);
    }
    // At most two touches are tracked. The steering above has already been applied, so this return
    // skips only the bookkeeping.
    if (s_touches.size() > 1 || fingerId == _currentFingerId) return;
    // The finger may already be listed, as when TouchUp hands the steering back to it; a second
    // entry would survive its lift.
    const auto tracked = std::find_if(s_touches.begin(), s_touches.end(),
                                      [fingerId](const auto& entry) { return entry.first == fingerId; });
    if (tracked == s_touches.end()) s_touches.emplace_back(fingerId, Touch{position});
    _currentFingerId = fingerId;
}

// Moving a finger does not steer at once. The stored position counts when TouchUp hands over: a
// finger pressed on the left and slid to x = 0.2 steers right once the other finger lifts.
void TouchController::TouchMove(int fingerId, const Engine::Vector2& position) {
    if (!enabled() || AutopilotMode() == Autopilot::Fully) return;
    for (auto& [id, touch] : s_touches)
        if (id == fingerId) touch.position = position;
}

void TouchController::TouchUp(int fingerId) {
    if (!enabled() || AutopilotMode() == Autopilot::Fully) return;
    const auto tracked = std::find_if(s_touches.begin(), s_touches.end(),
                                      [fingerId](const auto& entry) { return entry.first == fingerId; });
    // A finger forgotten by ClearTouches can still be lifted later; that lift must not disturb the
    // current steering.
    if (tracked == s_touches.end()) return;
    if (s_touches.size() > 1) {
        s_touches.erase(tracked);
        // The finger still down takes over the steering, on its own side.
        const auto [otherId, other] = s_touches.back();
        // The entry was copied out of the list, and the lifted finger erased first, so TouchDown
        // sees only the remaining one.
        TouchDown(otherId, other.position, false);
        _currentFingerId = otherId;
        return;
    }
    // Last finger up: with the current id reset, the same finger id can be tracked again on its
    // next press.
    _currentFingerId = NoFinger;
    _currentInput = 0.0f;
    s_touches.erase(tracked);
    if (PlayerCar* car = Car()) car->Input(false, 0.0f);
    OnTouchUp.Invoke();
}

void TouchController::ClearTouches() {
    s_touches.clear();
    _currentFingerId = NoFinger;
    _currentInput = 0.0f;
    if (PlayerCar* car = Car()) {
        car->Input(false, 0.0f);
        car->InputImer(0.0f);
    }
    // Sent even when no touch was held, so listeners must accept a release without a press.
    OnTouchUp.Invoke();
}

// ---- each frame ------------------------------------------------------------------------------------

void TouchController::Update() {
    ReadKeyboard(AutopilotMode());
}

void TouchController::LateUpdate() {
    // After the car has read the joystick, so in the assisted modes the autopilot's steering stands.
    const Autopilot mode = AutopilotMode();
    // The autopilot drives only during unpaused gameplay.
    if (mode == Autopilot::Off || RaceFlow::CurrentState() != GameState::Gameplay || RaceFlow::Paused()) return;
    if (RaceFlow::TimeScalePaused()) {
        // A lesson that holds the race until its nitro is tapped: the full autopilot taps it, as it drives
        // the rest of the race, so that the race goes on.
        if (mode != Autopilot::Fully) return;
        if (InGameTutorial* overlay = InGameTutorial::Instance(); overlay && overlay->NitroLessonShown())
            GameControls::PressNitro();
        return;
    }
    RunAutopilot(mode);
}

void TouchController::ReadKeyboard(Autopilot mode) {
    using Engine::KeyCode;
    if (mode == Autopilot::Fully) {
        // Forgetting the held side means a key still down when the mode changes back counts as a
        // new press.
        _keyboardSide = 0;
        _keyboardAxis = 0.0f;
        return;
    }
    const bool left = Engine::Input::GetKey(KeyCode::LeftArrow) || Engine::Input::GetKey(KeyCode::A);
    const bool right = Engine::Input::GetKey(KeyCode::RightArrow) || Engine::Input::GetKey(KeyCode::D);
    const bool shift = Engine::Input::GetKey(KeyCode::LeftShift) || Engine::Input::GetKey(KeyCode::RightShift);
    // Left and right together cancel to 0, which counts as no key held.
    const int side = (right ? 1 : 0) - (left ? 1 : 0);
    // A held key is a finger on that side of the screen.
    if (side != _keyboardSide) {
        const int before = _keyboardSide;
        _keyboardSide = side;
        // Going straight from left to right lifts the old side before pressing the new one,
        // because TouchDown would not track the same finger id twice.
        if (before != 0) TouchUp(KeyboardFinger);
        if (side != 0) TouchDown(KeyboardFinger, Engine::Vector2{static_cast<float>(side), 0.0f}, false);
    }
    if (mode != Autopilot::Off) return;
    // With the autopilot off the keys move the joystick, which the car reads.
    const float before = _keyboardAxis;
    // Shift goes to full lock at once. Without it the axis eases to half lock: at 4 units per
    // second, 0 to 0.5 takes 0.125 s, and so does the return to 0 after release.
    if (shift && side != 0)
        _keyboardAxis = static_cast<float>(side);
    else
        _keyboardAxis = Engine::Mathf::MoveTowards(_keyboardAxis, static_cast<float>(side) * 0.5f,
                                                   kKeyboardSteerRate * Engine::Time::deltaTime());
    // An idle keyboard leaves the steering to the other sources.
    if (_keyboardAxis == 0.0f && before == 0.0f) return;
    PlayerCar* car = Car();
    if (!car) return;
    // The car reads the joystick once a frame; the same value goes in directly, so the frame's order of
    // the two does not delay the steering.
    if (Joystick* joystick = car->SteeringJoystick()) joystick->Drive(Engine::Vector2{_keyboardAxis, 0.0f});
    car->InputImer(_keyboardAxis);
}

// Sets both of the car's steering inputs together, so neither keeps an older value from touch or
// joystick.
void TouchController::Steer(bool handbrake, float axis) {
    PlayerCar* car = Car();
    if (!car) return;
    car->Input(handbrake, axis);
    car->InputImer(axis);
}

void TouchController::RunAutopilot(Autopilot mode) {
    PlayerCar* car = Car();
    if (!car) return;
    const float castAngle = car->AutopilotCastAngle();
    if (castAngle != 0.0f) {
        const int s = castAngle > 0.0f ? 1 : -1;
        // The car already slips towards the wanted side, either past 90 or with the nitro
        // countering, so the steering is let go instead of adding to the slip.
        if (s == car->SlipSign() && (car->SlipAngle() > 90.0f || car->NitroCountering())) {
            Steer(false, 0.0f);
        } else if (car->Crashing()) {
            Steer(car->EffectiveSlipping(), static_cast<float>(car->CollisionSignX()));
        } else {
            // With a cast angle of 15 and all wheels grounded, a is 15 / 30 = 0.5. In the air, or
            // while slipping the opposite way, it is the full 1.
            float a = 0.0f;
            if (car->EffectiveSlipping() && s == -car->SlipSign())
                a = static_cast<float>(s);
            else
                a = car->AllGrounded() ? castAngle / 30.0f : static_cast<float>(s);
            Steer(true, a);
        }
        return;
    }
    // Reached only with a cast angle of 0: the semi autopilot then passes on the player's own
    // side, except during a slip.
    if (mode == Autopilot::Semi) {
        Steer(false, car->Slipping() ? 0.0f : _currentInput);
        return;
    }
    Steer(false, 0.0f);
    // An infinite cast distance is taken as a clear road.
    const bool clearAhead = std::isinf(car->AutopilotCastDistance());
    const NitroManager* nitro = NitroManager::Instance();
    const float perfectWindow = nitro ? nitro->perfectTimeThreshold : 0.0f;
    // Nitro fires when full on a clear road, or at the start while the race time is below the
    // perfect threshold. Without a manager that window is 0, so a race time of 0 or more never
    // meets it.
    if ((NitroManager::Full() && clearAhead) || RaceTimeManager::CurrentTime() < perfectWindow) NitroManager::Use();
}

ENGINE_REFLECT_BASES(TouchController, "Game.TouchController", BASES(Engine::Component));

// What the lower layers ask of this part: filled when the program starts.
namespace {
// Initialising this constant runs the lambda that fills the hooks; its value is not read. Each
// hook looks up its state when called, so no controller has to exist yet.
[[maybe_unused]] const bool kTouchControllerHooksFilled = [] {
    RaceView::ClearTouches = [] {
        if (TouchController* touch = TouchController::Instance()) touch->ClearTouches();
    };
    RaceView::LockedDriftDir = [] { return TouchController::LockedDriftDir(); };
    // True for the semi autopilot as well as the full one.
    RaceView::AutopilotOn = [] { return TouchController::AutopilotMode() != TouchController::Autopilot::Off; };
    return true;
}();
} // namespace

} // namespace Game
