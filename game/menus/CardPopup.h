#pragma once
// The popup of one card: a car, a part or an amount of currency, with a title, a message (hidden when
// empty), an OK or price button and, for cars and parts without a price, where blueprints come from. A
// click beside it always cancels. Registered under the key "CardPopup". (The card is a plain label
// until the item cards are built.)
#include "game/menus/PricedPopup.h"

#include <functional>
#include <string>

namespace Game {

struct CarModel;
struct CarPart;

class CardPopup final : public PricedPopup {
public:
    static constexpr const char* Key = "CardPopup";
    using Action = std::function<void()>;

    Engine::Ref<Vantrel::UI::Label> card;      // what the card shows
    Engine::Ref<Engine::GameObject> bpSources; // where blueprints come from

    // The window "CardPopup" of the UI service, fetched on first use and kept until it is destroyed; null
    // when there is none.
    static CardPopup* Instance();

    // A car: an empty title becomes the car's name; the blueprint sources show without a price.
    void Show(const CarModel& car, const std::string& title, const std::string& message,
              CurrencyType currency, int price, const std::string& button, Action callback,
              Action cancelCallback);
    // A part: an empty title becomes the name of the part's type.
    void Show(const CarPart& part, const std::string& title, const std::string& message,
              CurrencyType currency, int price, const std::string& button, Action callback,
              Action cancelCallback);
    // An amount of a currency; no blueprint sources.
    void Show(CurrencyType type, int amount, const std::string& title, const std::string& message,
              CurrencyType currency, int price, const std::string& button, Action callback,
              Action cancelCallback);
    // The full form: the card as it is.
    void Show(const std::string& title, const std::string& message, CurrencyType currency, int price,
              const std::string& button, Action callback, Action cancelCallback);

    using PopupWindow::Show;
};

} // namespace Game
