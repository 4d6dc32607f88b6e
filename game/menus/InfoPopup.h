#pragma once
// The information popup: a title, a message, an optional picture and one OK or price button (the
// not-enough dialog, the upgrade-required notice, a race start that failed). Registered under the key
// "InfoPopup".
#include "game/menus/PricedPopup.h"

#include <functional>
#include <memory>
#include <string>

namespace Engine {
class Image;
class Sprite;
} // namespace Engine

namespace Game {

class InfoPopup final : public PricedPopup {
public:
    static constexpr const char* Key = "InfoPopup";
    using Action = std::function<void()>;
    using Picture = std::shared_ptr<Engine::Sprite>;

    Engine::Ref<Engine::Image> image; // shown only with a picture

    // The window "InfoPopup" of the UI service, fetched on first use and kept until it is destroyed; null
    // when there is none.
    static InfoPopup* Instance();

    void Show(const std::string& title, const std::string& msg, Action callback, Action cancelCallback,
              bool clickAway);
    void Show(const std::string& title, const std::string& msg, const std::string& button, Action callback,
              Action cancelCallback, bool clickAway);
    void Show(const std::string& title, const std::string& msg, CurrencyType currency, int price,
              Action callback, Action cancelCallback, bool clickAway);
    void Show(const std::string& title, const std::string& msg, Picture sprite, Action callback,
              Action cancelCallback, bool clickAway);
    void Show(const std::string& title, const std::string& msg, Picture sprite, CurrencyType currency,
              int price, Action callback, Action cancelCallback, bool clickAway);
    // The full form: plain texts (an empty button text: "OK"), a picture or none, a price (-1: none).
    void Show(const std::string& title, const std::string& msg, Picture sprite, const std::string& button,
              CurrencyType currency, int price, Action callback, Action cancelCallback, bool clickAway);

    // The popup of a request from below the menus, its texts as keys; false when there is no popup.
    static bool Tell(PopupRequest request);

    using PopupWindow::Show;
};

} // namespace Game
