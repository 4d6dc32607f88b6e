/*
 * Runs the quest list: a row of reusable cards filled from the sorted quests, and a countdown to
 * the next refresh. The cards are refilled just before the window shows and again when the quests
 * refresh while it is visible. _cards keeps them by position, so a refill creates only the cards
 * that are lacking. Awake subscribes to events outside the popup, and OnDestroy takes those
 * subscriptions back.
 */
#include "game/menus/QuestsPopup.h"

#include "engine/core/Delegate.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/core/SceneFile.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "framework/kernel/services/CoreSeam.h"
#include "framework/ui/IUIService.h"
#include "framework/ui/Label.h"
#include "game/core/DateTimeManager.h"
#include "game/core/helpers/ScrollHelper.h"
#include "game/core/helpers/WindowLookup.h"
#include "game/menus/MainMenu.h"
#include "game/menus/QuestCard.h"
#include "game/menus/UIManager.h"
#include "game/progression/QuestSystem.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Game {

ENGINE_REFLECT_BASES(QuestsPopup, "Game.QuestsPopup", BASES(Game::PopupWindow), FIELD(cardWidget),
                     FIELD(countdownLabel), FIELD(scrollHelper), FIELD(content), FIELD(backdropBtn));

QuestsPopup* QuestsPopup::Instance() {
    return FindCachedWindow<QuestsPopup>(Key);
}

void QuestsPopup::Awake() {
    PopupWindow::Awake();
    if (backdropBtn) backdropBtn->onClick.Add(Engine::Delegate<void()>(this, &QuestsPopup::OnOutsideClick));
    MainMenu::OnTabClick.Add(Engine::Delegate<void()>(this, &QuestsPopup::HidePopup));
    MainMenu::OnWindowWillShow.Add(Engine::Delegate<void()>(this, &QuestsPopup::OnPageWillShow));
    QuestSystem::OnQuestsRefresh.Add(Engine::Delegate<void()>(this, &QuestsPopup::OnQuestsRefresh));
}

// The events outlive this popup, so each one added in Awake needs its matching removal here; a
// delegate left behind would call a destroyed object.
void QuestsPopup::OnDestroy() {
    MainMenu::OnTabClick.Remove(Engine::Delegate<void()>(this, &QuestsPopup::HidePopup));
    MainMenu::OnWindowWillShow.Remove(Engine::Delegate<void()>(this, &QuestsPopup::OnPageWillShow));
    QuestSystem::OnQuestsRefresh.Remove(Engine::Delegate<void()>(this, &QuestsPopup::OnQuestsRefresh));
    PopupWindow::OnDestroy();
}

void QuestsPopup::OnWillShow() {
    PopupWindow::OnWillShow();
    // Catches up on refreshes that came while the popup was hidden, which OnQuestsRefresh passes
    // over.
    UpdateQuests();
    UIManager::SetCurrentPopup(PopupType::Quests);
}

void QuestsPopup::ShowPopup() {
    Show(true);
}

void QuestsPopup::HidePopup() {
    // Also catches a popup that is still being shown, and leaves a hidden one alone.
    if (IsVisible() || IsShowing()) Hide();
}

void QuestsPopup::OnPageWillShow() {
    HidePopup();
}

void QuestsPopup::OnQuestsRefresh() {
    if (IsVisible()) UpdateQuests();
}

void QuestsPopup::UpdateQuests() {
    std::size_t shown = 0;
    for (const auto& quest : QuestSystem::GetSortedQuests()) {
        // Skipped without advancing shown, so no gap appears: if the second of three quests has no
        // config, the other two take cards 0 and 1.
        if (quest->Config() == nullptr) continue;
        QuestCard* card = GetCard(static_cast<int>(shown), content ? content->transform() : nullptr);
        // When no card can be made the list ends here, and the cards already filled stay.
        if (!card) break;
        card->gameObject()->SetActive(true);
        card->SetData(quest);
        ++shown;
    }
    // A smaller set than the last leaves the cards past it unused.
    for (std::size_t i = shown; i < _cards.size(); ++i)
        if (_cards[i]) _cards[i]->gameObject()->SetActive(false);
    if (scrollHelper) scrollHelper->JumpToTop(true);
}

// Returns the card at this position, or copies the template under parent when the slot is empty or
// not there yet. A new card is appended at the end, so positions must be asked for in order from
// 0, as UpdateQuests does. Null means a negative index, no template, or a copy without a
// QuestCard.
QuestCard* QuestsPopup::GetCard(int index, Engine::Transform* parent) {
    if (index < 0) return nullptr;
    const auto at = static_cast<std::size_t>(index);
    if (at < _cards.size() && _cards[at]) return _cards[at].get();
    if (!cardWidget) return nullptr;
    Engine::GameObject* copy = Engine::Instantiate(cardWidget->gameObject(), parent);
    auto* card = copy ? copy->GetComponent<QuestCard>() : nullptr;
    if (!card) return nullptr;
    copy->SetActive(true);
    // An emptied slot is filled in place, so the other cards keep their positions.
    if (at < _cards.size()) _cards[at] = card;
    else _cards.emplace_back(card);
    return card;
}

std::vector<QuestCard*> QuestsPopup::ShownCards() const {
    std::vector<QuestCard*> cards;
    // Asks for the card's own switch, so the result does not depend on whether the popup around it
    // is active.
    for (const auto& card : _cards)
        if (card && card->gameObject()->activeSelf()) cards.push_back(card.get());
    return cards;
}

void QuestsPopup::Update() {
    if (!countdownLabel) return;
    // A refresh far ahead (a stored time in the far future) still shows a whole number of seconds.
    const double left = std::ceil(static_cast<double>(QuestSystem::TimeToNextRefresh()));
    // Limited before the cast, because converting a double beyond the range of int is undefined.
    // With 0.2 seconds left the rounding up still gives 1.
    const int seconds = static_cast<int>(std::min(left, static_cast<double>(std::numeric_limits<int>::max())));
    // Runs each frame but writes the label only when the whole second changes; at 0 or below it is
    // written every time.
    if (_restSeconds >= 1 && _restSeconds == seconds) return;
    _restSeconds = seconds;
    countdownLabel->SetParameters(DateTimeManager::GetTimeString(seconds));
}

} // namespace Game
