#pragma once
// The yes/no question (restart the race? quit it? buy this?): a title, a message, an OK or price button
// and a cancel button. OK runs the accept action, cancel or a click beside the panel (when allowed) the
// cancel action; either closes the popup first. Registered under the key "ConfirmPopup".
#include "game/menus/PricedPopup.h"

#include <functional>
#include <string>

namespace Game {

class ConfirmPopup final : public PricedPopup {
public:
    static constexpr const char* Key = "ConfirmPopup";

    Engine::Ref<Vantrel::UI::Label> cancelBtnLabel;

    // The window "ConfirmPopup" of the UI service, fetched on first use and kept until it is destroyed;
    // null when there is none.
    static ConfirmPopup* Instance();

    // Default button texts ("OK", "CANCEL"), no price.
    void Show(const std::string& title, const std::string& message, std::function<void()> onAccept,
              std::function<void()> onCancel, bool clickAway);
    // Given button texts, no price.
    void Show(const std::string& title, const std::string& message, const std::string& okBtnText,
              std::function<void()> onAccept, const std::string& cancelBtnText,
              std::function<void()> onCancel, bool clickAway);
    // Default button texts and a price (-1: none).
    void Show(const std::string& title, const std::string& message, CurrencyType currency, int price,
              std::function<void()> onAccept, std::function<void()> onCancel, bool clickAway);
    // The full form: plain texts (empty button texts: "OK" and "CANCEL") and a price (-1: none).
    void Show(const std::string& title, const std::string& message, CurrencyType currency, int price,
              const std::string& okBtnText, std::function<void()> onAccept, const std::string& cancelBtnText,
              std::function<void()> onCancel, bool clickAway);

    // The question of a request from below the menus, its texts as keys; false when there is no popup.
    static bool Ask(PopupRequest request);

    using PopupWindow::Show;
};

} // namespace Game
