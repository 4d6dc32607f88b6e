/*
 * Routes each way a popup can close to the matching stored action. The click handlers go through
 * Close, which empties all three actions before hiding, so OnDisable treats an action still
 * standing as a dismissal.
 */
#include "game/menus/PopupWindow.h"

#include "engine/core/Application.h"
#include "engine/core/Reflect.h"
#include "game/menus/UIManager.h"

#include <utility>

namespace Game {

void PopupWindow::Show(bool clickAwayOn) {
    // Emptied before it is called, so it cannot run twice. The dismiss action for the new show has
    // to be set after this call, or it would run here.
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
    // Cleared before hiding, because OnDisable would otherwise run it as a dismissal.
    dismissCallback = nullptr;
    HideWithoutTransition();
    if (run) run();
}

void PopupWindow::OnDisable() {
    ModalWindow::OnDisable();
    UIManager::SetCurrentPopup(PopupType::None);
    // The game's teardown switches every window off: nothing is dismissed then.
    if (Engine::Application::isQuitting()) return;
    if (std::function<void()> dismissed = std::exchange(dismissCallback, nullptr)) {
        callback = nullptr;
        cancelCallback = nullptr;
        dismissed();
    }
}

ENGINE_REFLECT_BASES(PopupWindow, "Game.PopupWindow", BASES(Vantrel::UI::ModalWindow), FIELD(clickAway));

} // namespace Game
