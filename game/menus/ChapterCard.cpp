/*
 * Fills one page of a slider either from a chapter or as the coming-soon page, and reuses its goal
 * rows between fills. SetData keeps the chapter, and each enable fills the card from it again
 * through Refresh, which then scrolls to the first claimable row one layout pass later.
 * SetComingSoon drops the chapter, so Refresh does nothing on that page. The slider's show, hide
 * and drag events, subscribed in Awake, fade the details and lock the list's scrolling.
 */
#include "game/menus/ChapterCard.h"

#include "engine/core/Delegate.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/core/SceneFile.h"
#include "engine/core/StringFormat.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/ui/Label.h"
#include "game/core/helpers/AlphaAnim.h"
#include "game/core/helpers/GraphicManager.h"
#include "game/core/helpers/ScrollHelper.h"
#include "game/menus/ChapterGoalCard.h"
#include "game/menus/UIManager.h"

#include <string>
#include <string_view>
#include <utility>

namespace Game {

ENGINE_REFLECT_BASES(ChapterCard, "Game.ChapterCard", BASES(Game::ContentSliderItem), FIELD(nameLabel), FIELD(theme),
                     FIELD(stageLabel), FIELD(details), FIELD(goalList), FIELD(scrollHelper), FIELD(goalsContent),
                     FIELD(goalCardWidget), FIELD(rateBtn), FIELD(discordBtn), FIELD(lockedTip));

namespace {

void ShowCardPart(const Engine::Ref<Engine::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

constexpr std::string_view ScrollRoutine = "ScrollToClaimable";

// Takes a plain function pointer, so only lambdas without captures fit. The listener holds nothing
// of the card, which is why OnDestroy does not remove it.
void BindLink(const Engine::Ref<Engine::GameObject>& object, void (*open)()) {
    if (!object) return;
    if (auto* button = object->GetComponent<Engine::Button>()) button->onClick.Add(Engine::Delegate<void()>(open));
}

} // namespace

void ChapterCard::Awake() {
    ContentSliderItem::Awake();
    // The flag keeps a repeated Awake from subscribing twice, which would run each handler twice
    // per event. OnDestroy clears it together with the subscriptions.
    if (!_subscribed) {
        OnWillShow.Add(Engine::Delegate<void()>(this, &ChapterCard::OnCardWillShow));
        OnWillHide.Add(Engine::Delegate<void()>(this, &ChapterCard::OnCardWillHide));
        OnDragStart.Add(Engine::Delegate<void()>(this, &ChapterCard::OnCardDragStart));
        OnDragEnd.Add(Engine::Delegate<void()>(this, &ChapterCard::OnCardDragEnd));
        _subscribed = true;
    }
    // The details start hidden without a fade, so that the first OnCardWillShow has something to
    // fade in.
    if (details) details->SetActiveImmediately(false, true);
    if (!_linksBound) {
        BindLink(rateBtn, [] { UIManager::ShowRating(); });
        BindLink(discordBtn, [] { UIManager::OpenDiscord(); });
        _linksBound = true;
    }
}

void ChapterCard::OnDestroy() {
    if (_subscribed) {
        OnWillShow.Remove(Engine::Delegate<void()>(this, &ChapterCard::OnCardWillShow));
        OnWillHide.Remove(Engine::Delegate<void()>(this, &ChapterCard::OnCardWillHide));
        OnDragStart.Remove(Engine::Delegate<void()>(this, &ChapterCard::OnCardDragStart));
        OnDragEnd.Remove(Engine::Delegate<void()>(this, &ChapterCard::OnCardDragEnd));
        _subscribed = false;
    }
    ContentSliderItem::OnDestroy();
}

void ChapterCard::OnEnable() {
    ContentSliderItem::OnEnable();
    Refresh();
}

void ChapterCard::Refresh() {
    // Without a chapter there is nothing to fill. A card that is inactive, itself or through a
    // parent, is left alone too: its next OnEnable calls this again.
    if (!_chapter || !gameObject()->activeInHierarchy()) return;
    SetData(_chapter);
    // Stopping the earlier routine leaves at most one scroll pending when several refreshes fall
    // into the same frame.
    StopRoutine(ScrollRoutine);
    StartRoutine(ScrollRoutine, ScrollWhenLaidOut());
}

Engine::Routine ChapterCard::ScrollWhenLaidOut() {
    // The rows take their places in the list's layout at the end of the frame.
    co_yield Engine::Wait::EndOfFrame();
    ScrollToClaimable();
}

// Takes a row as claimable when its claim button is switched on, which ChapterGoalCard::SetData
// does for finished goals only. Rows left over from a longer chapter are inactive and skipped.
// With the states claimed, finished, finished, it moves to row 1 and stops there.
void ChapterCard::ScrollToClaimable() {
    if (!scrollHelper) return;
    for (const Engine::Ref<ChapterGoalCard>& card : _cards) {
        if (!card || !card->gameObject()->activeSelf() || !card->claimBtn || !card->claimBtn->activeSelf()) continue;
        if (auto* rect = Engine::RectTransform::Of(card->transform())) scrollHelper->JumpToItemIfOutside(rect, true);
        return;
    }
}

void ChapterCard::SetData(std::shared_ptr<ChapterSystem::Chapter> chapter) {
    if (!chapter) return;
    if (nameLabel) nameLabel->SetText(ChapterSystem::GetLocaleString(chapter->id));
    if (stageLabel) {
        // Needed because SetComingSoon switches this label off. A top stage of 7 out of 20 reads
        // "7/20".
        stageLabel->SetEnabled(true);
        stageLabel->SetParameter(0, Engine::Format("{0:D}/{1:D}", chapter->TopStage(), chapter->stages));
    }
    if (theme) theme->SetSprite(GraphicManager::GetThemeImage(chapter->map));
    const int goals = static_cast<int>(chapter->goals.size());
    for (int i = 0; i < goals; ++i)
        if (ChapterGoalCard* card = GetCard(i)) card->SetData(chapter, i);
    // Surplus rows are switched off and kept for later. After a chapter with five goals, one with
    // three fills rows 0 to 2 and hides rows 3 and 4.
    for (std::size_t i = static_cast<std::size_t>(goals); i < _cards.size(); ++i)
        if (_cards[i]) _cards[i]->gameObject()->SetActive(false);
    const bool unlocked = chapter->Unlocked();
    ShowCardPart(lockedTip, !unlocked);
    ShowCardPart(goalList, unlocked);
    ShowCardPart(rateBtn, false);
    ShowCardPart(discordBtn, false);
    // Must stay last: the move empties the local pointer, which the lines above still read.
    _chapter = std::move(chapter);
}

void ChapterCard::SetComingSoon() {
    // With the chapter gone, a later OnEnable cannot bring the old chapter's texts back. The theme
    // picture and the goal rows are not reset; the rows are hidden through their list.
    _chapter = nullptr;
    if (nameLabel) nameLabel->SetText("COMING_SOON");
    if (stageLabel) stageLabel->SetEnabled(false);
    ShowCardPart(goalList, false);
    ShowCardPart(lockedTip, false);
    ShowCardPart(rateBtn, true);
    ShowCardPart(discordBtn, true);
}

ChapterGoalCard* ChapterCard::GetCard(int index) {
    if (index < 0) return nullptr;
    // Fills every slot up to the index, so that a row's position in _cards equals its goal index.
    // Asking for index 2 on an empty card makes Goal0, Goal1 and Goal2. Rows that exist are still
    // returned when the template is unset.
    while (static_cast<int>(_cards.size()) <= index) {
        if (!goalCardWidget || !goalsContent) return nullptr;
        ChapterGoalCard* card = Engine::Instantiate(goalCardWidget.get(), goalsContent->transform());
        card->gameObject()->SetName("Goal" + std::to_string(_cards.size()));
        _cards.emplace_back(card);
    }
    ChapterGoalCard* card = _cards[static_cast<std::size_t>(index)].get();
    if (card) card->gameObject()->SetActive(true);
    return card;
}

void ChapterCard::OnCardWillShow() {
    if (details) details->SetActive(true, false);
}

void ChapterCard::OnCardWillHide() {
    if (details) details->SetActive(false, false);
}

void ChapterCard::OnCardDragStart() {
    if (scrollHelper) scrollHelper->SetScrollable(false);
}

void ChapterCard::OnCardDragEnd() {
    if (scrollHelper) scrollHelper->SetScrollable(true);
}

} // namespace Game
