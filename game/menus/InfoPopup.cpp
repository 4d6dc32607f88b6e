/*
 * Prepares the shared information popup and opens it. The shorter Show forms supply defaults and
 * pass on to the full one, which sets the picture, texts, price and callbacks before the base
 * class shows the window. Tell serves callers that hold only a request with text keys: it
 * localizes them and uses the same path.
 */
#include "game/menus/InfoPopup.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/ui/Image.h"
#include "framework/kernel/services/CoreSeam.h"
#include "framework/ui/IUIService.h"
#include "game/core/UIRequests.h"
#include "game/core/helpers/WindowLookup.h"

#include <utility>

namespace Game {

InfoPopup* InfoPopup::Instance() {
    return FindCachedWindow<InfoPopup>(Key);
}

void InfoPopup::Show(const std::string& title, const std::string& msg, Action callback, Action cancelCallback,
                     bool clickAway) {
    // No picture, the default button text and no price; with a price of -1 the coin currency is
    // only a filler.
    Show(title, msg, nullptr, "", CurrencyType::Coin, -1, std::move(callback), std::move(cancelCallback),
         clickAway);
}

void InfoPopup::Show(const std::string& title, const std::string& msg, const std::string& button,
                     Action callback, Action cancelCallback, bool clickAway) {
    Show(title, msg, nullptr, button, CurrencyType::Coin, -1, std::move(callback), std::move(cancelCallback),
         clickAway);
}

void InfoPopup::Show(const std::string& title, const std::string& msg, CurrencyType currency, int price,
                     Action callback, Action cancelCallback, bool clickAway) {
    Show(title, msg, nullptr, "", currency, price, std::move(callback), std::move(cancelCallback), clickAway);
}

void InfoPopup::Show(const std::string& title, const std::string& msg, Picture sprite, Action callback,
                     Action cancelCallback, bool clickAway) {
    Show(title, msg, std::move(sprite), "", CurrencyType::Coin, -1, std::move(callback),
         std::move(cancelCallback), clickAway);
}

void InfoPopup::Show(const std::string& title, const std::string& msg, Picture sprite, CurrencyType currency,
                     int price, Action callback, Action cancelCallback, bool clickAway) {
    Show(title, msg, std::move(sprite), "", currency, price, std::move(callback), std::move(cancelCallback),
         clickAway);
}

void InfoPopup::Show(const std::string& title, const std::string& msg, Picture sprite,
                     const std::string& button, CurrencyType currency, int price, Action callback,
                     Action cancelCallback, bool clickAway) {
    // With no picture the image object is switched off and keeps its old sprite, so a picture from
    // an earlier use does not appear.
    if (image) {
        if (sprite) image->SetSprite(sprite);
        image->gameObject()->SetActive(sprite != nullptr);
    }
    Fill(title, msg, button, currency, price);
    // Every showing replaces both callbacks, empty ones included, so an answer cannot reach the
    // caller of an earlier showing. The replaced callbacks are not run here.
    this->callback = std::move(callback);
    this->cancelCallback = std::move(cancelCallback);
    // Comes last, so the window opens with its content and callbacks already in place.
    PopupWindow::Show(clickAway);
}

bool InfoPopup::Tell(PopupRequest request) {
    InfoPopup* popup = Instance();
    // The request is taken by value, so on false its callbacks are discarded without running; the
    // caller learns of it only from the result.
    if (!popup) return false;
    // An empty button text is passed on as it is, not looked up as a key, so that the full form's
    // default applies.
    popup->Show(LocalizedTitle(request.title, request.titleParameter), Localized(request.message),
                request.okText.empty() ? "" : Localized(request.okText), std::move(request.onOk),
                std::move(request.onCancel), request.clickAway);
    return true;
}

ENGINE_REFLECT_BASES(InfoPopup, "Game.InfoPopup", BASES(Game::PricedPopup), FIELD(image));

} // namespace Game
