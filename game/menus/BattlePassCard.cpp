/*
 * Fills one level's card of the battle pass and handles its three buttons. SetData must come
 * first: it keeps a copy of the reward that later clicks act on, and sets bar, price and both
 * reward cards from the pass's current state. A click on a reward is checked against level and
 * claim order before BattlePass grants it. The unlock button goes through a confirming popup to
 * UnlockLevel, which takes gems and adds the missing flags.
 */
#include "game/menus/BattlePassCard.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "framework/ui/Label.h"
#include "game/core/UIRequests.h"
#include "game/core/helpers/AnimatedEffectButton.h"
#include "game/core/helpers/LocalizedText.h"
#include "game/menus/BattlePassWindow.h"
#include "game/menus/InfoPopup.h"
#include "game/menus/LobbyWindow.h"
#include "game/menus/RewardItemCard.h"
#include "game/menus/UIManager.h"
#include "game/menus/UIProgressBar.h"
#include "game/progression/ShopSystem.h"
#include "game/race/sound/SoundManager.h"

#include <cmath>
#include <string>

namespace Game {

ENGINE_REFLECT(BattlePassCard, "Game.BattlePassCard", FIELD(idLabel), FIELD(flagIcon), FIELD(progressBar),
               FIELD(unlockButton), FIELD(unlockPrice), FIELD(separator), FIELD(freeCard), FIELD(premiumCard));

namespace {

// Switches the whole object the component sits on, not the component alone. References the scene
// leaves empty are skipped.
void ShowComponent(Engine::Component* component, bool shown) {
    if (component) component->gameObject()->SetActive(shown);
}

Engine::Button* ButtonOf(Engine::GameObject* object) {
    return object ? object->GetComponent<Engine::Button>() : nullptr;
}

// A reward card's panel button.
Engine::Button* ButtonOf(RewardItemCard* card) {
    return card ? card->button.get() : nullptr;
}

// The flags the current level still lacks to reach the next; 0 at the last level.
int MissingFlags() {
    // If the next level needs 50 flags and the player has 35, this is 15. The same number serves
    // as the gem price, at one gem per flag.
    const BattlePass::Reward* next = BattlePass::NextReward();
    return next ? next->minFlags - BattlePass::Flags() : 0;
}

} // namespace

// Each button is optional. OnDestroy looks them up the same way and removes the same delegates, so
// the two lists must stay in step.
void BattlePassCard::Awake() {
    if (auto* button = ButtonOf(unlockButton.get())) button->onClick.Add(Engine::Delegate<void()>(this, &BattlePassCard::OnUnlockClick));
    if (auto* button = ButtonOf(freeCard.get()))
        button->onClick.Add(Engine::Delegate<void()>(this, &BattlePassCard::OnFreeCardClick));
    if (auto* button = ButtonOf(premiumCard.get()))
        button->onClick.Add(Engine::Delegate<void()>(this, &BattlePassCard::OnPremiumCardClick));
}

void BattlePassCard::OnDestroy() {
    if (auto* button = ButtonOf(unlockButton.get()))
        button->onClick.Remove(Engine::Delegate<void()>(this, &BattlePassCard::OnUnlockClick));
    if (auto* button = ButtonOf(freeCard.get()))
        button->onClick.Remove(Engine::Delegate<void()>(this, &BattlePassCard::OnFreeCardClick));
    if (auto* button = ButtonOf(premiumCard.get()))
        button->onClick.Remove(Engine::Delegate<void()>(this, &BattlePassCard::OnPremiumCardClick));
}

void BattlePassCard::SetData(const BattlePass::Reward& reward) {
    _reward = reward;
    const int current = BattlePass::CurrentId();
    const std::vector<BattlePass::Reward>& levels = BattlePass::Rewards();
    // With no levels configured the last id counts as 0.
    const int last = levels.empty() ? 0 : levels.back().id;
    SetCardData(reward, false);
    SetCardData(reward, true);

    bool unlock = false;
    // The bar and separator lead on to the next level, so the last card shows neither.
    if (reward.id == last) {
        ShowComponent(separator.get(), false);
        ShowComponent(progressBar.get(), false);
    } else {
        ShowComponent(progressBar.get(), true);
        ShowComponent(separator.get(), reward.id == current);
        if (progressBar) {
            progressBar->cycledValue = reward.id == current;
            // Passed levels show a full bar and future ones an empty bar; only the current level
            // shows real progress. At level 4, cards 0 to 3 are full, card 4 is partial and card 5
            // onwards are empty.
            if (reward.id < current)
                progressBar->UpdateFill(1.0f, false, 0.0f);
            else if (reward.id > current)
                progressBar->UpdateFill(0.0f, false, 0.0f);
            else
                progressBar->UpdateFill(BattlePass::Progress(), false, 0.0f);
        }
        // Only the current level offers the purchase, and only while there is a next level to buy.
        if (reward.id == current && BattlePass::NextReward()) {
            unlock = true;
            if (unlockPrice) unlockPrice->SetTextDirectly(std::to_string(MissingFlags()));
        }
    }
    // Set on every call, so a card refreshed after a level change loses the button it showed
    // before.
    if (unlockButton) unlockButton->SetActive(unlock);

    // Level 0 shows the flag icon in place of a number.
    ShowComponent(flagIcon.get(), reward.id == 0);
    ShowComponent(idLabel.get(), reward.id != 0);
    if (idLabel) idLabel->SetTextDirectly(std::to_string(reward.id));

    using Status = RewardItemCard::Status;
    // Above the current level both rewards are locked, whatever has been granted or activated, so
    // the status checks below can assume a level that has been reached.
    if (reward.id > current) {
        if (idLabel) idLabel->SetColor(LockedIdColor);
        if (freeCard) freeCard->SetStatus(Status::Locked);
        if (premiumCard) premiumCard->SetStatus(Status::Locked);
        return;
    }
    if (idLabel) idLabel->SetColor(Engine::Color::white());
    if (freeCard)
        freeCard->SetStatus(BattlePass::GrantedFreeRewardId() >= reward.id ? Status::Granted : Status::Available);
    if (premiumCard) {
        // Without the premium track even reached levels stay locked on this side, while the free
        // card is unaffected.
        if (!BattlePass::PremiumActivated())
            premiumCard->SetStatus(Status::Locked);
        else
            premiumCard->SetStatus(BattlePass::GrantedPremiumRewardId() >= reward.id ? Status::Granted
                                                                                      : Status::Available);
    }
}

void BattlePassCard::SetCardData(const BattlePass::Reward& reward, bool premium) {
    RewardItemCard* card = premium ? premiumCard.get() : freeCard.get();
    if (!card) return;
    bool shown = true;
    // The first kind present wins, in the order box, coins, gems, car, part: a reward with 500
    // coins and 10 gems shows the coins only. Coins and gems are amounts and need at least 1,
    // whereas car and part are rarity values, where 0 is valid and a negative number means none.
    if (const BoxType box = reward.Box(premium); box != BoxType::None)
        card->SetData(box);
    else if (const int coins = reward.Coins(premium); coins >= 1)
        card->SetData(CurrencyType::Coin, coins);
    else if (const int gems = reward.Gems(premium); gems >= 1)
        card->SetData(CurrencyType::Gem, gems);
    else if (const int car = reward.Car(premium); car >= 0)
        card->SetData(static_cast<CarRarity>(car));
    else if (const int part = reward.Part(premium); part >= 0)
        card->SetData(static_cast<PartRarity>(part));
    else
        shown = false;
    // A track with nothing at this level hides its card.
    card->gameObject()->SetActive(shown);
}

void BattlePassCard::OnUnlockClick() {
    // The last level has nothing above it to buy.
    const int price = MissingFlags();
    if (price <= 0) return;
    InfoPopup* popup = InfoPopup::Instance();
    if (!popup) return;
    // The popup can outlive this card, so the callback holds a Ref and tests it instead of relying
    // on a bare pointer.
    Engine::Ref<BattlePassCard> self(this);
    popup->Show(LocalizedText("UNLOCK_REWARDS_TITLE"), LocalizedText("UNLOCK_REWARDS_DESC"), CurrencyType::Gem, price,
                [self] {
                    if (self) self->UnlockLevel();
                },
                nullptr, true);
}

void BattlePassCard::UnlockLevel() {
    // Counted again on confirmation rather than taken from the popup, so it matches the flags the
    // player has now. If there is no longer a level to reach, nothing is charged.
    const int amount = MissingFlags();
    if (amount <= 0) return;
    // The gems must be taken before any flag is added; on failure the popup explains the shortage
    // and the pass stays unchanged.
    if (!ShopSystem::TakeCurrency(CurrencyType::Gem, amount, CurrencySource::BattlePass)) {
        ShopSystem::ShowNotEnoughPopup(CurrencyType::Gem, amount, nullptr);
        return;
    }
    // The button belongs to this level: read where it is before the level event moves it.
    Engine::Transform* from = unlockButton ? unlockButton->transform() : transform();
    BattlePassWindow* window = BattlePassWindow::Instance();
    // Without an open window or its icon the target is null; the flags are added all the same,
    // since the flight is only for show.
    Engine::Transform* to = window && window->flagIcon ? window->flagIcon.get() : nullptr;
    BattlePass::AddFlags(amount);
    if (SoundManager* sound = SoundManager::Instance()) sound->Play2D(SoundManager::Sound::Exps);
    // The callback captures nothing and looks the lobby up when it runs, so it does not matter
    // whether this card still exists by then.
    UIRequests::FlyCounter(CounterType::Flags, amount, 0.0f, from, to, [] {
        if (LobbyWindow* lobby = LobbyWindow::Instance()) lobby->RefreshFlags();
    });
}

void BattlePassCard::OnFreeCardClick() {
    OnRewardClick(false);
}

void BattlePassCard::OnPremiumCardClick() {
    // Without the premium track that is the reason, and the only one given.
    if (!BattlePass::PremiumActivated()) {
        UIRequests::ShowGeneralTip("PREMIUM_REQUIRED_TIP", TipSeconds);
        return;
    }
    OnRewardClick(true);
}

// The level is checked first, so a locked reward reports missing flags even when earlier ones are
// also unclaimed.
void BattlePassCard::OnRewardClick(bool premium) {
    if (_reward.id > BattlePass::CurrentId()) {
        UIRequests::ShowGeneralTip("NOT_ENOUGH_FLAGS", TipSeconds);
        return;
    }
    // Rewards are claimed in order on each track. If level 3 is the first one available, clicking
    // level 4 shows the tip and grants nothing.
    if (BattlePass::GetFirstAvailableId(premium) < _reward.id) {
        UIRequests::ShowGeneralTip("CLAIM_PREVIOUS_REWARD_TIP", TipSeconds);
        return;
    }
    RewardItemCard* card = premium ? premiumCard.get() : freeCard.get();
    // The reward card serves as the starting point of the grant; without one, this card's own
    // transform stands in.
    BattlePass::GiveReward(_reward, premium, card ? card->transform() : transform());
}

} // namespace Game
