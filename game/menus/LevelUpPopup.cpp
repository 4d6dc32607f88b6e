#include "game/menus/LevelUpPopup.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/ui/Button.h"
#include "framework/kernel/services/CoreSeam.h"
#include "framework/ui/IUIService.h"
#include "framework/ui/Label.h"
#include "game/menus/UIManager.h"
#include "game/progression/BoxSystem.h"
#include "game/progression/ExpSystem.h"

#include <string>

namespace Game {

ENGINE_REFLECT_BASES(LevelUpPopup, "Game.LevelUpPopup", BASES(Vantrel::UI::ModalWindow), FIELD(levelLabel),
                     FIELD(rewardCard), FIELD(closeButton));

namespace {

constexpr std::string_view WindowKey = "LevelUpPopup";

Vantrel::UI::IUIService* UI() {
    return Vantrel::CoreSeam::GetService<Vantrel::UI::IUIService>();
}

} // namespace

LevelUpPopup* LevelUpPopup::Instance() {
    static Engine::Ref<LevelUpPopup> instance;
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
    if (rewardCard) rewardCard->SetActive(false);
    if (closeButton) closeButton->SetInteractable(false);
}

void LevelUpPopup::OnShown() {
    ModalWindow::OnShown();
    StopRoutine("Animate");
    StartRoutine("Animate", Animate());
}

Engine::Routine LevelUpPopup::Animate() {
    co_yield Engine::Wait::SecondsRealtime(0.8f);
    if (levelLabel) levelLabel->SetTextDirectly(std::to_string(ExpSystem::CurrentId() + 1));
    co_yield Engine::Wait::SecondsRealtime(0.4f);
    co_yield Engine::Wait::SecondsRealtime(0.4f);
    if (rewardCard) rewardCard->SetActive(true);
    if (closeButton) closeButton->SetInteractable(true);
}

void LevelUpPopup::OnWillHide() {
    ModalWindow::OnWillHide();
    StopRoutine("Animate");
    // One box per acknowledgement, however many levels were gained.
    if (ExpSystem::NewLevelReached()) {
        BoxSystem::GiveBox(BoxType::Sponsored, "LevelUp");
        ExpSystem::SetNewLevelReached(false);
    } else {
        UIManager::SetCurrentPopup(PopupType::None);
    }
}

} // namespace Game
