#pragma once
// The offer of a reward box: its name and opened picture, how many coins, car and part cards it holds
// (counted up from 0), the car blueprints it guarantees by rarity, and the price button. Registered under
// the key "BoxPopup". (The counters are plain labels until the counters are built.)
#include "engine/core/Object.h"
#include "game/menus/PopupWindow.h"
#include "game/progression/BoxSystem.h"
#include "game/progression/CurrencyType.h"

#include <functional>
#include <vector>

namespace Engine {
class Button;
class GameObject;
class Image;
} // namespace Engine
namespace Vantrel::UI {
class Label;
}

namespace Game {

class BoxPopup final : public PopupWindow {
public:
    static constexpr const char* Key = "BoxPopup";

    Engine::Ref<Vantrel::UI::Label> titleLabel;
    Engine::Ref<Engine::Image> boxIcon;
    Engine::Ref<Vantrel::UI::Label> coinsCounter;
    Engine::Ref<Vantrel::UI::Label> carsCounter;
    Engine::Ref<Vantrel::UI::Label> partsCounter;
    Engine::Ref<Vantrel::UI::Label> rareLabel;
    Engine::Ref<Vantrel::UI::Label> epicLabel;
    Engine::Ref<Engine::GameObject> guaranteedTitle;
    Engine::Ref<Engine::GameObject> guaranteedTags;
    Engine::Ref<Engine::GameObject> rareTag;
    Engine::Ref<Engine::GameObject> epicTag;
    Engine::Ref<Vantrel::UI::Label> priceLabel;
    std::vector<Engine::Ref<Engine::GameObject>> currencyIcons; // by currency number
    Engine::Ref<Engine::Button> priceBtn;
    Engine::Ref<Engine::Button> closeBtn;
    Engine::Ref<Engine::Button> backdropBtn;

    // The window "BoxPopup" of the UI service, fetched on first use and kept until it is destroyed; null
    // when there is none.
    static BoxPopup* Instance();

    // Shows the offer of `box` at `price` of `currency`. A box that names fewer than two guaranteed
    // rarities guarantees none of the missing ones.
    void Show(const BoxConfig& box, CurrencyType currency, int price, std::function<void()> callback,
              std::function<void()> cancelCallback);

    using PopupWindow::Show;

protected:
    void Awake() override;
};

} // namespace Game
