/*
 * Shows the state of the race on screen: clock, gauges, glows, goal widgets and short tips. Awake
 * makes this window the one Instance returns and subscribes it to the flow, goal, car and
 * orientation events; OnDestroy takes those subscriptions back. In between, LateUpdate polls what
 * changes all the time, while the handlers answer single events. The static Show and Hide calls
 * reach the window through Instance and check it for null, and the lambda at the end offers some
 * of them to the lower layers as hooks.
 */
#include "game/race/hud/HUD.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/core/SceneFile.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/ShineEffect.h"
#include "framework/kernel/Core.h"
#include "framework/ui/IUIService.h"
#include "framework/ui/Label.h"
#include "framework/ui/Toggle.h"
#include "game/core/DateTimeManager.h"
#include "game/core/RaceFlow.h"
#include "game/core/GameState.h"
#include "game/core/ReplayState.h"
#include "game/core/RaceEvent.h"
#include "game/core/RaceEventManager.h"
#include "game/core/UIRequests.h"
#include "game/racing/RaceTimeManager.h"
#include "game/core/helpers/GraphicManager.h"
#include "game/core/helpers/OrientationManager.h"
#include "game/core/helpers/AlphaAnim.h"
#include "game/progression/LevelSystem.h"
#include "game/race/camera/CameraController.h"
#include "game/core/helpers/LocalizedText.h"
#include "game/race/hud/AlphaTip.h"
#include "game/race/hud/ZoomTip.h"
#include "game/race/hud/CarPositionCard.h"
#include "game/race/hud/CountDown.h"
#include "game/race/hud/InGameGoal.h"
#include "game/race/hud/LevelGoals.h"
#include "game/race/hud/PauseMenu.h"
#include "game/race/sound/SoundManager.h"
#include "game/race/tutorial/TutorialSystem.h"
#include "game/racing/MapInfo.h"
#include "game/track/RaceHooks.h"
#include "game/vehicles/Body.h"
#include "game/vehicles/BuffSystem.h"
#include "game/vehicles/GhostCar.h"
#include "game/vehicles/NitroManager.h"
#include "game/vehicles/PlayerCar.h"
#include "game/vehicles/RaceView.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>

namespace Game {

namespace {

// A function-local static is built at its first use, so code that runs during program start cannot
// meet it unbuilt.
Engine::Ref<HUD>& Current() {
    static Engine::Ref<HUD> instance;
    return instance;
}

void SetActive(const Engine::Ref<Engine::GameObject>& object, bool active) {
    if (object) object->SetActive(active);
}

void HideTip(const Engine::Ref<AlphaTip>& tip, bool immediately) {
    if (tip) tip->Hide(immediately);
}

void HideAnim(const Engine::Ref<AlphaAnim>& anim) {
    if (anim) anim->SetActive(false, true);
}

// Pads with zeros up to `width` and does not cut a longer number: 7 in width 2 gives "07".
std::string Digits(int value, int width) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%0*d", width, value);
    return buffer;
}

// A number with one decimal.
std::string Fixed(float value) {
    char buffer[32];
    // The format rounds, so 12.36 reads "12.4"; GoalTipText floors its counts instead.
    std::snprintf(buffer, sizeof buffer, "%.1f", static_cast<double>(value));
    return buffer;
}

void PlaySound(SoundManager::Sound sound) {
    if (SoundManager* manager = SoundManager::Instance()) manager->Play2D(sound, 1.0f, 1.0f, 0.0f);
}

// An object that is missing or has no Button is passed over, so a layout may leave a button out.
void Bind(const Engine::Ref<Engine::GameObject>& object, HUD* hud, void (HUD::*operation)()) {
    if (!object) return;
    if (auto* button = object->GetComponent<Engine::Button>())
        button->onClick.Add(Engine::Delegate<void()>(hud, operation));
}

} // namespace

HUD* HUD::Instance() {
    return Current().get();
}

// ---- clock and gauges ------------------------------------------------------------------------------

HUD::ClockText HUD::FormatClock(float seconds) {
    const double scaled = std::nearbyint(static_cast<double>(seconds) * 1000.0); // halves to even
    // Clamped before the cast, because converting a double outside the integer's range is
    // undefined. A time below zero reads as 00, 00, 000.
    const auto ms = static_cast<std::int32_t>(std::clamp(scaled, 0.0, static_cast<double>(INT32_MAX)));
    // 83.456 s is 83456 ms: 83456 / 60000 gives 1 minute, 83 % 60 gives 23 seconds and 456 is
    // left, so the parts are "01", "23" and "456". Minutes start again at 00 after 59.
    return {Digits((ms / 60000) % 60, 2), Digits((ms / 1000) % 60, 2), Digits(ms % 1000, 3)};
}

float HUD::SpeedBarFill(float currentSpeed, float topSpeed) {
    // Half the top speed lands midway between SpeedBarMinVal and SpeedBarMaxVal. A top speed of
    // zero gives the minimum instead of a division by zero, and a car above its top speed stays at
    // the maximum.
    const float ratio = topSpeed > 0.0f ? std::clamp(currentSpeed / topSpeed, 0.0f, 1.0f) : 0.0f;
    return SpeedBarMinVal + ratio * (SpeedBarMaxVal - SpeedBarMinVal);
}

void HUD::UpdateRaceTime() {
    // An infinite limit means the race is not timed out and the clock counts up. With a limit of
    // 60 and 12.5 s driven it shows the 47.5 s that are left.
    const float limit = RaceTimeManager::TimeLimit();
    const float t =
        std::isinf(limit) ? RaceTimeManager::CurrentTime() : limit - RaceTimeManager::CurrentTime();
    const ClockText text = FormatClock(t);
    // The numbers are read back from the formatted text, so the comparison below sees exactly the
    // digits on show, rounding included.
    const int minutes = std::stoi(text.minutes);
    const int seconds = std::stoi(text.seconds);
    // Written only when the digits change; the check for empty text covers a label not yet written
    // whose number happens to equal the stored one. The milliseconds change nearly every frame and
    // are written without a check.
    if (minutesLabel && (minutes != _minutes || minutesLabel->text().empty()))
        minutesLabel->SetTextDirectly(text.minutes);
    if (secondsLabel && (seconds != _seconds || secondsLabel->text().empty()))
        secondsLabel->SetTextDirectly(text.seconds);
    _minutes = minutes;
    _seconds = seconds;
    if (millisecondsLabel) millisecondsLabel->SetTextDirectly(text.milliseconds);
}

void HUD::UpdateGauges() {
    if (PlayerCar* car = PlayerCar::Instance()) {
        if (speedBar) speedBar->SetFillAmount(SpeedBarFill(car->CurrentSpeed(), car->StraightTopSpeed()));
        if (speed) speed->SetTextDirectly(std::to_string(static_cast<int>(std::lround(car->CurrentSpeed()))));
    }
    if (nitroBarFull) nitroBarFull->SetEnabled(NitroManager::Full());
    if (nitroBarFill) {
        float fill = nitroBarFill->fillAmount();
        // Closes a share of the gap that grows with the frame time: at 0.02 s the share is 0.4, so
        // a fill of 0.5 with 1.0 collected moves to 0.7. From 0.05 s on the clamp holds the share
        // at 1; without it a slow frame would overshoot the amount.
        fill += (NitroManager::CollectedAmount() - fill) *
                std::clamp(Engine::Time::deltaTime() * 20.0f, 0.0f, 1.0f);
        nitroBarFill->SetFillAmount(fill);
        if (nitroBarFull) nitroBarFull->SetFillAmount(fill);
    }
}

Engine::Color HUD::SlipDistanceColor(float slipDistance, float thrillingThreshold) {
    // Up to the threshold the colour is the danger colour; beyond it the warning colour blends
    // into white, reached at 10. With a threshold of 2, a slip distance of 6 gives t = 4 / 8 =
    // 0.5. A threshold of 10 or more leaves no span to blend over, and t is set to 1.
    if (slipDistance <= thrillingThreshold) return GraphicManager::DangerColor();
    const float span = 10.0f - thrillingThreshold;
    const float t = span > 0.0f ? std::clamp((slipDistance - thrillingThreshold) / span, 0.0f, 1.0f) : 1.0f;
    const Engine::Color warning = GraphicManager::WarningColor();
    return {warning.r + (1.0f - warning.r) * t, warning.g + (1.0f - warning.g) * t,
            warning.b + (1.0f - warning.b) * t, warning.a + (1.0f - warning.a) * t};
}

void HUD::UpdateSlipDistance() {
    if (!slipDistanceTip) return;
    PlayerCar* car = PlayerCar::Instance();
    // The limit of 10 is the distance at which SlipDistanceColor reaches white, so the tip appears
    // pale and takes on colour as the distance shrinks.
    const bool wanted = car && car->EffectiveDrifting() && car->SlipDistance() < 10.0f;
    if (!wanted) {
        if (slipDistanceTip->Active()) slipDistanceTip->SetActive(false, false);
        return;
    }
    if (!slipDistanceTip->Active()) slipDistanceTip->SetActive(true, false);
    Body* body = car->CurrentBody();
    Engine::Camera* camera = CameraController::GameCamera();
    if (!body || !camera || !slipDistanceIndicator) return;
    Engine::Transform* parent = slipDistanceIndicator->transform()->parent();
    // Local positions are relative to the parent, so the screen points are converted into the
    // parent's rectangle rather than the indicator's own.
    auto* area = parent ? parent->GetComponent<Engine::RectTransform>() : nullptr;
    if (!area) return;
    // A: the rear top corner on the side away from the slip; B: half the slip distance sideways of it,
    // along the camera's right.
    const float sign = static_cast<float>(car->SlipSign());
    const Engine::Vector3 size = body->size;
    // For a slip sign of 1 and a body of 2 by 1.4 by 4 the local corner is (-1, 0.7, -2); a sign
    // of -1 mirrors x to 1.
    const Engine::Vector3 a =
        car->transform()->TransformPoint({-sign * size.x * 0.5f, size.y * 0.5f, -size.z * 0.5f});
    // The factor of a half puts B in the middle of the slip distance: 4 m of slip moves it 2 m
    // from the corner.
    const Engine::Vector3 b = a + camera->transform()->right() * (car->SlipDistance() * sign * 0.5f);
    const Engine::Vector3 screenA = camera->WorldToScreenPoint(a);
    const Engine::Vector3 screenB = camera->WorldToScreenPoint(b);
    Engine::Canvas* canvas = slipDistanceIndicator->GetComponentInParent<Engine::Canvas>();
    const Engine::Camera* uiCamera = canvas ? canvas->rootCanvas()->eventCamera() : nullptr;
    Engine::Vector2 localA, localB;
    if (!Engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(area, {screenA.x, screenA.y},
                                                                          uiCamera, localA) ||
        !Engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(area, {screenB.x, screenB.y},
                                                                          uiCamera, localB))
        return;
    slipDistanceIndicator->transform()->SetLocalPosition({localB.x, localB.y, 0.0f});
    // Twice the span from the corner, in the layer's units so that it matches on any screen.
    const Engine::Vector2 sizeDelta = slipDistanceIndicator->sizeDelta();
    // With the corner at x 100 and B at 160 the width becomes 120; the height is kept.
    slipDistanceIndicator->SetSizeDelta({2.0f * std::fabs(localB.x - localA.x), sizeDelta.y});
    const int centimetres =
        static_cast<int>(std::lround(std::clamp(car->SlipDistance(), 0.0f, 10.0f) * 100.0f));
    // The text is rebuilt only when the rounded value changes, while the colour below is set on
    // each pass.
    if (slipDistanceLabel && centimetres != _slipCentimetres) {
        _slipCentimetres = centimetres;
        char text[16];
        std::snprintf(text, sizeof text, "%d.%02dm", centimetres / 100, centimetres % 100);
        slipDistanceLabel->SetTextDirectly(text);
    }
    const Engine::Color color = SlipDistanceColor(car->SlipDistance(), car->thrillingThreshold);
    if (slipDistanceImage) slipDistanceImage->SetColor(color);
    if (slipDistanceLabel) slipDistanceLabel->SetColor(color);
}

// ---- lifecycle -------------------------------------------------------------------------------------

void HUD::Awake() {
    HudWindow::Awake();
    // Set before the calls below, so that code reached through UIRequests::HudAwake already finds
    // this window through Instance.
    Current() = this;
    // Besides handing over the images this stops a countdown that is still running and switches
    // the images off.
    CountDown::Instance()->SetImages(countDownImages);
    RaceEventManager::OnRaceEvent.Add(
        Engine::Delegate<void(const std::shared_ptr<RaceEvent>&)>(this, &HUD::OnRaceEventReport));
    RaceFlow::OnCountdownStart.Add(Engine::Delegate<void()>(this, &HUD::OnCountdownStart));
    RaceFlow::OnGameStart.Add(Engine::Delegate<void()>(this, &HUD::OnGameStart));
    RaceFlow::OnGamePause.Add(Engine::Delegate<void()>(this, &HUD::OnGamePause));
    RaceFlow::OnGameResume.Add(Engine::Delegate<void()>(this, &HUD::OnGameResume));
    RaceFlow::OnRaceEnd.Add(Engine::Delegate<void()>(this, &HUD::OnRaceEnd));
    LevelGoals::OnGoalUpdate.Add(Engine::Delegate<void(int, const LevelGoal&)>(this, &HUD::OnGoalUpdate));
    PlayerCar::OnHpChange.Add(Engine::Delegate<void(float)>(this, &HUD::OnHpChange));
    PlayerCar::OnReset.Add(Engine::Delegate<void()>(this, &HUD::OnReset));
    OrientationManager::OnOrientationChange.Add(Engine::Delegate<void()>(this, &HUD::OnOrientationChange));
    // Called by hand so that the tip gets its place now and does not wait for the next change of
    // orientation.
    OnOrientationChange();
    UIRequests::HudAwake(this);
    Bind(pauseButton, this, &HUD::OnPauseClick);
    Bind(resetButton, this, &HUD::OnResetClick);
    if (cameraToggle)
        cameraToggle->ValueChanged().Add(Engine::Delegate<void(const bool&)>(this, &HUD::OnCameraToggleValue));
    if (ghostToggle)
        ghostToggle->ValueChanged().Add(Engine::Delegate<void(const bool&)>(this, &HUD::OnGhostToggleValue));
}

void HUD::OnDestroy() {
    // Each delegate names the same object and method as its counterpart in Awake. A handler added
    // there to one of these static events needs its removal here, or the event would go on calling
    // a destroyed window.
    RaceEventManager::OnRaceEvent.Remove(
        Engine::Delegate<void(const std::shared_ptr<RaceEvent>&)>(this, &HUD::OnRaceEventReport));
    RaceFlow::OnCountdownStart.Remove(Engine::Delegate<void()>(this, &HUD::OnCountdownStart));
    RaceFlow::OnGameStart.Remove(Engine::Delegate<void()>(this, &HUD::OnGameStart));
    RaceFlow::OnGamePause.Remove(Engine::Delegate<void()>(this, &HUD::OnGamePause));
    RaceFlow::OnGameResume.Remove(Engine::Delegate<void()>(this, &HUD::OnGameResume));
    RaceFlow::OnRaceEnd.Remove(Engine::Delegate<void()>(this, &HUD::OnRaceEnd));
    LevelGoals::OnGoalUpdate.Remove(Engine::Delegate<void(int, const LevelGoal&)>(this, &HUD::OnGoalUpdate));
    PlayerCar::OnHpChange.Remove(Engine::Delegate<void(float)>(this, &HUD::OnHpChange));
    PlayerCar::OnReset.Remove(Engine::Delegate<void()>(this, &HUD::OnReset));
    OrientationManager::OnOrientationChange.Remove(Engine::Delegate<void()>(this, &HUD::OnOrientationChange));
    if (cameraToggle)
        cameraToggle->ValueChanged().Remove(Engine::Delegate<void(const bool&)>(this, &HUD::OnCameraToggleValue));
    if (ghostToggle)
        ghostToggle->ValueChanged().Remove(Engine::Delegate<void(const bool&)>(this, &HUD::OnGhostToggleValue));
    // A window destroyed after its successor has awoken must not clear the successor's entry or
    // take the step images from the countdown. When it is still the current one, the empty list
    // also stops a running countdown.
    if (Current().get() == this) {
        Current() = nullptr;
        CountDown::Instance()->SetImages({});
    }
    HudWindow::OnDestroy();
}

void HUD::Enable(const Vantrel::UI::Internal::EnableArgs& args) {
    // The flag holds only for the length of the base call, and only when a UI lock caused it.
    // OnEnabled and OnDisabled read it to tell a lock from a real opening or closing of the
    // window.
    _lockChange = args->CallType == Vantrel::UI::Internal::EnableCallType::UiLock;
    HudWindow::Enable(args);
    _lockChange = false;
}

void HUD::Disable(const Vantrel::UI::Internal::DisableArgs& args) {
    _lockChange = args->CallType == Vantrel::UI::Internal::EnableCallType::UiLock;
    HudWindow::Disable(args);
    _lockChange = false;
}

void HUD::OnEnabled() {
    HudWindow::OnEnabled();
    // A confirmation asked from the pause menu locks the window while it is open; declined, it hands
    // the menu back as it was.
    if (pauseMenu && !_lockChange) pauseMenu->SetActive(false, true);
}

void HUD::OnDisabled() {
    HudWindow::OnDisabled();
    // Without the flag, the lock set by a confirmation would close the pause menu it was asked
    // from.
    if (pauseMenu && !_lockChange) pauseMenu->SetActive(false, true);
}

// The clock, the gauges and the back key work in every state but Menu. The slip tip is updated
// only in Gameplay, so outside it nothing here would switch off a tip left on; OnCountdownStart
// and OnRaceEnd do that.
void HUD::LateUpdate() {
    const GameState state = RaceFlow::CurrentState();
    if (state == GameState::Menu) return;
    CheckBackKey();
    UpdateRaceTime();
    UpdateGauges();
    if (state == GameState::Gameplay) UpdateSlipDistance();
}

void HUD::CheckBackKey() {
    // Escape (the back key) opens the pause menu during a race and closes it again; an open
    // confirmation takes the key itself.
    if (!Engine::Input::GetKeyDown(Engine::KeyCode::Escape)) return;
    if (UIRequests::ConfirmPopupOpen()) return;
    // The paused case comes first, so the same key that opened the menu closes it. Opening needs
    // the Gameplay state and a time scale that is not already paused; otherwise the key has no
    // effect.
    if (RaceFlow::Paused())
        RaceFlow::SetPaused(false);
    else if (RaceFlow::CurrentState() == GameState::Gameplay && !RaceFlow::TimeScalePaused())
        RaceFlow::SetPaused(true);
}

// ---- race phases -----------------------------------------------------------------------------------

void HUD::OnCountdownStart() {
    // Brings the clock to the new race's time at once, before the next LateUpdate.
    UpdateRaceTime();
    // Stays off during the countdown; OnGameStart decides whether to show it.
    SetActive(elements, false);
    // The cards are reset and kept for reuse, not destroyed: OnGameStart fetches them again
    // through GetCarPositionCard.
    for (const Engine::Ref<CarPositionCard>& card : _carPositionCards) {
        if (!card) continue;
        card->gameObject()->SetActive(false);
        card->Reset();
    }
    SetActive(gameplayHud, true);
    // Everything below is cleared without a fade, so that no tip or glow of an earlier race runs
    // on into the countdown.
    for (const Engine::Ref<AlphaTip>* tip :
         {&countdownTip, &objectiveTip, &tutorialTip, &lapTip, &raceEventTip, &buffTip, &secondsTip,
          &wrongDirectionTip})
        HideTip(*tip, true);
    HideTip(raceResultTip, true);
    HideAnim(slipDistanceTip);
    HideAnim(recoverGlow);
    HideAnim(damageGlow);
    SetActive(resetButton, !ReplayState::Playback());
    SetupGoalWidgets();
}

void HUD::SetupGoalWidgets() {
    // The widgets show the goals of a licence level, unless its goals are relayed one at a time or a
    // replay runs.
    const std::vector<LevelGoal>& goals = LevelGoals::CurrentGoals();
    const bool used = LevelSystem::CurrentLevel() && !LevelGoals::RelayGoals() && !ReplayState::Playback();
    for (size_t i = 0; i < goalWidgets.size(); ++i) {
        InGameGoal* widget = goalWidgets[i].get();
        if (!widget) continue;
        // A level with fewer goals than widgets leaves the others off.
        const bool shown = used && i < goals.size();
        // With two goals and three widgets, index 2 fails `i < goals.size()`, so the third widget
        // goes off and `goals[i]` is not read past its end.
        widget->gameObject()->SetActive(shown);
        if (shown) widget->Setup(goals[i]);
    }
}

void HUD::OnGameStart() {
    // Both bars jump to the collected amount here; left to UpdateGauges, they would glide there
    // from the fill of the last race.
    if (nitroBarFill) nitroBarFill->SetFillAmount(NitroManager::CollectedAmount());
    if (nitroBarFull) nitroBarFull->SetFillAmount(NitroManager::CollectedAmount());
    MapInfo* map = MapInfo::Loaded();
    // Position cards are filled only in match mode and with at least two ranked cars. Card i takes
    // the car at index i of the ranking.
    if (RaceFlow::IsMatchMode() && map && map->rankedCars.size() > 1) {
        for (size_t i = 0; i < map->rankedCars.size(); ++i)
            if (CarPositionCard* card = GetCarPositionCard(static_cast<int>(i)))
                card->SetCar(map->rankedCars[i].get());
    }
    SetActive(elements, !TutorialSystem::ShouldEnterTutorial());
    if (miniMap) {
        CameraController* camera = CameraController::Instance();
        // Each part has to be there: a map with a minimap, a camera controller and its texture. If
        // one is missing the image is disabled, so it does not show an old texture.
        const bool shown = map && map->minimap && camera && camera->MinimapTexture();
        if (shown) miniMap->SetTexture(camera->MinimapTexture());
        miniMap->SetEnabled(shown);
    }
    if (countdownTip) countdownTip->Hide(false);
}

void HUD::OnGamePause() {
    if (pauseMenu) {
        // Activated before Refresh, so the refresh works on a menu that is already on.
        pauseMenu->SetActive(true, false);
        pauseMenu->Refresh();
    }
}

void HUD::OnGameResume() {
    if (pauseMenu) pauseMenu->SetActive(false, false);
}

void HUD::OnRaceEnd() {
    HideTip(wrongDirectionTip, true);
    // UpdateSlipDistance may not run again once the race is over, so the slip tip is taken down
    // here.
    HideAnim(slipDistanceTip);
}

void HUD::OnReset() {
    // A reset puts the car in a new situation, so tips about the driving before it are dropped.
    // OnHpChange may have left the damage glow on for a wrecked car, and it is released here as
    // well.
    HideTip(wrongDirectionTip, true);
    HideTip(raceEventTip, true);
    SetActive(resetTip, false);
    if (damageGlow) damageGlow->SetActive(false, false);
}

void HUD::OnOrientationChange() {
    // The race-event tip sits higher on a landscape screen.
    if (!raceEventTip) return;
    if (auto* rect = raceEventTip->GetComponent<Engine::RectTransform>()) {
        const bool portrait = OrientationManager::Orientation() == Engine::DeviceOrientation::Portrait;
        // Both anchors get the same point, which keeps the tip's size independent of the screen:
        // centred, at 80 percent of the height in portrait and 92 percent otherwise.
        const Engine::Vector2 anchor{0.5f, portrait ? 0.8f : 0.92f};
        rect->SetAnchorMin(anchor);
        rect->SetAnchorMax(anchor);
    }
}

// A gain flashes the recover glow. A loss of one point or more flashes the damage glow, while a
// smaller one does so only below 20 points: -0.4 shows nothing at 50 points but flashes at 15, so
// small steady losses do not keep a healthy car glowing.
void HUD::OnHpChange(float value) {
    PlayerCar* car = PlayerCar::Instance();
    if (value > 0.0f) {
        if (recoverGlow) {
            // Switched on and off again in a row, which makes a flash that fades and not a lasting
            // glow.
            recoverGlow->SetActive(true, true);
            recoverGlow->SetActive(false, false);
        }
    } else if (value <= -1.0f || (car && car->CurrentHp() < 20.0f)) {
        if (damageGlow) {
            damageGlow->SetActive(true, true);
            // A wrecked car keeps the glow.
            if (!(car && car->CurrentHp() <= 0.0f && car->MaxHp() >= 1)) damageGlow->SetActive(false, false);
        }
    }
}

// ---- race events ----------------------------------------------------------------------------------

void HUD::OnRaceEventReport(const std::shared_ptr<RaceEvent>& event) {
    if (event) OnRaceEvent(*event);
}

void HUD::SetTipLevel(TipLevel level) {
    // The order must match the numeric values of TipLevel, because the index is compared with the
    // level. A level from 0 to 3 enables its own background and disables the other three.
    const Engine::Ref<Engine::Image>* backgrounds[] = {&optimalTipBg, &positiveTipBg, &standardTipBg,
                                                       &negativeTipBg};
    for (int i = 0; i < 4; ++i)
        if (*backgrounds[i]) (*backgrounds[i])->SetEnabled(i == static_cast<int>(level));
}

// For single events. The immediate Hide lets a new event replace the tip on show. With "LOOP" and
// 2 combos the text key becomes "LOOP_COMBO" with "2" as its parameter; one combo uses the plain
// key.
void HUD::ShowRaceEventTip(const std::string& tip, TipLevel level, int combos) {
    SetTipLevel(level);
    if (!raceEventTip) return;
    raceEventTip->Hide(true);
    // A combo shows the count after the text: "Loop X 2".
    if (combos > 1)
        raceEventTip->Show(tip + "_COMBO", std::to_string(combos), 1.0f);
    else
        raceEventTip->Show(tip, 1.0f);
}

void HUD::ShowContinuousEventTip(const std::string& tip, const std::string& param, TipLevel level) {
    // Asked before SetTipLevel, so a refused update does not change the background of the tip that
    // is on show.
    if (!raceEventTip || !raceEventTip->AllowContinuous()) return;
    SetTipLevel(level);
    raceEventTip->ShowContinuous(tip, param, 1.0f);
}

// Filters in stages. A replay shows nothing; starts, jumps and the direction are handled in any
// race state; buffs need Gameplay; the events in the second switch also need a race outside a
// licence level. Where a new event type goes decides when it can appear.
void HUD::OnRaceEvent(const RaceEvent& event) {
    using Type = RaceEvent::Type;
    using State = RaceEvent::State;
    if (ReplayState::Playback()) return;
    PlayerCar* car = PlayerCar::Instance();
    switch (event.type) {
    case Type::EarlyStart:
        ShowRaceEventTip("EARLY_START", TipLevel::Negative, 1);
        break;
    case Type::PerfectStart:
        ShowRaceEventTip("PERFECT_START", TipLevel::Optimal, 1);
        break;
    case Type::LateStart:
        ShowRaceEventTip("LATE_START", TipLevel::Negative, 1);
        break;
    // The reset tip comes up once a jump has lasted more than 2.5 s, when the car may not land by
    // itself, and goes away when the jump ends.
    case Type::Jump:
        if (event.state == State::End)
            SetActive(resetTip, false);
        else if (event.state == State::Progress && event.duration > 2.5f)
            SetActive(resetTip, true);
        break;
    case Type::DirectionChange:
        // Shown with a duration of 0 and taken down by an explicit Hide once the car no longer
        // drives in reverse direction.
        if (wrongDirectionTip) {
            if (car && car->ReversedDirection())
                wrongDirectionTip->Show("WRONG_DIRECTION", 0.0f);
            else
                wrongDirectionTip->Hide(false);
        }
        break;
    default:
        break;
    }
    if (RaceFlow::CurrentState() != GameState::Gameplay) return;
    if (event.type == Type::CollectBuff) {
        ShowBuffTip();
        return;
    }
    // In a licence level OnGoalUpdate uses the same race-event tip for the goals, so the events
    // below leave it alone.
    if (LevelSystem::CurrentLevel()) return;
    switch (event.type) {
    case Type::SpeedyDrift:
        // A drift report can arrive when the car no longer counts as drifting; it must not bring
        // the tip up again.
        if (car && car->EffectiveDrifting())
            ShowContinuousEventTip("SPEEDY_DRIFT_METERS", Fixed(event.distance), TipLevel::Positive);
        break;
    case Type::ThrillingDrift:
        ShowRaceEventTip("THRILLING_DRIFT", TipLevel::Optimal, 1);
        break;
    case Type::FullNitro:
        ShowRaceEventTip("FULL_NITRO", TipLevel::Positive, 1);
        break;
    case Type::SpeedyJump:
        ShowContinuousEventTip("SPEEDY_JUMP_TIME", Fixed(event.duration), TipLevel::Positive);
        break;
    case Type::SpeedyLanding:
        ShowRaceEventTip("SPEEDY_LANDING", TipLevel::Positive, 1);
        break;
    case Type::Loop:
        ShowRaceEventTip("LOOP", TipLevel::Positive, event.combos);
        break;
    case Type::Spin:
        ShowRaceEventTip("SPIN", TipLevel::Positive, event.combos);
        break;
    case Type::Roll:
        ShowRaceEventTip("ROLL", TipLevel::Positive, event.combos);
        break;
    case Type::UpsideDown:
        // Only the start is announced, so later reports of the same event do not show the tip
        // again.
        if (event.state == State::Start) ShowRaceEventTip("UPSIDE_DOWN", TipLevel::Positive, 1);
        break;
    case Type::Beat:
        ShowRaceEventTip("BEAT", TipLevel::Positive, 1);
        break;
    case Type::NewLap:
        if (TutorialSystem::ShouldEnterTutorial() || !car) break;
        PlaySound(SoundManager::Sound::WellDone);
        if (lapTip) {
            MapInfo* map = MapInfo::Loaded();
            // On a map of three laps, lap 2 shows its number and lap 3 shows the final-lap text.
            // That text is also used when no map is loaded.
            if (map && car->Laps() < map->Laps())
                lapTip->Show("LAP_NO", std::to_string(car->Laps()), 1.0f);
            else
                lapTip->Show("FINAL_LAP", 1.0f);
        }
        break;
    default:
        break;
    }
}

void HUD::ShowBuffTip() {
    const std::optional<Buff>& buff = BuffSystem::LastBuff();
    if (!buff || !buffTip) return;
    // The description, rarity and tag are filled before the tip itself is shown, so it does not
    // appear with the texts of the previous buff.
    if (buffDesc) buffDesc->SetText(BuffSystem::GetDescLocaleString(buff->type));
    if (buffRarity) {
        // Stages count from 0, so stage 0 of an upgradable buff reads 1. For other buffs the stage
        // stands for the rarity and picks its name; the tag below takes its colour from the stage
        // in both cases.
        if (BuffSystem::IsUpgradable(buff->type))
            buffRarity->SetText("STAGE_NO", std::to_string(buff->stage + 1));
        else
            buffRarity->SetText(BuffSystem::GetRarityLocaleString(buff->stage));
    }
    if (buffRarityTag) buffRarityTag->SetColor(GraphicManager::GetRarityColor(buff->stage));
    buffTip->Show(BuffSystem::GetLocaleString(buff->type), 2.0f);
}

// ---- licence goals ---------------------------------------------------------------------------------

namespace {

// A number with `decimals` decimals and thousands grouped by commas ("1,234.5").
std::string Grouped(double value, int decimals) {
    char buffer[64];
    // Formatting the absolute value keeps a minus sign out of the digits that are counted for the
    // commas.
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, std::fabs(value));
    std::string digits = buffer;
    const size_t dot = digits.find('.');
    const size_t whole = dot == std::string::npos ? digits.size() : dot;
    // The sign is added only if something is left after rounding: with one decimal -0.04 gives
    // 0.4, below 0.5, and reads "0.0", while -0.06 gives 0.6 and reads "-0.1".
    std::string out = value < 0.0 && std::fabs(value) * std::pow(10.0, decimals) >= 0.5 ? "-" : "";
    for (size_t i = 0; i < whole; ++i) {
        out += digits[i];
        const size_t left = whole - i - 1;
        // `left` counts the whole digits still to come. For 1234567 a comma follows the 1 (six
        // left) and the 4 (three left), giving "1,234,567"; no comma follows the last digit.
        if (left > 0 && left % 3 == 0) out += ',';
    }
    out += digits.substr(whole);
    return out;
}

// A number in its shortest form ("100", "2.5").
std::string Plain(float value) {
    char buffer[32];
    // This format drops trailing zeros and keeps up to seven significant digits.
    std::snprintf(buffer, sizeof buffer, "%.7g", static_cast<double>(value));
    return buffer;
}

} // namespace

std::string HUD::GoalTipText(const LevelGoal& goal) {
    // A continuous count is floored to its tenth, so 12.37 reads 12.3 and never runs ahead.
    std::string value = goal.Continuous
                            ? Grouped(std::floor(static_cast<double>(goal.Value) * 10.0) / 10.0, 1)
                            : Grouped(static_cast<double>(goal.Value), 0);
    // With the description "Drift", the unit "m", a continuous value of 12.37 and a target of 100
    // the text reads "Drift 12.3/100m".
    std::string text = goal.DescText;
    text += ' ';
    text += value;
    text += '/';
    text += Plain(goal.target);
    text += goal.UnitText;
    return text;
}

void HUD::OnGoalUpdate(int index, const LevelGoal& goal) {
    if (LevelGoals::RelayGoals()) return;
    // A goal without a widget, because its index lies outside the list or the entry is empty,
    // skips this step but can still show its tip.
    if (index >= 0 && static_cast<size_t>(index) < goalWidgets.size() &&
        goalWidgets[static_cast<size_t>(index)])
        goalWidgets[static_cast<size_t>(index)]->UpdateState(goal.State);
    // Stays empty when the goal gets no tip; the widget above has been updated by then.
    std::optional<TipLevel> level;
    if (goal.type == LevelGoal::RaceTime || goal.Condition == GoalCondition::Equal) {
        // A time to beat and an exact count only follow their widget.
    } else if (goal.Condition == GoalCondition::Smaller) {
        // A goal to stay below a target has nothing to tell while it holds, so a tip appears only
        // when its state is no longer Succeeded.
        if (goal.State != GoalState::Succeeded) level = TipLevel::Negative;
    } else if (goal.Condition == GoalCondition::LargerOrEqual) {
        level = goal.State == GoalState::Succeeded ? TipLevel::Positive
                : goal.State == GoalState::Failed  ? TipLevel::Negative
                                                   : TipLevel::Standard;
    }
    if (!level || !raceEventTip) return;
    if (goal.Continuous) {
        // Checked before the background changes, as in ShowContinuousEventTip. A continuous goal
        // updates the running tip, while a counted one hides it at once and starts afresh.
        if (!raceEventTip->AllowContinuous()) return;
        SetTipLevel(*level);
        raceEventTip->ShowContinuousText(GoalTipText(goal), 1.0f);
    } else {
        SetTipLevel(*level);
        raceEventTip->Hide(true);
        raceEventTip->ShowText(GoalTipText(goal), 1.0f);
    }
}

// ---- tips ------------------------------------------------------------------------------------------

void HUD::ShowObjectiveTip(const std::string& text, const std::string& titleKey,
                           std::optional<Engine::Color> color, float duration, int priority) {
    // A lower priority than the one held is dropped, sound included; an equal one replaces it.
    // After a tip of priority 2, one of 1 is ignored and another of 2 is shown. The priority is
    // held until HideObjectiveTip resets it, not until the tip's duration is over.
    if (priority < s.objectivePriority) return;
    s.objectivePriority = priority;
    HUD* hud = Instance();
    if (hud) {
        // White when no colour is given, which also clears the colour a previous tip left on the
        // labels.
        const Engine::Color shown = color.value_or(Engine::Color{1.0f, 1.0f, 1.0f, 1.0f});
        if (hud->objectiveTip && hud->objectiveTip->info) hud->objectiveTip->info->SetColor(shown);
        if (hud->objectiveTitle) {
            hud->objectiveTitle->SetColor(shown);
            hud->objectiveTitle->SetText(titleKey);
        }
        if (hud->objectiveTip) {
            hud->objectiveTip->Hide(true);
            hud->objectiveTip->ShowText(text, duration);
        }
    }
    // Plays even when there is no HUD to show the text.
    PlaySound(SoundManager::Sound::Info);
}

void HUD::HideObjectiveTip(bool immediately) {
    // Opens the way again for tips of priority 0, whether or not a HUD exists.
    s.objectivePriority = 0;
    if (HUD* hud = Instance()) HideTip(hud->objectiveTip, immediately);
}

void HUD::ShowTutorialTip(const std::string& localeKey, float duration) {
    if (HUD* hud = Instance(); hud && hud->tutorialTip) hud->tutorialTip->Show(localeKey, duration);
}

void HUD::HideTutorialTip(bool immediately) {
    if (HUD* hud = Instance()) HideTip(hud->tutorialTip, immediately);
}

void HUD::ShowCountdownTip(const std::string& tip) {
    // Shown with a duration of 0; OnGameStart hides it when the race begins.
    if (HUD* hud = Instance(); hud && hud->countdownTip) hud->countdownTip->Show(tip, 0.0f);
}

void HUD::ShowRaceResultTip() {
    // Counts every call, including those that return below without showing anything.
    ++s.raceResultTips;
    HUD* hud = Instance();
    if (!hud || ReplayState::Playback() || RaceFlow::IsLevelMode()) return;
    if (!hud->gameplayHud || !hud->gameplayHud->activeSelf()) return;
    // Comes before the check for a new best, so an earlier banner goes away even when this race
    // set no record.
    HideTip(hud->raceResultTip, false);
    if (!RaceTimeManager::CheckNewBest()) return;
    // Through the zoom tip itself, so the banner's text zooms out over it.
    if (hud->raceResultTip) hud->raceResultTip->Show(LocalizedText("NEW_RECORD"), 0.0f);
    if (hud->raceResultDesc) hud->raceResultDesc->SetTextDirectly(RecordTimeText(RaceTimeManager::LastRaceTime()));
    if (hud->raceResultShiny) hud->raceResultShiny->Play(true);
    PlaySound(SoundManager::Sound::WellDone);
}

void HUD::HideGameplayHud() {
    if (HUD* hud = Instance()) SetActive(hud->gameplayHud, false);
}

void HUD::ShowGameplayHud() {
    if (HUD* hud = Instance()) SetActive(hud->gameplayHud, true);
}

void HUD::ShowRestSeconds(int seconds) {
    // The value and the count are stored before the HUD is looked up, so they are kept without one
    // too.
    s.restSeconds = seconds;
    ++s.restSecondsShown;
    HUD* hud = Instance();
    if (!hud || !hud->secondsTip) return;
    hud->secondsTip->Hide(true);
    // The danger colour starts at 10 seconds and below; 11 still gets the healthy colour.
    if (hud->secondsTip->info)
        hud->secondsTip->info->SetColor(seconds < 11 ? GraphicManager::DangerColor()
                                                     : GraphicManager::HealthyColor());
    hud->secondsTip->ShowText(std::to_string(seconds), 1.0f);
}

void HUD::ShowOffsetSeconds(int seconds) {
    // A change of zero is neither recorded nor shown. A negative one is recorded and hides the
    // tip, which ShowRestSeconds shares, without a text of its own; 5 reads "+5".
    if (seconds == 0) return;
    s.offsetSeconds = seconds;
    ++s.offsetSecondsShown;
    HUD* hud = Instance();
    if (!hud || !hud->secondsTip) return;
    hud->secondsTip->Hide(false);
    if (seconds < 0) return;
    if (hud->secondsTip->info) hud->secondsTip->info->SetColor(GraphicManager::HealthyColor());
    hud->secondsTip->ShowText("+" + std::to_string(seconds), 1.0f);
}

void HUD::HideSecondsTip() {
    if (HUD* hud = Instance()) HideTip(hud->secondsTip, false);
}

void HUD::ShowPauseButton() {
    if (HUD* hud = Instance()) SetActive(hud->pauseButton, true);
}

void HUD::HidePauseButton() {
    if (HUD* hud = Instance()) SetActive(hud->pauseButton, false);
}

// ---- buttons ---------------------------------------------------------------------------------------

CarPositionCard* HUD::GetCarPositionCard(int i) {
    if (i < 0) return nullptr;
    // Creates the cards up to the one asked for: index 2 on an empty list makes cards 0, 1 and 2.
    // Later calls reuse them. Without the widget to copy or a parent for the copies there is no
    // card to return.
    while (static_cast<int>(_carPositionCards.size()) <= i) {
        if (!carPositionWidget || !carPositions) return nullptr;
        Engine::GameObject* copy =
            Engine::Instantiate(carPositionWidget->gameObject(), carPositions->transform());
        // A failed copy still takes its place as an empty reference, which keeps index and
        // position in step and lets the loop end.
        _carPositionCards.emplace_back(copy ? copy->GetComponent<CarPositionCard>() : nullptr);
    }
    CarPositionCard* card = _carPositionCards[static_cast<size_t>(i)].get();
    // Keeps the order of the cards under their parent equal to their index.
    if (card) card->transform()->SetSiblingIndex(i);
    return card;
}

void HUD::OnResetClick() {
    // The button has no effect while the game stands still, be it through the pause menu or a
    // paused time scale.
    if (RaceFlow::Paused() || RaceFlow::TimeScalePaused()) return;
    if (PlayerCar* car = PlayerCar::Instance()) car->ResetFromLastCheckpoint();
}

void HUD::OnPauseClick() {
    RaceFlow::SetPaused(true);
}

void HUD::OnGhostToggleChange(bool value) {
    // Reaches the ghosts that are active at the moment of the change.
    for (GhostCar* ghost : GhostCar::ActiveCars())
        if (ghost) ghost->SetVisible(value);
}

void HUD::OnCameraToggleChange(bool value) {
    ReplayState::SetFixedCamera(value);
}

std::string HUD::RecordTimeText(float seconds) {
    return DateTimeManager::GetTimeString(seconds);
}

ENGINE_REFLECT_BASES(HUD, "Game.HUD", BASES(Vantrel::UI::HudWindow), FIELD(gameplayHud),
                     FIELD(countDownImages), FIELD(pauseMenu), FIELD(elements), FIELD(pauseButton),
                     FIELD(resetButton), FIELD(resetTip), FIELD(nitroBarFill), FIELD(nitroBarFull),
                     FIELD(minutesLabel), FIELD(secondsLabel), FIELD(millisecondsLabel), FIELD(speed),
                     FIELD(speedBar), FIELD(carPositions), FIELD(carPositionWidget), FIELD(countdownTip),
                     FIELD(objectiveTip), FIELD(tutorialTip), FIELD(lapTip), FIELD(raceEventTip),
                     FIELD(buffTip), FIELD(secondsTip), FIELD(wrongDirectionTip), FIELD(objectiveTitle),
                     FIELD(optimalTipBg), FIELD(positiveTipBg), FIELD(standardTipBg), FIELD(negativeTipBg),
                     FIELD(raceResultTip), FIELD(raceResultDesc), FIELD(recoverGlow), FIELD(damageGlow),
                     FIELD(buffRarityTag), FIELD(buffRarity), FIELD(buffDesc), FIELD(slipDistanceTip),
                     FIELD(slipDistanceIndicator), FIELD(slipDistanceImage), FIELD(slipDistanceLabel),
                     FIELD(miniMap), FIELD(raceResultShiny), FIELD(goalWidgets), FIELD(cameraToggle),
                     FIELD(ghostToggle));

// What the lower layers ask of this part: filled when the program starts.
namespace {
// Initialising this constant runs the lambda, which fills the hooks. ShowOffsetSeconds goes to
// both RaceView and RaceHooks, and both lead to the same static call.
[[maybe_unused]] const bool kHUDHooksFilled = [] {
    RaceHooks::ShowRestSeconds = [](int seconds) { HUD::ShowRestSeconds(seconds); };
    RaceView::ShowOffsetSeconds = [](int seconds) { HUD::ShowOffsetSeconds(seconds); };
    RaceHooks::ShowOffsetSeconds = [](int seconds) { HUD::ShowOffsetSeconds(seconds); };
    RaceHooks::ShowTip = [](const std::string& text, const std::string& titleKey, float seconds) {
        // Priority 0 means a tip from this hook is dropped while a tip of higher priority holds
        // the place.
        HUD::ShowObjectiveTip(text, titleKey, std::nullopt, seconds, 0);
    };
    return true;
}();
} // namespace

} // namespace Game
