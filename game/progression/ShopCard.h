#pragma once
// One offer's card on the shop page: it finds its offer by id, shows what the offer grants and what it
// costs (the key marker when a key-priced box can be opened with keys owned), and starts the purchase
// when tapped, greyed with a loading icon until the purchase has ended.
#include "engine/core/Component.h"
#include "engine/core/Delegate.h"
#include "engine/core/Object.h"
#include "game/progression/CurrencyType.h"
#include "game/progression/ShopSystem.h"

#include <string>
#include <vector>

namespace Engine {
class Button;
class GameObject;
class GrayscaleEffect;
class Image;
} // namespace Engine
namespace Vantrel::UI {
class Label;
}

namespace Game {

class ShopCard final : public Engine::Component {
public:
    // The green of a gem offer's bonus.
    static constexpr const char* BonusColor = "#3DE88A";

    std::string id; // the offer shown
    Engine::Ref<Vantrel::UI::Label> label; // the offer's name
    Engine::Ref<Engine::Image> icon;       // the picture of a non-box offer
    Engine::Ref<Engine::Image> boxIcon;    // the picture of a box offer
    Engine::Ref<Vantrel::UI::Label> gems;
    Engine::Ref<Vantrel::UI::Label> coins;
    // One per payment currency (Coin, Gem, NormalKey, SuperKey).
    std::vector<Engine::Ref<Engine::GameObject>> currencyIcons;
    Engine::Ref<Vantrel::UI::Label> priceLabel;
    Engine::Ref<Engine::GameObject> boxTip; // a key-priced box can be opened with keys owned
    Engine::Ref<Engine::GameObject> starsEffect;
    Engine::Ref<Engine::GameObject> loadingIcon;
    Engine::Ref<Engine::GrayscaleEffect> loadingGrayscale;
    Engine::Ref<Engine::Button> button;

    // The configured offer of the card's id; null when none. Looked up each time, so that a
    // configuration read again never leaves the card on a stale offer.
    ShopSystem::ShopItem* ShopItem() const;

    // The card's button.
    void OnClick();
    // The payment, price and key marker.
    void UpdateStatus();
    // The card's purchase is running.
    bool Loading() const { return _loading; }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void Fill();
    void SetLoading(bool loading);
    void OnCurrencyChange(CurrencyType type, const std::string& source, int amount);

    bool _loading = false;
    bool _subscribed = false;
};

} // namespace Game
