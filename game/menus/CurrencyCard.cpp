/*
 * Fills the currency face and drives its wallet bar. SetData leaves the bar hidden at the balance
 * before the reward, so it has to come before ShowProgress, which reveals the bar and schedules
 * the icon burst. The burst's callback then moves the bar to the present balance. Disabling or
 * destroying the card ends both a scheduled and a flying burst.
 */
#include "game/menus/CurrencyCard.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/ui/Image.h"
#include "framework/ui/Label.h"
#include "game/menus/CounterAnimation.h"
#include "game/menus/NumberAnimator.h"
#include "game/progression/ShopSystem.h"

namespace Game {

ENGINE_REFLECT_BASES(CurrencyCard, "Game.CurrencyCard", BASES(Engine::Component), FIELD(nameLabel),
                     FIELD(amountLabel), FIELD(coinsIcon), FIELD(gemsIcon), FIELD(currencyBar),
                     FIELD(currencyBarCoinFill), FIELD(currencyBarGemFill), FIELD(currencyBarCoinIcon),
                     FIELD(currencyBarGemIcon), FIELD(currencyBarValue));

namespace {

constexpr const char* CounterCall = "PlayCounterAnimation";

void ShowComponent(Engine::Component* component, bool shown) {
    if (component) component->gameObject()->SetActive(shown);
}

} // namespace

void CurrencyCard::SetData(CurrencyType type, int amount) {
    _type = type;
    _amount = amount;
    if (nameLabel) nameLabel->SetText(type == CurrencyType::Coin ? "COINS" : "GEMS");
    if (amountLabel) {
        amountLabel->SetTextDirectly(ShopSystem::FormatCurrency(amount, false));
        amountLabel->gameObject()->SetActive(true);
    }
    // The wallet is expected to hold the reward already, so the amount is taken off again: with a
    // balance of 500 after a reward of 100, the bar starts at 400 and later counts to 500.
    if (currencyBarValue)
        currencyBarValue->SetValue(static_cast<float>(ShopSystem::GetCurrency(Counted()) - amount), false);
    const bool coins = type == CurrencyType::Coin;
    const bool gems = type == CurrencyType::Gem;
    ShowComponent(coinsIcon.get(), coins);
    ShowComponent(currencyBarCoinFill.get(), coins);
    ShowComponent(currencyBarCoinIcon.get(), coins);
    ShowComponent(gemsIcon.get(), gems);
    ShowComponent(currencyBarGemFill.get(), gems);
    ShowComponent(currencyBarGemIcon.get(), gems);
    if (currencyBar) currencyBar->SetActive(false);
}

void CurrencyCard::ShowProgress(bool show) {
    if (currencyBar) currencyBar->SetActive(show);
    // Scheduled under a name, so that StopCounterAnimation can cancel it before any burst exists.
    if (show)
        Invoke(CounterCall, [this] { PlayCounterAnimation(); }, CounterDelay);
    else
        StopCounterAnimation();
}

void CurrencyCard::PlayCounterAnimation() {
    // The burst keeps the callback and may outlive the card, so the lambda holds a Ref it can
    // test, not a bare pointer.
    Engine::Ref<CurrencyCard> self(this);
    _counterId = CounterAnimation::Play(Counted() == CurrencyType::Coin ? CounterType::Coins : CounterType::Gems,
                                        _amount, transform(),
                                        currencyBarCoinIcon ? currencyBarCoinIcon->transform() : nullptr,
                                        [self] {
                                            // A burst stopped as the card goes leaves its bar alone.
                                            if (self && self->isActiveAndEnabled()) self->UpdateCurrencyBarValue();
                                        });
}

// Reads the wallet afresh instead of adding the amount to the old value, so a balance changed
// since SetData shows as it is now.
void CurrencyCard::UpdateCurrencyBarValue() {
    if (currencyBarValue)
        currencyBarValue->SetValue(static_cast<float>(ShopSystem::GetCurrency(Counted())), true, 0.0f, true);
}

// Both calls are needed: the first ends a burst in flight, the second a start still waiting out
// CounterDelay.
void CurrencyCard::StopCounterAnimation() {
    CounterAnimation::Stop(_counterId);
    CancelInvoke(CounterCall);
}

void CurrencyCard::OnDisable() {
    StopCounterAnimation();
}

void CurrencyCard::OnDestroy() {
    // A card destroyed with its counter scheduled or flying takes both with it.
    StopCounterAnimation();
}

} // namespace Game
