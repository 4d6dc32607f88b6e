/*
 * Announces a new level in a timed sequence and hands out its box on closing. OnWillShow hides the
 * lines and locks the close button, OnShown starts Animate, and Animate reveals the parts in turn
 * and unlocks the button last. Closing passes through OnWillHide, where the new-level flag of
 * ExpSystem decides whether a box is given.
 */
#include "game/menus/LevelUpPopup.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/ui/Button.h"
#include "framework/kernel/services/CoreSeam.h"
#include "framework/ui/IUIService.h"
#include "framework/ui/Label.h"
#include "game/core/helpers/AlphaAnim.h"
#include "game/menus/CounterAnimation.h"
#include "game/menus/UIManager.h"
#include "game/progression/BoxSystem.h"
#include "game/progression/ExpSystem.h"
#include "game/race/sound/SoundManager.h"

#include <string>

namespace Game {

ENGINE_REFLECT_BASES(LevelUpPopup, "Game.LevelUpPopup", BASES(Vantrel::UI::ModalWindow), FIELD(title),
                     FIELD(levelTip), FIELD(levelLabel), FIELD(rewardTitle), FIELD(rewardCard), FIELD(closeButton));

namespace {

constexpr std::string_view WindowKey = "LevelUpPopup";

Vantrel::UI::IUIService* UI() {
    return Vantrel::CoreSeam::GetService<Vantrel::UI::IUIService>();
}

} // namespace

LevelUpPopup* LevelUpPopup::Instance() {
    static Engine::Ref<LevelUpPopup> instance;
    // The window is looked up again as long as the kept reference is empty, so a call made before
    // the window exists does no harm; a window of another type gives null.
    if (!instance)
        if (Vantrel::UI::IUIService* ui = UI()) instance = dynamic_cast<LevelUpPopup*>(ui->GetWindow(WindowKey));
    return instance.get();
}

void LevelUpPopup::Awake() {
    ModalWindow::Awake();
    if (closeButton) closeButton->onClick.Add(Engine::Delegate<void()>(this, &LevelUpPopup::OnCloseClick));
}

void LevelUpPopup::ShowPopup() {
    if (Vantrel::UI::IUIService* ui = UI()) ui->ShowWindow(key);
    UIManager::SetCurrentPopup(PopupType::LevelUp);
}

void LevelUpPopup::OnCloseClick() {
    if (Vantrel::UI::IUIService* ui = UI()) ui->HideWindow(key);
}

void LevelUpPopup::OnWillShow() {
    ModalWindow::OnWillShow();
    // Every line comes in on its own: none shows before its turn, the reward's title least of all
    // with no reward under it.
    for (const Engine::Ref<AlphaAnim>* line : {&title, &levelTip, &rewardTitle})
        if (*line) (*line)->SetActive(false, true);
    if (rewardCard) rewardCard->SetActive(false);
    // Locked until the last step of Animate, so the button cannot close the popup before the
    // reward card is out.
    if (closeButton) closeButton->SetInteractable(false);
}

void LevelUpPopup::OnShown() {
    ModalWindow::OnShown();
    // A second showing restarts the sequence instead of running two side by side.
    StopRoutine("Animate");
    StartRoutine("Animate", Animate());
}

Engine::Routine LevelUpPopup::Animate() {
    // The race summary's rewards fly to their counters first.
    while (CounterAnimation::IsPlaying()) co_yield Engine::Wait::NextFrame();
    if (title) title->SetActive(true, false);
    if (SoundManager* sound = SoundManager::Instance()) sound->Play2D(SoundManager::Sound::Achievement);
    co_yield Engine::Wait::SecondsRealtime(TitleSeconds);
    // Level ids count from zero while the player sees levels from one: id 4 shows as "5".
    if (levelLabel) levelLabel->SetTextDirectly(std::to_string(ExpSystem::CurrentId() + 1));
    if (levelTip) levelTip->SetActive(true, false);
    co_yield Engine::Wait::SecondsRealtime(LevelSeconds);
    if (rewardTitle) rewardTitle->SetActive(true, false);
    co_yield Engine::Wait::SecondsRealtime(RewardTitleSeconds);
    if (rewardCard) rewardCard->SetActive(true);
    if (closeButton) closeButton->SetInteractable(true);
}

void LevelUpPopup::OnWillHide() {
    ModalWindow::OnWillHide();
    // Stops a sequence still waiting, which could otherwise play its sound and light its lines on
    // a window already hidden.
    StopRoutine("Animate");
    // One box per acknowledgement, however many levels were gained.
    if (ExpSystem::NewLevelReached()) {
        // The flag is cleared along with the gift, so hiding the popup again gives no second box.
        // In this case the current popup is not reset to None here; that happens only when no new
        // level is pending.
        BoxSystem::GiveBox(BoxType::Sponsored, BoxSource::LevelUp);
        ExpSystem::SetNewLevelReached(false);
    } else {
        UIManager::SetCurrentPopup(PopupType::None);
    }
}

} // namespace Game
