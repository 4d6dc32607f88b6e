/*
 * Builds the level cards once from the configured rewards and keeps them and the header in step
 * with the battle pass. Opening the window refreshes header and cards in OnEnable, then OnShown
 * scrolls to the level that matters. While it is open, the battle pass's events repeat parts of
 * that work, and Update rewrites the countdown when the whole second changes. Scrolling goes
 * through JumpTo, which finds a card by level id, so the cards must exist first.
 */
#include "game/menus/BattlePassWindow.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/core/SceneFile.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ShineEffect.h"
#include "framework/ui/Label.h"
#include "game/core/DateTimeManager.h"
#include "game/core/UIRequests.h"
#include "game/core/helpers/ScrollHelper.h"
#include "game/menus/BattlePassCard.h"
#include "game/menus/UIManager.h"
#include "game/menus/UIProgressBar.h"
#include "game/progression/BattlePass.h"
#include "game/race/sound/SoundManager.h"

#include <cmath>
#include <string>

namespace Game {

ENGINE_REFLECT_BASES(BattlePassWindow, "Game.BattlePassWindow", BASES(Vantrel::UI::StandardWindow), FIELD(cardWidget),
                     FIELD(titleLabel), FIELD(flagIcon), FIELD(levelLabel), FIELD(flagsLabel), FIELD(progressBar),
                     FIELD(scrollHelper), FIELD(content), FIELD(premiumShiny), FIELD(countdownLabel));

BattlePassWindow* BattlePassWindow::Instance() {
    return s_instance.get();
}

void BattlePassWindow::Awake() {
    StandardWindow::Awake();
    // The cards are made before the events are subscribed, so a handler that refreshes or scrolls
    // finds the list already built.
    CreateCards();
    s_instance = Engine::Ref<BattlePassWindow>(this);
    BattlePass::OnLevelChange.Add(Engine::Delegate<void()>(this, &BattlePassWindow::OnLevelChange));
    BattlePass::OnSeasonChange.Add(Engine::Delegate<void()>(this, &BattlePassWindow::OnSeasonChange));
    BattlePass::OnRewardGranted.Add(Engine::Delegate<void()>(this, &BattlePassWindow::OnRewardGranted));
    BattlePass::OnPremiumActivated.Add(Engine::Delegate<void()>(this, &BattlePassWindow::OnPremiumActivated));
    UIManager::OnPopupChange.Add(Engine::Delegate<void(PopupType)>(this, &BattlePassWindow::OnPopupChange));
    _subscribed = true;
}

void BattlePassWindow::OnDestroy() {
    // Removes exactly the object and method pairs that Awake added, so the events keep no call
    // into a destroyed window. The flag skips this when Awake never got as far as subscribing.
    if (_subscribed) {
        BattlePass::OnLevelChange.Remove(Engine::Delegate<void()>(this, &BattlePassWindow::OnLevelChange));
        BattlePass::OnSeasonChange.Remove(Engine::Delegate<void()>(this, &BattlePassWindow::OnSeasonChange));
        BattlePass::OnRewardGranted.Remove(Engine::Delegate<void()>(this, &BattlePassWindow::OnRewardGranted));
        BattlePass::OnPremiumActivated.Remove(Engine::Delegate<void()>(this, &BattlePassWindow::OnPremiumActivated));
        UIManager::OnPopupChange.Remove(Engine::Delegate<void(PopupType)>(this, &BattlePassWindow::OnPopupChange));
        _subscribed = false;
    }
    // Cleared only if it still points here, so a newer window that has taken the slot keeps it.
    if (s_instance.get() == this) s_instance = nullptr;
    StandardWindow::OnDestroy();
}

void BattlePassWindow::CreateCards() {
    // Each early return leaves the card list empty, which is what makes OnEnable try again.
    if (!cardWidget || !content) return;
    const auto* templateRect = cardWidget->GetComponent<Engine::RectTransform>();
    if (!templateRect) return;
    // The cards stack down from the top of the list, each as tall as the template.
    const Engine::Vector2 size = templateRect->sizeDelta();
    const std::vector<BattlePass::Reward>& levels = BattlePass::Rewards();
    _cards.reserve(levels.size());
    for (std::size_t i = 0; i < levels.size(); ++i) {
        BattlePassCard* card = Engine::Instantiate(static_cast<const BattlePassCard*>(cardWidget.get()), content->transform(), false);
        if (!card) continue;
        card->gameObject()->SetName("Level" + std::to_string(levels[i].id));
        // Anchored to the top centre with the pivot in the card's middle, so each card sits half a
        // height below its top edge. With a height of 200, card 0 is at -100, card 1 at -300 and
        // card 2 at -500.
        if (auto* rect = card->GetComponent<Engine::RectTransform>())
            rect->Set({0.5f, 1.0f}, {0.5f, 1.0f}, {0.5f, 0.5f},
                      {0.0f, -(static_cast<float>(i) + 0.5f) * size.y}, size);
        card->gameObject()->SetActive(true);
        _cards.emplace_back(card);
    }
    const Engine::Vector2 listSize = content->sizeDelta();
    // The height covers the whole ladder while the width stays as laid out: 30 levels of 200 give
    // 6000.
    content->SetSizeDelta({listSize.x, static_cast<float>(levels.size()) * size.y});
}

BattlePassCard* BattlePassWindow::Card(int id) const {
    // The id is used directly as a list index, so level ids must run 0, 1, 2 and so on in
    // configured order. A negative id, such as the one for no claim, gives null.
    if (id < 0 || id >= static_cast<int>(_cards.size())) return nullptr;
    return _cards[static_cast<std::size_t>(id)].get();
}

bool BattlePassWindow::Active() const {
    return gameObject()->activeInHierarchy();
}

void BattlePassWindow::OnEnable() {
    StandardWindow::OnEnable();
    // A window made before the configuration was read gets its cards the first time it shows.
    if (_cards.empty()) CreateCards();
    // No easing on opening: the bar stands at its value at once.
    UpdateFlags(false);
    UpdateStatus();
}

void BattlePassWindow::OnShown() {
    StandardWindow::OnShown();
    JumpToCurrentItem();
}

void BattlePassWindow::UpdateFlags(bool animate) {
    const BattlePass::Reward* current = BattlePass::CurrentReward();
    const BattlePass::Reward* next = BattlePass::NextReward();
    const int flags = BattlePass::Flags();
    // Counts are relative to the current level's threshold. With 65 flags, a current level at 50
    // and the next at 80, the label reads 15/30 beside the next level's id. On the last level
    // there is no goal, so only the surplus is shown beside the current id.
    const int start = current ? current->minFlags : 0;
    if (next) {
        if (levelLabel) levelLabel->SetTextDirectly(std::to_string(next->id));
        if (flagsLabel) flagsLabel->SetTextDirectly(std::to_string(flags - start) + "/" + std::to_string(next->minFlags - start));
    } else {
        if (levelLabel) levelLabel->SetTextDirectly(std::to_string(BattlePass::CurrentId()));
        if (flagsLabel) flagsLabel->SetTextDirectly(std::to_string(flags - start));
    }
    if (titleLabel) titleLabel->SetParameter(0, std::to_string(BattlePass::CurrentSeason()));
    if (progressBar) progressBar->UpdateFill(BattlePass::Progress(), animate, 0.0f);
}

void BattlePassWindow::UpdateStatus() {
    const std::vector<BattlePass::Reward>& levels = BattlePass::Rewards();
    // The free and premium tracks are claimed separately, so each has its own first claimable
    // level.
    const int firstFree = BattlePass::GetFirstAvailableId(false);
    const int firstPremium = BattlePass::GetFirstAvailableId(true);
    for (std::size_t i = 0; i < _cards.size() && i < levels.size(); ++i) {
        BattlePassCard* card = _cards[i].get();
        if (!card) continue;
        card->SetData(levels[i]);
        // Set on every card, false included, so the zoom leaves a card whose reward was just
        // claimed and moves to the next one.
        if (card->freeCard) card->freeCard->SetZooming(levels[i].id == firstFree);
        if (card->premiumCard) card->premiumCard->SetZooming(levels[i].id == firstPremium);
    }
}

void BattlePassWindow::JumpToCurrentItem() {
    int target = BattlePass::GetFirstAvailableId();
    // A negative id means nothing is waiting to be claimed.
    if (target < 0) {
        const BattlePass::Reward* next = BattlePass::NextReward();
        target = next ? next->id : BattlePass::CurrentId();
    }
    JumpTo(target);
}

void BattlePassWindow::JumpToLastItem() {
    JumpTo(BattlePass::CurrentId());
}

void BattlePassWindow::JumpTo(int id) {
    // Recorded before the checks, so JumpTarget reports the requested level even when there is no
    // card or scroll helper to move.
    _jumpTarget = id;
    BattlePassCard* card = Card(id);
    if (!card || !scrollHelper) return;
    scrollHelper->JumpToItem(card->GetComponent<Engine::RectTransform>(), true);
}

void BattlePassWindow::Update() {
    StandardWindow::Update();
    // Rounded up, so 0.4 seconds left still shows 1 and 0 appears only once the time has run out.
    const int seconds = static_cast<int>(std::ceil(BattlePass::TimeToNextRefresh()));
    if (seconds < 1) {
        // The season is over until the reset: 0 is shown once.
        if (_refreshing) return;
        _refreshing = true;
        _restSeconds = 0;
        ShowCountdown(0);
        return;
    }
    // Update runs every frame, but the label's text is rebuilt only when the whole second differs
    // from the last one shown.
    if (_restSeconds > 0 && _restSeconds == seconds) return;
    // Time is running again, so the next season end may show its 0 once more.
    _refreshing = false;
    _restSeconds = seconds;
    ShowCountdown(seconds);
}

void BattlePassWindow::ShowCountdown(int seconds) {
    if (countdownLabel) countdownLabel->SetParameter(0, DateTimeManager::GetTimeString(seconds));
}

// ---- the battle pass's events -------------------------------------------------------------------------

void BattlePassWindow::OnLevelChange() {
    // A hidden window can skip this, because OnEnable and OnShown bring header, cards and scroll
    // position up to date on the next opening.
    if (!Active()) return;
    UpdateFlags(true);
    UpdateStatus();
    // Goes to the level just reached, not to the lowest unclaimed reward as the other handlers do.
    JumpToLastItem();
}

void BattlePassWindow::OnSeasonChange() {
    if (!Active()) return;
    UIRequests::ShowInterface(InterfaceType::Lobby, true);
}

void BattlePassWindow::OnRewardGranted() {
    UpdateStatus();
    // With a popup up, the list stays put; OnPopupChange scrolls once the last popup has closed.
    if (UIManager::CurrentPopup() == PopupType::None) JumpToCurrentItem();
}

void BattlePassWindow::OnPremiumActivated() {
    if (!Active()) return;
    UpdateStatus();
    JumpToCurrentItem();
    if (premiumShiny) premiumShiny->Play();
    if (SoundManager* sound = SoundManager::Instance()) sound->Play2D(SoundManager::Sound::Achievement);
}

void BattlePassWindow::OnPopupChange(PopupType popup) {
    // Popups also close over other screens, so the interface is checked before scrolling.
    if (popup == PopupType::None && UIManager::CurrentInterface() == InterfaceType::BattlePass) JumpToCurrentItem();
}

void BattlePassWindow::ProcessBackRequest() {
    UIManager::Back();
}

} // namespace Game
