/*
 * Runs the race's on-screen controls: steering feedback, the nitro gauge, the start and time-scale
 * buttons, and the buff picker. Race and touch events drive it through handlers added in Awake and
 * removed in OnDestroy, while Update only refreshes the gauge. ShowBuffs hides the controls, holds
 * the time scale and starts one reel per offer; OnBuffClick applies the choice, lets time go and
 * brings the controls back. Lower layers reach it through the RaceView hooks filled at the end.
 */
#include "game/race/controls/GameControls.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/effects/Effect.h"
#include "framework/ui/Label.h"
#include "game/core/GameFeature.h"
#include "game/core/RaceFlow.h"
#include "game/core/GameState.h"
#include "game/core/ReplayState.h"
#include "game/core/helpers/GraphicManager.h"
#include "game/core/helpers/AlphaAnim.h"
#include "game/core/helpers/AnimatedEffectButton.h"
#include "game/core/helpers/SceneSearch.h"
#include "game/race/controls/TouchController.h"
#include "game/race/hud/CountDown.h"
#include "game/race/tutorial/InGameTutorial.h"
#include "game/race/tutorial/TutorialSystem.h"
#include "game/vehicles/NitroManager.h"
#include "game/vehicles/PlayerCar.h"
#include "game/vehicles/RaceView.h"

#include <algorithm>
#include <string>

namespace Game {

using Engine::Vector2;

namespace {

// A function-local static is built on first use, so the reference exists however early Instance is
// called.
Engine::Ref<GameControls>& Cached() {
    static Engine::Ref<GameControls> instance;
    return instance;
}

// Scene references may be left unset, so the helpers and most uses below skip a null one.
void SetActive(const Engine::Ref<Engine::GameObject>& object, bool active) {
    if (object) object->SetActive(active);
}

void SetSteering(bool active) {
    if (PlayerCar* car = PlayerCar::Instance()) car->SetJoystickActivation(active);
}

// One name per button lets each reel be stopped and restarted without touching the others.
std::string RoutineName(int index) {
    return "PlayBuffShow" + std::to_string(index);
}

} // namespace

GameControls* GameControls::Instance() {
    Engine::Ref<GameControls>& cached = Cached();
    static SceneSearchMiss miss;
    return FindSceneSingleton(cached, miss, true);
}

// ---- lifecycle -------------------------------------------------------------------------------------

void GameControls::Awake() {
    HudWindow::Awake();
    RaceFlow::OnCountdownStart.Add(Engine::Delegate<void()>(this, &GameControls::OnCountdownStart));
    RaceFlow::OnCountdown.Add(Engine::Delegate<void()>(this, &GameControls::OnCountdown));
    RaceFlow::OnGameStart.Add(Engine::Delegate<void()>(this, &GameControls::OnGameStart));
    TouchController::OnTouchDown.Add(Engine::Delegate<void(Vector2)>(this, &GameControls::OnTouchDown));
    TouchController::OnTouchUp.Add(Engine::Delegate<void()>(this, &GameControls::OnTouchUp));
    // The buttons' bindings.
    if (nitroButton)
        if (auto* button = nitroButton->GetComponent<Engine::Button>())
            button->onClick.Add(Engine::Delegate<void()>(this, &GameControls::OnNitroTouch));
    // The index is captured by value because the handler runs long after the loop has ended. It is
    // also the position of the offer in _buffs, so buttons and offers must keep the same order.
    for (size_t i = 0; i < buffButtons.size(); ++i)
        if (buffButtons[i].button)
            buffButtons[i].button->onClick.Add([this, i] { OnBuffClick(static_cast<int>(i)); });
    for (const TimeScaleButton& speed : timeScaleButtons)
        if (speed.button) speed.button->onClick.Add([this, scale = speed.scale] { OnTimeScaleClick(scale); });
    SetActive(leftButton, false);
    SetActive(rightButton, false);
    SetSteering(false);
}

void GameControls::OnDestroy() {
    // The delegates hold a plain this pointer, so each one added to these static events must be
    // taken off before the object goes away.
    RaceFlow::OnCountdownStart.Remove(Engine::Delegate<void()>(this, &GameControls::OnCountdownStart));
    RaceFlow::OnCountdown.Remove(Engine::Delegate<void()>(this, &GameControls::OnCountdown));
    RaceFlow::OnGameStart.Remove(Engine::Delegate<void()>(this, &GameControls::OnGameStart));
    TouchController::OnTouchDown.Remove(Engine::Delegate<void(Vector2)>(this, &GameControls::OnTouchDown));
    TouchController::OnTouchUp.Remove(Engine::Delegate<void()>(this, &GameControls::OnTouchUp));
    // Another instance may already be cached; only a reference to this one is cleared.
    if (Cached().get() == this) Cached().Reset();
    HudWindow::OnDestroy();
}

void GameControls::OnCountdownStart() {
    // With the offers gone, a late click on a buff button finds no buff at its index.
    _buffs.clear();
    HideControlButtons();
}

void GameControls::OnCountdown() {
    if (CountDown::Progress() == 1) SetActive(startButton, true);
}

void GameControls::OnGameStart() {
    ShowControlButtons();
    if (PlayerCar* car = PlayerCar::Instance()) car->SetRoutine();
}

// ---- the buttons -----------------------------------------------------------------------------------

void GameControls::HideControlButtons() {
    // The held flags and the button effects are cleared together, so the next touch plays its
    // effect from the start.
    _leftDown = _rightDown = false;
    if (tapHelper) tapHelper->SetActive(false, true);
    if (driftHelper) driftHelper->SetActive(false, true);
    SetActive(leftButton, false);
    SetActive(rightButton, false);
    SetActive(nitroButton, false);
    SetActive(startButton, false);
    SetActive(timeScales, false);
    if (leftButtonEffect) leftButtonEffect->ResetEffect();
    if (rightButtonEffect) rightButtonEffect->ResetEffect();
    if (buffSelection) buffSelection->SetActive(false, true);
    SetSteering(false);
}

void GameControls::ShowControlButtons() {
    // Steering and nitro return only if the race has those features. The speed buttons need full
    // autopilot and no replay. This runs at the race start and again after a buff has been picked.
    SetSteering(RaceFlow::FeatureEnabled(GameFeature::Turn));
    SetActive(nitroButton, RaceFlow::FeatureEnabled(GameFeature::Nitro));
    SetActive(timeScales,
              !ReplayState::Playback() && TouchController::AutopilotMode() == TouchController::Autopilot::Fully);
}

void GameControls::HideStartButton() {
    // The flag is set even when there are no controls in the scene to hide the button on.
    _startButtonHidden = true;
    GameControls* controls = Instance();
    if (controls && controls->startButton && controls->startButton->activeSelf()) controls->startButton->SetActive(false);
}

void GameControls::OnNitroTouch() {
    if (ReplayState::Playback()) return;
    NitroManager::Use();
}

void GameControls::PressNitro() {
    // A nitro lesson on screen takes the press first, even during playback, and nothing is used
    // directly here in that case.
    if (InGameTutorial* overlay = InGameTutorial::Instance(); overlay && overlay->NitroLessonShown()) {
        overlay->OnNitroDown();
        return;
    }
    if (ReplayState::Playback()) return;
    NitroManager::Use();
}

void GameControls::OnTimeScaleClick(float scale) {
    // The pause and the picker's hold own the time scale while they last.
    if (RaceFlow::CurrentState() != GameState::Gameplay || RaceFlow::Paused() || RaceFlow::TimeScalePaused())
        return;
    RaceFlow::SetTimeScale(scale, 0.0f, nullptr);
}

// ---- each frame ------------------------------------------------------------------------------------

void GameControls::Update() {
    // Outside Gameplay the gauge keeps the look it had last.
    if (RaceFlow::CurrentState() == GameState::Gameplay) UpdateNitroGauge();
}

void GameControls::UpdateNitroGauge() {
    const bool full = NitroManager::Full();
    const bool ready = NitroManager::ReadyToUse();
    const float collected = NitroManager::CollectedAmount();
    // Of the three image sets one is lit at a time: inactive when not ready, active when ready but
    // not full, full when both hold.
    for (const auto& image : inactiveNitroImages)
        if (image) image->SetEnabled(!ready);
    for (const auto& image : activeNitroImages)
        if (image) image->SetEnabled(ready && !full);
    for (const auto& image : fullNitroImages)
        if (image) image->SetEnabled(ready && full);
    if (activeNitroIcon) {
        activeNitroIcon->SetEnabled(!full);
        activeNitroIcon->SetFillAmount(collected);
    }
    // The two fills complement each other: with 0.3 collected the active icon shows 0.3 and the
    // inactive one 0.7.
    if (inactiveNitroIcon) inactiveNitroIcon->SetFillAmount(1.0f - collected);
    if (nitroLeftArea) nitroLeftArea->SetEnabled(ready);
    if (nitroRightArea) nitroRightArea->SetEnabled(ready);
}

// ---- touch feedback --------------------------------------------------------------------------------

void GameControls::OnTouchDown(Vector2 position) {
    if (RaceFlow::CurrentState() == GameState::Gameplay) {
        // A negative x is the left half; exactly 0 counts as right. When a finger slides across
        // without lifting, the new side plays and the old one reverses. The held flags keep
        // repeated calls on the same side from restarting its effect.
        if (position.x < 0.0f) {
            if (!_leftDown && leftButtonEffect) leftButtonEffect->Play();
            if (_rightDown && rightButtonEffect) rightButtonEffect->PlayReverse();
            _leftDown = true;
            _rightDown = false;
        } else {
            if (!_rightDown && rightButtonEffect) rightButtonEffect->Play();
            if (_leftDown && leftButtonEffect) leftButtonEffect->PlayReverse();
            _rightDown = true;
            _leftDown = false;
        }
    }
    // The touch point is canvas-local; the hint sits in the window's rect.
    if (tapHelperTrans && winTrans) {
        const Engine::Vector3 world = winTrans->transform()->TransformPoint(Engine::Vector3{position.x, position.y, 0.0f});
        tapHelperTrans->transform()->SetPosition(world);
    }
}

void GameControls::OnTouchUp() {
    if (driftHelper && driftHelper->Active()) driftHelper->SetActive(false, false);
    // There is no state check here, so a touch that began in Gameplay is still released properly
    // if the race has moved on since.
    if (_leftDown && leftButtonEffect) leftButtonEffect->PlayReverse();
    if (_rightDown && rightButtonEffect) rightButtonEffect->PlayReverse();
    _leftDown = _rightDown = false;
}

// ---- the buff picker -------------------------------------------------------------------------------

void GameControls::ShowBuffs(std::vector<Buff> buffs) {
    // Steering and nitro stay off until OnBuffClick calls ShowControlButtons.
    SetActive(leftButton, false);
    SetActive(rightButton, false);
    SetActive(nitroButton, false);
    SetSteering(false);
    if (buffSelection) buffSelection->SetActive(true, false);
    if (buffCanvasGroup) {
        buffCanvasGroup->SetInteractable(true);
        buffCanvasGroup->SetBlocksRaycasts(true);
    }
    if (TouchController* touches = TouchController::Instance()) touches->ClearTouches();
    // This hold lasts until OnBuffClick ends it, so the reels have to run on unscaled time.
    RaceFlow::SetTimeScalePaused(true, BuffTimeScale);
    // Each offer needs a button at the same index, so with 3 buttons a fourth offer is dropped.
    if (buffs.size() > buffButtons.size()) buffs.resize(buffButtons.size());
    _buffs = std::move(buffs);
    _picking = true;
    for (size_t i = 0; i < _buffs.size(); ++i) {
        BuffButton& button = buffButtons[i];
        const Buff& buff = _buffs[i];
        if (button.label) button.label->SetText(BuffSystem::GetLocaleString(buff.type));
        if (button.icon) button.icon->SetSprite(GraphicManager::GetBuffImage(buff.type));
        if (button.bg) button.bg->SetColor(GraphicManager::GetRarityColor(buff.stage));
        // Star j lights when the stage is at least j, so stage 1 lights the first two. The rows
        // themselves stay hidden until the reel lands.
        if (BuffSystem::IsUpgradable(buff.type))
            for (size_t j = 0; j < button.starIcons.size(); ++j)
                if (button.starIcons[j]) button.starIcons[j]->SetEnabled(buff.stage >= static_cast<int>(j));
        ShowStars(button, false);
        // The button is locked while its reel spins; PlayBuffShow unlocks it once the offer is in
        // place.
        if (button.button) button.button->SetInteractable(false);
        // A reel left over from an earlier picker has to stop first, or two routines would move
        // the same icons.
        StopRoutine(RoutineName(static_cast<int>(i)));
        if (gameObject()->activeInHierarchy())
            StartRoutine(RoutineName(static_cast<int>(i)), PlayBuffShow(static_cast<int>(i), 40.0f));
    }
}

void GameControls::ShowStars(BuffButton& button, bool show) {
    SetActive(button.grayStars, show);
    SetActive(button.stars, show);
}

// Spins one button's reel with two icons that show random buffs for five steps and then land on
// the offer. Here t counts steps: with an icon height of 100 and a gap of 40 one step is 140, so t
// = 0.5 puts the icon at -70 and animIcon at -30. The routine keeps a reference into buffButtons
// across its waits, so that list must not be resized while it runs.
Engine::Routine GameControls::PlayBuffShow(int index, float gap) {
    BuffButton& button = buffButtons[static_cast<size_t>(index)];
    if (!button.icon || !button.animIcon) co_return;
    Engine::RectTransform* icon = button.icon->rectTransform();
    Engine::RectTransform* anim = button.animIcon->rectTransform();
    const float offset = icon->rect().height + gap;
    // The offer's picture and type are copied before the random ones overwrite the icon and before
    // the first wait, as _buffs may be cleared while the reel runs.
    const std::shared_ptr<Engine::Sprite> offered = button.icon->sprite();
    const BuffType offeredType = _buffs[static_cast<size_t>(index)].type;
    float t = 0.0f;
    const auto place = [&] {
        icon->SetAnchoredPosition(Vector2{0.0f, -t * offset});
        anim->SetAnchoredPosition(icon->anchoredPosition() + Vector2{0.0f, gap});
    };
    const auto showRandom = [&](bool onIcon) {
        const BuffType type = BuffSystem::GerRandomType({});
        if (onIcon) {
            button.icon->SetSprite(GraphicManager::GetBuffImage(type));
            return;
        }
        button.animIcon->SetSprite(GraphicManager::GetBuffImage(type));
        if (button.label) button.label->SetText(BuffSystem::GetLocaleString(type));
    };
    showRandom(true);
    showRandom(false);
    // The reels start one after another, at 0, 0.2 and 0.4 seconds of real time for the first
    // three.
    co_yield Engine::Wait::SecondsRealtime(static_cast<float>(index) * 0.2f);
    for (int spin = 0; spin < 5; ++spin) {
        while (t < 1.0f) {
            // At 7 steps per second a step takes about 0.14 seconds, and all five about 0.7.
            t += 7.0f * Engine::Time::unscaledDeltaTime();
            place();
            co_yield Engine::Wait::NextFrame();
        }
        // Subtracting 1 instead of setting 0 keeps the overshoot (1.08 becomes 0.08), so the speed
        // stays even. The icon takes over animIcon's picture as it jumps back, which carries the
        // strip on before a new random one appears.
        t -= 1.0f;
        button.icon->SetSprite(button.animIcon->sprite());
        showRandom(false);
        place();
    }
    // The offer shows on the reel.
    button.icon->SetSprite(button.animIcon->sprite());
    button.animIcon->SetSprite(offered);
    // The choice opens as soon as the offer is shown, before the bounce below has finished.
    if (button.button) button.button->SetInteractable(true);
    if (button.label) button.label->SetText(BuffSystem::GetLocaleString(offeredType));
    ShowStars(button, BuffSystem::IsUpgradable(offeredType));
    // The reel runs half a step past its place and then comes back to it.
    while (t < 1.5f) {
        t += 7.0f * Engine::Time::unscaledDeltaTime();
        place();
        co_yield Engine::Wait::NextFrame();
    }
    while (t > 1.0f) {
        // Clamping to 1 ends the loop exactly on the step. The last pass doesn't wait, so the
        // reset to the resting positions below happens in the same frame.
        t = std::max(t - 7.0f * Engine::Time::unscaledDeltaTime(), 1.0f);
        place();
        if (t > 1.0f) co_yield Engine::Wait::NextFrame();
    }
    icon->SetAnchoredPosition(Vector2{0.0f, 0.0f});
    anim->SetAnchoredPosition(Vector2{0.0f, 0.0f});
    button.icon->SetSprite(offered);
}

void GameControls::OnBuffClick(int index) {
    std::optional<Buff> buff;
    // An index without an offer leaves buff empty; the picker still closes, and the empty value
    // goes to Trigger.
    if (index >= 0 && index < static_cast<int>(_buffs.size())) buff = _buffs[static_cast<size_t>(index)];
    if (buff && !TutorialSystem::CheckFinished(TutorialStep::Strategy)) {
        PlayerCar* car = PlayerCar::Instance();
        // The strategy lesson counts only below half health with a healing offer on the table:
        // with 100 maximum, 49 qualifies and 50 doesn't. Any pick is then recorded by name, but
        // only Repair or MaxHp finishes the lesson, so other picks leave it open for a later
        // round.
        const bool hurt = car && car->CurrentHp() < static_cast<float>(car->MaxHp()) * 0.5f;
        const bool healing = std::any_of(_buffs.begin(), _buffs.end(), [](const Buff& offer) {
            return offer.type == BuffType::Repair || offer.type == BuffType::MaxHp;
        });
        if (hurt && healing) {
            TutorialSystem::SetTutorialStatus(TutorialStep::Strategy, Engine::EnumName(buff->type));
            if (buff->type == BuffType::Repair || buff->type == BuffType::MaxHp)
                TutorialSystem::FinishTutorial(TutorialStep::Strategy);
        }
    }
    // Input is cut before the buff is applied, so a second click can't pick again while the window
    // closes.
    if (buffCanvasGroup) {
        buffCanvasGroup->SetInteractable(false);
        buffCanvasGroup->SetBlocksRaycasts(false);
    }
    _picking = false;
    BuffSystem::Trigger(buff);
    RaceFlow::SetTimeScalePaused(false, 0.0f);
    ShowControlButtons();
    if (buffSelection) buffSelection->SetActive(false, false);
}

ENGINE_REFLECT(GameControls::BuffButton, "Game.GameControls+BuffButton", FIELD(label), FIELD(bg), FIELD(icon),
               FIELD(animIcon), FIELD(grayStars), FIELD(stars), FIELD(starIcons), FIELD(button));
ENGINE_REFLECT(GameControls::TimeScaleButton, "Game.GameControls+TimeScaleButton", FIELD(button), FIELD(scale));
ENGINE_REFLECT_BASES(GameControls, "Game.GameControls", BASES(Vantrel::UI::HudWindow), FIELD(winTrans),
                     FIELD(tapHelperTrans), FIELD(tapHelper), FIELD(driftHelper), FIELD(leftButton), FIELD(rightButton),
                     FIELD(leftButtonEffect), FIELD(rightButtonEffect), FIELD(nitroButton), FIELD(inactiveNitroIcon),
                     FIELD(activeNitroIcon), FIELD(inactiveNitroImages), FIELD(activeNitroImages),
                     FIELD(fullNitroImages), FIELD(nitroLeftArea), FIELD(nitroRightArea), FIELD(startButton),
                     FIELD(buffSelection), FIELD(buffCanvasGroup), FIELD(buffButtons), FIELD(timeScales),
                     FIELD(timeScaleButtons));

// What the lower layers ask of this part: filled when the program starts.
namespace {
// The constant exists only for its initialiser, which fills the hooks during static
// initialisation. Each hook finds the controls when it is called, not when it is set, so it keeps
// working after a scene change; offers made while no controls exist are dropped.
[[maybe_unused]] const bool kGameControlsHooksFilled = [] {
    RaceView::ShowBuffs = [](std::vector<Buff> offers) {
        if (GameControls* controls = GameControls::Instance()) controls->ShowBuffs(std::move(offers));
    };
    RaceView::ShowStartButton = [] { GameControls::ShowStartButton(); };
    RaceView::HideStartButton = [] { GameControls::HideStartButton(); };
    RaceView::PressNitro = [] { GameControls::PressNitro(); };
    return true;
}();
} // namespace

} // namespace Game
