/*
 * Opens the popup with its texts, price and two actions. The shorter Show forms fill in defaults
 * and end in the full one, which sets the labels and stores the actions before the base class
 * shows the window. Ask is the way in for requests that carry text keys: it translates them, then
 * uses the form with button texts.
 */
#include "game/menus/ConfirmPopup.h"

#include "engine/core/Reflect.h"
#include "framework/kernel/services/CoreSeam.h"
#include "framework/ui/IUIService.h"
#include "framework/ui/Label.h"
#include "game/core/UIRequests.h"
#include "game/core/helpers/WindowLookup.h"

#include <utility>

namespace Game {

ConfirmPopup* ConfirmPopup::Instance() {
    return FindCachedWindow<ConfirmPopup>(Key);
}

void ConfirmPopup::Show(const std::string& title, const std::string& message, std::function<void()> onAccept,
                        std::function<void()> onCancel, bool clickAway) {
    Show(title, message, CurrencyType::Coin, -1, "", std::move(onAccept), "", std::move(onCancel), clickAway);
}

void ConfirmPopup::Show(const std::string& title, const std::string& message, const std::string& okBtnText,
                        std::function<void()> onAccept, const std::string& cancelBtnText,
                        std::function<void()> onCancel, bool clickAway) {
    Show(title, message, CurrencyType::Coin, -1, okBtnText, std::move(onAccept), cancelBtnText,
         std::move(onCancel), clickAway);
}

void ConfirmPopup::Show(const std::string& title, const std::string& message, CurrencyType currency,
                        int price, std::function<void()> onAccept, std::function<void()> onCancel,
                        bool clickAway) {
    Show(title, message, currency, price, "", std::move(onAccept), "", std::move(onCancel), clickAway);
}

void ConfirmPopup::Show(const std::string& title, const std::string& message, CurrencyType currency,
                        int price, const std::string& okBtnText, std::function<void()> onAccept,
                        const std::string& cancelBtnText, std::function<void()> onCancel, bool clickAway) {
    // Written on each call, default included, so a text from an earlier question does not stay on
    // the button.
    if (cancelBtnLabel)
        cancelBtnLabel->SetTextDirectly(cancelBtnText.empty() ? Localized("CANCEL") : cancelBtnText);
    Fill(title, message, okBtnText, currency, price);
    // Both actions are replaced, even by empty ones, so that an earlier question's action cannot
    // run for this one.
    callback = std::move(onAccept);
    cancelCallback = std::move(onCancel);
    PopupWindow::Show(clickAway);
}

bool ConfirmPopup::Ask(PopupRequest request) {
    ConfirmPopup* popup = Instance();
    if (!popup) return false;
    // An empty button text is passed on empty instead of being looked up, because empty is what
    // makes the full Show choose the default.
    popup->Show(LocalizedTitle(request.title, request.titleParameter), Localized(request.message),
                request.okText.empty() ? "" : Localized(request.okText), std::move(request.onOk),
                request.cancelText.empty() ? "" : Localized(request.cancelText), std::move(request.onCancel),
                request.clickAway);
    return true;
}

ENGINE_REFLECT_BASES(ConfirmPopup, "Game.ConfirmPopup", BASES(Game::PricedPopup), FIELD(cancelBtnLabel));

} // namespace Game
