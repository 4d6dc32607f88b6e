/*
 * Keeps one question window and at most one pair of callbacks for it. Ask fills the labels,
 * replaces both callbacks and shows the window; a click then passes the chosen callback to Close,
 * which empties both members, hides the window and runs the callback last.
 */
#include "game/race/hud/ConfirmPopup.h"

#include "engine/core/Reflect.h"
#include "engine/ui/Button.h"
#include "framework/kernel/Core.h"
#include "framework/ui/IUIService.h"
#include "framework/ui/Label.h"

namespace Game {

ConfirmPopup* ConfirmPopup::Get() {
    // Asking the kernel for its window service before it has started would start it.
    if (!Vantrel::Core::IsInitialized()) return nullptr;
    Vantrel::UI::IUIService* ui = Vantrel::Core::UI();
    return ui ? dynamic_cast<ConfirmPopup*>(ui->GetWindow(Key)) : nullptr;
}

bool ConfirmPopup::Ask(const std::string& title, const std::string& message, const std::string& okText,
                       std::function<void()> onOk, const std::string& cancelText, std::function<void()> onCancel,
                        bool clickAway) {
    ConfirmPopup* popup = Get();
    if (!popup) return false;
    if (popup->titleLabel) popup->titleLabel->SetText(title);
    if (popup->messageLabel) popup->messageLabel->SetText(message);
    if (popup->okLabel) popup->okLabel->SetText(okText);
    if (popup->cancelLabel) popup->cancelLabel->SetText(cancelText);
    // Asking again while a question is open replaces its callbacks, and neither of the old ones
    // runs.
    popup->_onOk = std::move(onOk);
    popup->_onCancel = std::move(onCancel);
    popup->_clickAway = clickAway;
    Vantrel::Core::UI()->ShowWindow(Key);
    return true;
}

void ConfirmPopup::Awake() {
    ModalWindow::Awake();
    if (okButton) okButton->onClick.Add(Engine::Delegate<void()>(this, &ConfirmPopup::OnOkClick));
    if (cancelButton) cancelButton->onClick.Add(Engine::Delegate<void()>(this, &ConfirmPopup::OnCancelClick));
    if (backgroundButton)
        backgroundButton->onClick.Add(Engine::Delegate<void()>(this, &ConfirmPopup::OnBackgroundClick));
}

void ConfirmPopup::OnOkClick() {
    Close(std::move(_onOk));
}

void ConfirmPopup::OnCancelClick() {
    Close(std::move(_onCancel));
}

void ConfirmPopup::OnBackgroundClick() {
    // With `clickAway` false the click is ignored: the window stays open and both callbacks stay
    // in place.
    if (_clickAway) Close(std::move(_onCancel));
}

// `then` is taken by value, so the chosen callback has left its member before both are cleared. It
// runs after the hide so that it may call Ask itself; run earlier, the new question would lose its
// callbacks and be hidden at once.
void ConfirmPopup::Close(std::function<void()> then) {
    _onOk = nullptr;
    _onCancel = nullptr;
    if (Vantrel::UI::IUIService* ui = Vantrel::Core::UI()) ui->HideWindow(Key);
    if (then) then();
}

ENGINE_REFLECT_BASES(ConfirmPopup, "Game.ConfirmPopup", BASES(Vantrel::UI::ModalWindow), FIELD(titleLabel),
                     FIELD(messageLabel), FIELD(okLabel), FIELD(cancelLabel), FIELD(okButton), FIELD(cancelButton),
                     FIELD(backgroundButton));

} // namespace Game
