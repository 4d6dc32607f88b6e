/*
 * Shows one offer of the shop's catalogue and hands a tap on it to the shop's purchase. The offer
 * is looked up by id at each use, so a card whose id matches nothing keeps its widgets as they are
 * and ignores taps. Start draws the whole card once; after that only the payment, price and key
 * marker are redrawn, when a key balance changes or a purchase ends.
 */
#include "game/progression/ShopCard.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/GrayscaleEffect.h"
#include "engine/ui/Image.h"
#include "framework/ui/Label.h"
#include "game/core/UIRequests.h"

#include <string>

namespace Game {

ENGINE_REFLECT(ShopCard, "Game.ShopCard", FIELD(id), FIELD(label), FIELD(icon), FIELD(boxIcon), FIELD(gems),
               FIELD(coins), FIELD(currencyIcons), FIELD(priceLabel), FIELD(boxTip), FIELD(starsEffect),
               FIELD(loadingIcon), FIELD(loadingGrayscale), FIELD(button));

namespace {

void SetObjectShown(Engine::Component* component, bool shown) {
    if (component) component->gameObject()->SetActive(shown);
}

} // namespace

// The pointer leads into the configured list itself, so it holds only until that list is replaced.
// Of offers with the same id, the first is taken.
ShopSystem::ShopItem* ShopCard::ShopItem() const {
    for (ShopSystem::ShopItem& item : ShopSystem::Items())
        if (item.id == id) return &item;
    return nullptr;
}

void ShopCard::Awake() {
    if (button) button->onClick.Add(Engine::Delegate<void()>(this, &ShopCard::OnClick));
}

void ShopCard::Start() {
    Fill();
    UpdateStatus();
    ShopSystem::OnCurrencyChange.Add(
        Engine::Delegate<void(CurrencyType, const std::string&, int)>(this, &ShopCard::OnCurrencyChange));
    // Lets OnDestroy take the currency listener off only when Start has put it on.
    _subscribed = true;
}

void ShopCard::OnDestroy() {
    if (button) button->onClick.Remove(Engine::Delegate<void()>(this, &ShopCard::OnClick));
    if (_subscribed)
        ShopSystem::OnCurrencyChange.Remove(
            Engine::Delegate<void(CurrencyType, const std::string&, int)>(this, &ShopCard::OnCurrencyChange));
}

void ShopCard::Fill() {
    const ShopSystem::ShopItem* item = ShopItem();
    if (!item) return;
    // Gems come before coins: an offer granting both shows its gems. With 100 gems and 20 extra
    // the text is "100 <color=#3DE88A>+20</color>".
    if (item->gems + item->extraGems >= 1) {
        std::string text = std::to_string(item->gems);
        if (item->extraGems > 0)
            text += std::string(" <color=") + BonusColor + ">+" + std::to_string(item->extraGems) + "</color>";
        if (gems) gems->SetTextDirectly(text);
        SetObjectShown(gems.get(), true);
        SetObjectShown(label.get(), false);
        SetObjectShown(coins.get(), false);
    } else if (item->coins >= 1) {
        if (coins) coins->SetTextDirectly(ShopSystem::FormatCurrency(item->coins, false));
        SetObjectShown(coins.get(), true);
        SetObjectShown(label.get(), false);
        SetObjectShown(gems.get(), false);
    } else {
        if (label) label->SetText(item->NameLocaleKey());
        SetObjectShown(label.get(), true);
        SetObjectShown(gems.get(), false);
        SetObjectShown(coins.get(), false);
    }
    const bool box = item->type == ShopSystem::ItemType::Box;
    // An offer without a picture leaves the image's present sprite in place.
    if (box && boxIcon && item->icon) boxIcon->SetSprite(item->icon);
    if (!box && icon && item->icon) icon->SetSprite(item->icon);
    SetObjectShown(boxIcon.get(), box);
    SetObjectShown(icon.get(), !box);
    if (starsEffect) starsEffect->SetActive(item->starsEffect);
}

void ShopCard::UpdateStatus() {
    const ShopSystem::ShopItem* item = ShopItem();
    if (!item) return;
    // The index of an icon is its payment's number, so for a payment outside 0 to 3 none of the
    // four icons is lit.
    for (std::size_t i = 0; i < currencyIcons.size(); ++i)
        if (currencyIcons[i]) currencyIcons[i]->SetActive(static_cast<int>(i) == static_cast<int>(item->Payment()));
    if (priceLabel) priceLabel->SetTextDirectly(item->PriceText());
    const bool keysOwned = (item->Payment() == ShopSystem::PaymentType::NormalKey && ShopSystem::NormalKeys() >= 1) ||
                           (item->Payment() == ShopSystem::PaymentType::SuperKey && ShopSystem::SuperKeys() >= 1);
    if (boxTip) boxTip->SetActive(keysOwned);
}

void ShopCard::OnCurrencyChange(CurrencyType type, const std::string& /*source*/, int /*amount*/) {
    const ShopSystem::ShopItem* item = ShopItem();
    if (!item) return;
    // The shop chooses payments anew before it raises this event, so UpdateStatus already reads
    // the payment and price that follow from the new balance.
    if ((type == CurrencyType::NormalKey && item->payment1 == ShopSystem::PaymentType::NormalKey) ||
        (type == CurrencyType::SuperKey && item->payment1 == ShopSystem::PaymentType::SuperKey))
        UpdateStatus();
}

void ShopCard::SetLoading(bool loading) {
    _loading = loading;
    if (loadingIcon) loadingIcon->SetActive(loading);
    if (loadingGrayscale) loadingGrayscale->SetEnabled(loading);
}

void ShopCard::OnClick() {
    ShopSystem::ShopItem* item = ShopItem();
    if (!item) return;
    // Must come before Purchase, which can run the callback before it returns, as when another
    // purchase is pending. Set afterwards, the loading state would stay on with nothing left to
    // clear it.
    SetLoading(true);
    // The purchase may end after the card is gone (its popup outlives the page).
    Engine::Ref<ShopCard> self(this);
    ShopSystem::Purchase(*item, [self](ShopSystem::PurchaseResult) {
        if (!self) return;
        self->SetLoading(false);
        self->UpdateStatus();
    });
    UIRequests::ReportElementClick(id, std::string(Engine::EnumName(item->type)), {});
}

} // namespace Game
