#include "game/menus/PopupWindow.h"

#include "engine/core/Reflect.h"
#include "game/menus/UIManager.h"

#include <utility>

namespace Game {

void PopupWindow::Show(bool clickAwayOn) {
    if (std::function<void()> dismissed = std::exchange(dismissCallback, nullptr)) dismissed();
    clickAway = clickAwayOn;
    Show();
}

void PopupWindow::OnOkClick() {
    Close(&PopupWindow::callback);
}

void PopupWindow::OnCancelClick() {
    Close(&PopupWindow::cancelCallback);
}

void PopupWindow::OnOutsideClick() {
    if (clickAway) OnCancelClick();
}

void PopupWindow::Close(std::function<void()> PopupWindow::*action) {
    std::function<void()> run = std::move(this->*action);
    callback = nullptr;
    cancelCallback = nullptr;
    dismissCallback = nullptr;
    HideWithoutTransition();
    if (run) run();
}

void PopupWindow::OnDisable() {
    ModalWindow::OnDisable();
    UIManager::SetCurrentPopup(PopupType::None);
    if (std::function<void()> dismissed = std::exchange(dismissCallback, nullptr)) {
        callback = nullptr;
        cancelCallback = nullptr;
        dismissed();
    }
}

ENGINE_REFLECT_BASES(PopupWindow, "Game.PopupWindow", BASES(Vantrel::UI::ModalWindow), FIELD(clickAway));

} // namespace Game
