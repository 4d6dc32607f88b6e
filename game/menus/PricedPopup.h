#pragma once
// The layout the confirmation, information and card popups share: a title, a message, a plain OK button
// and a price button with the price in it and one icon per currency. A price of -1 shows the plain OK
// button, any other the price button: 0 as "FREE", a price the player cannot pay in the danger colour
// (it still clicks, and the shop then tells what is missing).
#include "engine/core/Object.h"
#include "game/core/UIRequests.h"
#include "game/menus/PopupWindow.h"
#include "game/progression/CurrencyType.h"

#include <functional>
#include <string>
#include <vector>

namespace Engine {
class Button;
class GameObject;
} // namespace Engine
namespace Vantrel::UI {
class Label;
}

namespace Game {

class PricedPopup : public PopupWindow {
public:
    Engine::Ref<Vantrel::UI::Label> titleLabel;
    Engine::Ref<Vantrel::UI::Label> msgLabel;
    Engine::Ref<Vantrel::UI::Label> okBtnLabel;
    Engine::Ref<Engine::Button> okBtn;    // the plain OK button
    Engine::Ref<Engine::Button> priceBtn; // the button with the price
    Engine::Ref<Vantrel::UI::Label> priceLabel;
    std::vector<Engine::Ref<Engine::GameObject>> currencyIcons; // by currency number
    Engine::Ref<Engine::Button> cancelBtn;                      // cancel or close; none in some layouts
    Engine::Ref<Engine::Button> backdropBtn;                    // the click beside the panel

    // The active language's text of a key; the key itself when the language has none.
    static std::string Localized(const std::string& key);
    // The text of a title key with the text of `parameterKey` in its {0} (none when empty).
    static std::string LocalizedTitle(const std::string& key, const std::string& parameterKey);

    // Shows only the icon of `currency`.
    static void ShowCurrencyIcon(const std::vector<Engine::Ref<Engine::GameObject>>& icons,
                                 CurrencyType currency);
    // The price in white, or in the danger colour when the player cannot pay it; 0 as "FREE".
    static void SetPrice(Vantrel::UI::Label& label, CurrencyType currency, int price);

    // The message shown is the game's own text and its markup (colour tags) is styled; the next message
    // is plain again.
    void AllowMessageMarkup();

protected:
    void Awake() override;
    // The shown OK or price button takes the selection, so Return presses it.
    void OnShown() override;
    // Fills the shared layout with plain texts (an empty button text: "OK") and the price.
    void Fill(const std::string& title, const std::string& message, const std::string& okText,
              CurrencyType currency, int price);
};

} // namespace Game
