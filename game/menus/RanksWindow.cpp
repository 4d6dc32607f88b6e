/*
 * Builds one card per rank, lays the cards out by hand and keeps them, the cup markers, the reward
 * highlight and the season countdown in step with RankSystem and BattlePass. Awake subscribes to
 * events, OnEnable makes any missing cards and fills them, and OnShown places the cup marker and
 * scrolls to the target card. Update then polls the countdown and the scroll position, which
 * drives the bottom marker. Card index, place in RankSystem::Ranks() and rank id are used as one
 * number, so ranks must be listed by id from 0.
 */
#include "game/menus/RanksWindow.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneFile.h"
#include "engine/core/Reflect.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "framework/ui/Label.h"
#include "game/core/DateTimeManager.h"
#include "game/core/helpers/ScrollHelper.h"
#include "game/menus/RankCard.h"
#include "game/menus/RewardItemCard.h"
#include "game/menus/UIManager.h"
#include "game/progression/BattlePass.h"
#include "game/progression/RankSystem.h"
#include "game/race/hud/AlphaTip.h"

#include <array>
#include <cmath>
#include <string>

namespace Game {

ENGINE_REFLECT_BASES(RanksWindow, "Game.RanksWindow", BASES(Vantrel::UI::StandardWindow), FIELD(scrollHelper),
                     FIELD(cardWidget), FIELD(content), FIELD(countdownLabel), FIELD(middleCupsTip),
                     FIELD(bottomCupsTip));

namespace {
float RanksTopEdge(Engine::RectTransform* rect) {
    std::array<Engine::Vector3, 4> corners;
    rect->GetWorldCorners(corners);
    return corners[1].y;
}
float RanksBottomEdge(Engine::RectTransform* rect) {
    std::array<Engine::Vector3, 4> corners;
    rect->GetWorldCorners(corners);
    return corners[0].y;
}
} // namespace

// The card formula of BuildCards lowered by 150, with progress as a fractional rank id; the two
// must change together. For 10 ranks, progress 3 gives (10 - 3 - 0.5) * -400 - 150 = -2750, while
// card 3 sits at -2600; progress 3.5 gives -2550.
float RanksWindow::MiddleTipY(int ranks, float progress) {
    return (static_cast<float>(ranks) - progress - 0.5f) * -CardStep - 150.0f;
}

// A negative first id means no reward is waiting. Callers check the result against _cards, which
// may still be empty.
int RanksWindow::CurrentItemIndex() {
    const int first = RankSystem::GetFirstAvailableId();
    if (first >= 0) return first;
    if (const RankConfig* next = RankSystem::NextRank()) return next->id;
    return RankSystem::CurrentId();
}

// Awake and OnEnable both call this, and cards already made end it early. With no ranks configured
// nothing is added, so the next OnEnable tries again.
void RanksWindow::BuildCards() {
    const std::vector<RankConfig>& ranks = RankSystem::Ranks();
    if (!cardWidget || !content || !_cards.empty()) return;
    cardWidget->gameObject()->SetActive(false);
    const int count = static_cast<int>(ranks.size());
    content->SetSizeWithCurrentAnchors(Engine::RectTransform::Axis::Vertical, static_cast<float>(count) * CardStep);
    for (int i = 0; i < count; ++i) {
        RankCard* card = Engine::Instantiate(cardWidget.get(), content->transform());
        card->gameObject()->SetName("Rank" + std::to_string(i));
        // Cards are made from rank 0 up, so putting each one first leaves the siblings in their
        // on-screen order, highest rank first.
        card->transform()->SetAsFirstSibling();
        if (auto* rect = card->GetComponent<Engine::RectTransform>()) {
            rect->SetAnchorMin({0.5f, 1.0f});
            rect->SetAnchorMax({0.5f, 1.0f});
            // Places are measured down from the top of the content. With 10 ranks, card 9 sits at
            // -200 and card 0 at -3800, within a height of 4000.
            rect->SetAnchoredPosition({0.0f, -(static_cast<float>(count - 1 - i) + 0.5f) * CardStep});
        }
        card->gameObject()->SetActive(true);
        _cards.emplace_back(card);
    }
    // The cup marker stays above the cards.
    if (middleCupsTip && middleCupsTip->transform()->parent() == content->transform())
        middleCupsTip->transform()->SetAsLastSibling();
}

void RanksWindow::Awake() {
    StandardWindow::Awake();
    BuildCards();
    for (AlphaTip* tip : {middleCupsTip.get(), bottomCupsTip.get()})
        if (tip)
            if (auto* tipButton = tip->GetComponent<Engine::Button>()) tipButton->onClick.Add([this] { OnCupTipClick(); });
    // Sets a format with one empty slot, which UpdateCountdown later fills through parameter 0.
    if (countdownLabel) countdownLabel->SetTextDirectly("{0}", std::vector<std::string>{""});
    UIManager::OnPopupChange.Add(Engine::Delegate<void(PopupType)>(this, &RanksWindow::OnPopupChange));
    RankSystem::OnRewardGranted.Add(Engine::Delegate<void()>(this, &RanksWindow::OnRewardGranted));
    RankSystem::OnSeasonChange.Add(Engine::Delegate<void()>(this, &RanksWindow::OnSeasonChange));
    _subscribed = true;
}

// Each removal must name the same object and method as its Add in Awake. _subscribed skips them
// when Awake never got that far.
void RanksWindow::OnDestroy() {
    if (_subscribed) {
        UIManager::OnPopupChange.Remove(Engine::Delegate<void(PopupType)>(this, &RanksWindow::OnPopupChange));
        RankSystem::OnRewardGranted.Remove(Engine::Delegate<void()>(this, &RanksWindow::OnRewardGranted));
        RankSystem::OnSeasonChange.Remove(Engine::Delegate<void()>(this, &RanksWindow::OnSeasonChange));
        _subscribed = false;
    }
    if (_highlighted && _cards.size() > 1 && _cards[1] && _cards[1]->rewardCard)
        UIManager::SetHighlight(_cards[1]->rewardCard->gameObject(), false);
    StandardWindow::OnDestroy();
}

void RanksWindow::OnEnable() {
    StandardWindow::OnEnable();
    // A window made before the configuration was read makes its cards now.
    BuildCards();
    UpdateStatus();
    if (middleCupsTip) middleCupsTip->Hide(true);
}

void RanksWindow::OnDisable() {
    // The highlight is the window's: it ends when the window leaves the screen.
    if (_highlighted && _cards.size() > 1 && _cards[1] && _cards[1]->rewardCard)
        UIManager::SetHighlight(_cards[1]->rewardCard->gameObject(), false);
    _highlighted = false;
    if (scrollHelper) scrollHelper->SetScrollable(true);
    StandardWindow::OnDisable();
}

void RanksWindow::UpdateStatus() {
    const std::vector<RankConfig>& ranks = RankSystem::Ranks();
    for (std::size_t i = 0; i < _cards.size() && i < ranks.size(); ++i)
        if (_cards[i]) _cards[i]->SetData(ranks[i]);

    // Rank 1's reward is the first claim a player meets: it is highlighted until claimed, while the
    // window is on the screen (not while it is made and put away at start).
    const bool highlight = (IsShowing() || IsVisible()) && _cards.size() > 1 && ranks.size() > 1 && RankSystem::CurrentId() >= 1 &&
                           RankSystem::GrantedRewardId() < 1 && RankSystem::CheckRewardExists(ranks[1]);
    // SetHighlight runs only when the state flips. If card 1 has no reward card, _highlighted
    // stays false and the list remains scrollable.
    if (highlight != _highlighted && _cards.size() > 1 && _cards[1] && _cards[1]->rewardCard) {
        UIManager::SetHighlight(_cards[1]->rewardCard->gameObject(), highlight);
        _highlighted = highlight;
    }
    if (scrollHelper) scrollHelper->SetScrollable(!_highlighted);
}

void RanksWindow::OnShown() {
    StandardWindow::OnShown();
    const int count = static_cast<int>(RankSystem::Ranks().size());
    // With no next rank the id itself serves as progress, which lands the marker at the top card:
    // 10 ranks and id 9 give y = -350.
    const float progress =
        RankSystem::NextRank() ? RankSystem::Progress() : static_cast<float>(RankSystem::CurrentId());
    if (middleCupsTip) {
        if (auto* rect = middleCupsTip->GetComponent<Engine::RectTransform>()) {
            const Engine::Vector2 position = rect->anchoredPosition();
            rect->SetAnchoredPosition({position.x, MiddleTipY(count, progress)});
        }
    }
    const std::string cups = std::to_string(RankSystem::Cups());
    if (middleCupsTip && middleCupsTip->info) middleCupsTip->info->SetTextDirectly(cups);
    if (bottomCupsTip && bottomCupsTip->info) bottomCupsTip->info->SetTextDirectly(cups);
    if (middleCupsTip && RankSystem::Cups() > 0 && count > 0) middleCupsTip->Show(0.0f);
    JumpToCurrentItem();
}

void RanksWindow::JumpToCurrentItem() {
    const int index = CurrentItemIndex();
    if (index < 0 || index >= static_cast<int>(_cards.size()) || !scrollHelper || !_cards[index]) return;
    if (auto* rect = _cards[static_cast<std::size_t>(index)]->GetComponent<Engine::RectTransform>())
        scrollHelper->JumpToItem(rect, true);
}

Engine::RectTransform* RanksWindow::Viewport() const {
    if (!scrollHelper) return nullptr;
    return scrollHelper->GetComponent<Engine::RectTransform>();
}

// A card counts as below only when its top edge is under the view's bottom edge, so a partly
// visible card does not. With the view's bottom at 100, a card top at 90 shows the marker and one
// at 110 hides it.
void RanksWindow::OnScroll() {
    if (!bottomCupsTip) return;
    const int current = RankSystem::CurrentId();
    Engine::RectTransform* view = Viewport();
    bool below = false;
    if (view && current >= 0 && current < static_cast<int>(_cards.size()) && _cards[static_cast<std::size_t>(current)])
        if (auto* card = _cards[static_cast<std::size_t>(current)]->GetComponent<Engine::RectTransform>())
            below = RanksTopEdge(card) < RanksBottomEdge(view);
    if (below == bottomCupsTip->Active()) return;
    if (below)
        bottomCupsTip->Show(0.0f);
    else
        bottomCupsTip->Hide();
}

void RanksWindow::OnCupTipClick() {
    const int current = RankSystem::CurrentId();
    if (current < 0 || current >= static_cast<int>(_cards.size()) || !scrollHelper || !_cards[current]) return;
    if (auto* rect = _cards[static_cast<std::size_t>(current)]->GetComponent<Engine::RectTransform>())
        scrollHelper->JumpToItem(rect, true);
}

void RanksWindow::Update() {
    UpdateCountdown();
    // The list's place is read from its laid-out geometry each frame, so a drag, a jump and a fling
    // all move the bottom marker.
    if (scrollHelper && IsVisible()) {
        const Engine::Vector2 position = scrollHelper->ScrollPos();
        // The first check is forced, since the list may start at the very position _lastScrollPos
        // was initialised with and would not look moved.
        if (!_scrollChecked || position != _lastScrollPos) {
            _scrollChecked = true;
            _lastScrollPos = position;
            OnScroll();
        }
    }
}

// Rounds up to whole seconds, 59.2 to 60, and writes the label only when that number changes.
// Under one second it writes zero once and _refreshing blocks repeats. When the time jumps to the
// next season's end, the stored 0 lets the new value through.
void RanksWindow::UpdateCountdown() {
    const float left = BattlePass::TimeToNextRefresh();
    // Less than a second left is the end: the season's next end replaces it once it has passed.
    if (left < 1.0f) {
        if (_refreshing) return;
        _refreshing = true;
        _restSeconds = 0;
        if (countdownLabel) countdownLabel->SetParameter(0, DateTimeManager::GetTimeString(0));
        return;
    }
    const int seconds = static_cast<int>(std::ceil(left));
    if (_restSeconds > 0 && _restSeconds == seconds) return;
    _refreshing = false;
    _restSeconds = seconds;
    if (countdownLabel) countdownLabel->SetParameter(0, DateTimeManager::GetTimeString(seconds));
}

// Completes OnRewardGranted, which does not move the list while a popup is open: the jump happens
// here once the last popup has closed.
void RanksWindow::OnPopupChange(PopupType popup) {
    if (popup == PopupType::None && UIManager::CurrentInterface() == InterfaceType::Ranks) JumpToCurrentItem();
}

void RanksWindow::OnRewardGranted() {
    if (!gameObject()->activeInHierarchy()) return;
    UpdateStatus();
    if (UIManager::CurrentPopup() == PopupType::None) JumpToCurrentItem();
}

// The active check keeps a season change from pulling the player to the lobby out of some other
// screen.
void RanksWindow::OnSeasonChange() {
    if (!gameObject()->activeInHierarchy()) return;
    UIManager::ShowInterface(InterfaceType::Lobby, true);
}

void RanksWindow::ProcessBackRequest() {
    UIManager::Back();
}

} // namespace Game
