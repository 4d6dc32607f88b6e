/*
 * Prepares the popup for a car, a part or an amount of currency. The three specific Show()
 * overloads write the card label and switch the blueprint sources, then hand over to the general
 * one, which fills the texts and price, stores the callbacks and opens the window last. Calling
 * the general form directly leaves the card and the sources as the previous call set them.
 */
#include "game/menus/CardPopup.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "framework/kernel/services/CoreSeam.h"
#include "framework/ui/IUIService.h"
#include "framework/ui/Label.h"
#include "game/core/helpers/WindowLookup.h"
#include "game/garage/CarModel.h"
#include "game/garage/PartSystem.h"
#include "game/progression/ShopSystem.h"

#include <utility>

namespace Game {

CardPopup* CardPopup::Instance() {
    return FindCachedWindow<CardPopup>(Key);
}

void CardPopup::Show(const CarModel& car, const std::string& title, const std::string& message,
                     CurrencyType currency, int price, const std::string& button, Action callback,
                     Action cancelCallback) {
    const std::string name = Localized(car.NameLocaleKey());
    if (card) card->SetTextDirectly(name);
    // Only a negative price counts as no price: -1 shows the sources, while 0 hides them.
    if (bpSources) bpSources->SetActive(price < 0);
    Show(title.empty() ? name : title, message, currency, price, button, std::move(callback),
         std::move(cancelCallback));
}

void CardPopup::Show(const CarPart& part, const std::string& title, const std::string& message,
                     CurrencyType currency, int price, const std::string& button, Action callback,
                     Action cancelCallback) {
    const std::string name = Localized(part.TypeLocaleKey());
    // The card joins type and rarity with a space, while the fallback title below uses the type
    // name alone.
    if (card) card->SetTextDirectly(name + " " + Localized(part.RarityLocaleKey()));
    if (bpSources) bpSources->SetActive(price < 0);
    Show(title.empty() ? name : title, message, currency, price, button, std::move(callback),
         std::move(cancelCallback));
}

// Two currencies meet here: type and amount describe what the card shows, currency and price what
// the button asks for. An empty title stays empty, as there is no name to replace it.
void CardPopup::Show(CurrencyType type, int amount, const std::string& title, const std::string& message,
                     CurrencyType currency, int price, const std::string& button, Action callback,
                     Action cancelCallback) {
    if (card)
        card->SetTextDirectly(ShopSystem::FormatCurrency(amount, false) + " " +
                              Localized(ShopSystem::GetLocaleString(type)));
    if (bpSources) bpSources->SetActive(false);
    Show(title, message, currency, price, button, std::move(callback), std::move(cancelCallback));
}

void CardPopup::Show(const std::string& title, const std::string& message, CurrencyType currency, int price,
                     const std::string& button, Action callback, Action cancelCallback) {
    Fill(title, message, button, currency, price);
    // Both callbacks are replaced at each showing, so none from an earlier use of this shared
    // window can run. They are in place before the window opens.
    this->callback = std::move(callback);
    this->cancelCallback = std::move(cancelCallback);
    if (msgLabel) msgLabel->gameObject()->SetActive(!message.empty());
    PopupWindow::Show(true);
}

ENGINE_REFLECT_BASES(CardPopup, "Game.CardPopup", BASES(Game::PricedPopup), FIELD(card), FIELD(bpSources));

} // namespace Game
