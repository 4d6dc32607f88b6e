/*
 * Draws the tournament's board and star ladder and plays out what a match has changed. The first
 * showing draws everything; later ones add only new slots, so that UpdateStars can light the new
 * stars one by one, grow the bar and give a reward that is due. An expired countdown and a paid
 * refresh both hide the list with StartRefreshing and leave the redraw to a delayed UpdateTours,
 * which ends the refreshing state. _tours is the window's copy of the board, and _shownOnce holds
 * back Update and FillTours until the first draw.
 */
#include "game/menus/TournamentWindow.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/core/SceneFile.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/anim/Animation.h"
#include "framework/kernel/services/CoreSeam.h"
#include "framework/ui/IUIService.h"
#include "framework/ui/Label.h"
#include "game/core/DateTimeManager.h"
#include "game/core/helpers/AlphaAnim.h"
#include "game/core/helpers/LocalizedText.h"
#include "game/core/helpers/ScrollHelper.h"
#include "game/core/helpers/WindowLookup.h"
#include "game/menus/BoxAnimation.h"
#include "game/menus/CounterAnimation.h"
#include "game/menus/InfoPopup.h"
#include "game/menus/MainMenu.h"
#include "game/menus/TourCard.h"
#include "game/menus/TourRewardCard.h"
#include "game/menus/UIProgressBar.h"
#include "game/progression/CurrencyType.h"
#include "game/progression/ShopSystem.h"
#include "game/race/sound/SoundManager.h"
#include "game/race/tutorial/TutorialSystem.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

namespace Game {

ENGINE_REFLECT_BASES(TournamentWindow, "Game.TournamentWindow", BASES(Vantrel::UI::HudWindow), FIELD(cardWidget),
                     FIELD(tourList), FIELD(scrollHelper), FIELD(rewardCardWidget), FIELD(rewardsTrans),
                     FIELD(rewardsProgress), FIELD(rewardsProgressLabel), FIELD(countdownLabel), FIELD(countdown),
                     FIELD(refreshing), FIELD(refreshButton), FIELD(refreshPriceLabel), FIELD(rewardsTutorialTip),
                     FIELD(countdownTutorialTip));

namespace {
// The routine is stopped by the name it was started with, so both calls share this constant.
constexpr std::string_view StarsRoutine = "UpdateStars";
constexpr std::string_view RebuildInvoke = "UpdateTours";
} // namespace

TournamentWindow* TournamentWindow::Instance() {
    return FindWindow<TournamentWindow>(WindowKey);
}

void TournamentWindow::PlayStarSfx(int star) {
    SoundManager* manager = SoundManager::Instance();
    if (!manager) return;
    // Stars are numbered from 1 here; a number outside 1 to 3 makes no sound.
    switch (star) {
    case 1: manager->Play2D(SoundManager::Sound::Star1); break;
    case 2: manager->Play2D(SoundManager::Sound::Star2); break;
    case 3: manager->Play2D(SoundManager::Sound::Star3); break;
    default: break;
    }
}

void TournamentWindow::Awake() {
    HudWindow::Awake();
    // Both widgets are templates: GetCard and GetRewardCard clone them and switch the clones on,
    // while the originals stay hidden.
    if (cardWidget) cardWidget->gameObject()->SetActive(false);
    if (rewardCardWidget) rewardCardWidget->gameObject()->SetActive(false);
    if (refreshButton)
        if (auto* button = refreshButton->GetComponent<Engine::Button>()) button->onClick.Add([this] { OnRefreshClick(); });
    if (countdownLabel) countdownLabel->SetParameters(std::string());
    // These events belong to the MainMenu class, not to an instance, so they can outlast this
    // window; OnDestroy has to take the same two delegates off again.
    MainMenu::OnTabClick.Add(Engine::Delegate<void()>(this, &TournamentWindow::HideWindow));
    MainMenu::OnWindowWillShow.Add(Engine::Delegate<void()>(this, &TournamentWindow::HideWindow));
    _subscribed = true;
}

void TournamentWindow::OnDestroy() {
    if (_subscribed) {
        MainMenu::OnTabClick.Remove(Engine::Delegate<void()>(this, &TournamentWindow::HideWindow));
        MainMenu::OnWindowWillShow.Remove(Engine::Delegate<void()>(this, &TournamentWindow::HideWindow));
        _subscribed = false;
    }
    HudWindow::OnDestroy();
}

void TournamentWindow::OnWillShow() {
    HudWindow::OnWillShow();
    if (scrollHelper) scrollHelper->SetScrollable(true);
    // The window is made with the menus, before the configuration and the player's progress are read:
    // its first board is drawn when it first shows.
    if (!_shownOnce) {
        if (refreshPriceLabel) refreshPriceLabel->SetTextDirectly(std::to_string(Tournament::Config().refreshGems));
        // A reward that is due is given before the draw, so the ladder is drawn with its new
        // state.
        GiveReward();
        UpdateTours();
    }
    // The window can be shown again while a delayed rebuild is still pending. The board is then
    // redrawn now, which also ends the refreshing state.
    if (_refreshing) {
        UpdateTours();
        return;
    }
    FillTours();
    // While a reward is due, an expired countdown must not replace the board; UpdateStars lifts
    // the block when it reaches its end.
    _allowRefreshing = Tournament::GetAvailableRewardId() < 0;
}

void TournamentWindow::OnShown() {
    HudWindow::OnShown();
    StartRoutine(StarsRoutine, UpdateStars());
}

void TournamentWindow::OnWillHide() {
    HudWindow::OnWillHide();
    StopRoutine(StarsRoutine);
    CounterAnimation::Stop(CounterType::Stars);
    // Stopping the routine may have cut it off before its own GiveReward, so a reward still due is
    // given here.
    if (Tournament::GetAvailableRewardId() >= 0) {
        GiveReward();
        UpdateTours();
    }
}

void TournamentWindow::Update() {
    if (!_shownOnce) return;
    // Rounding up keeps the last fraction on the clock: 0.2 seconds left count as 1, and the
    // refresh starts only at 0 or below.
    const int seconds = static_cast<int>(std::ceil(Tournament::TimeToNextRefresh()));
    if (seconds <= 0 && _allowRefreshing && !_refreshing) {
        StartRefreshing();
        if (scrollHelper) scrollHelper->JumpToTop(false);
        // The board itself is rebuilt by the tournament when the list is drawn again.
        Invoke(RebuildInvoke, [this] { UpdateTours(); }, RebuildDelay);
        return;
    }
    // The label is rewritten when the whole second changes. UpdateTours leaves _restSeconds at 0,
    // which forces a write on the next frame after a redraw.
    if (_restSeconds < 1 || seconds != _restSeconds) {
        _restSeconds = seconds;
        if (countdownLabel) countdownLabel->SetParameter(0, DateTimeManager::GetTimeString(seconds));
    }
}

void TournamentWindow::StartRefreshing() {
    // Blocks a second refresh, by countdown or by button, until UpdateTours clears it.
    _refreshing = true;
    if (refreshing) refreshing->SetActive(true);
    if (refreshButton) refreshButton->SetActive(false);
    if (tourList) tourList->gameObject()->SetActive(false);
}

void TournamentWindow::UpdateTours() {
    const std::vector<Tournament::Tour>& board = Tournament::GetTours();
    const Tournament& config = Tournament::Config();
    const std::vector<int>& levels = config.tourExpLevels;
    for (int slot = 0; slot < config.toursAmount; ++slot) {
        TourCard* card = GetCard(slot);
        // No card means that the template or the list is not set, so the later slots would get
        // none either.
        if (!card) break;
        if (static_cast<std::size_t>(slot) < board.size()) {
            card->SetData(board[static_cast<std::size_t>(slot)]);
        } else if (!levels.empty()) {
            // A list shorter than the slots: the slots past it need its last level.
            const std::size_t at = std::min(static_cast<std::size_t>(slot), levels.size() - 1);
            // With levels {0, 2, 5}, slot 4 takes index min(4, 2) = 2, so level index 5, which the
            // card prints as 6.
            card->SetLocked(levels[at]);
        } else {
            card->SetLocked(0);
        }
        // Until the first race is finished, the first card carries the tutorial, and scrolling is
        // turned off so that it stays in view. OnWillShow turns scrolling on again.
        if (slot == 0 && !TutorialSystem::CheckFinished(TutorialStep::FirstRace)) {
            card->ShowPlayTutorial(true);
            if (scrollHelper) scrollHelper->SetScrollable(false);
            TutorialSystem::SetTutorialStatus(TutorialStep::FirstRace, "start");
        }
    }
    if (tourList) tourList->gameObject()->SetActive(true);
    if (refreshing) refreshing->SetActive(false);
    UpdateRewards(false);
    _tours = board;
    _shownOnce = true;
    _refreshing = false;
    _restSeconds = 0;
}

void TournamentWindow::FillTours() {
    if (!_shownOnce) return;
    // Only slots past the last known board are drawn: growing from 3 tours to 4 fills slot 3
    // alone. The older cards are left as they are, because SetData would light their new stars at
    // once and leave UpdateStars nothing to play.
    const std::size_t before = _tours.size();
    Tournament::FillTours();
    const std::vector<Tournament::Tour>& board = Tournament::CurrentTours();
    for (std::size_t i = before; i < board.size(); ++i)
        if (TourCard* card = GetCard(static_cast<int>(i))) card->SetData(board[i]);
    // The copy takes in the new star counts although the older cards still show the previous ones;
    // UpdateStars works from that difference.
    _tours = board;
}

void TournamentWindow::UpdateRewards(bool animate) {
    const std::vector<Tournament::Reward>& ladder = Tournament::Config().starRewards;
    const int n = static_cast<int>(ladder.size());
    // A ladder without steps has no bar to fill.
    if (rewardsProgress) rewardsProgress->gameObject()->SetActive(n > 0);
    if (n == 0) return;
    const int total = Tournament::TotalStars();
    // The bar aims at the first step whose threshold is above the total, or at the last step once
    // its threshold is reached. This relies on thresholds in ascending order.
    int target = n - 1;
    if (total < ladder.back().minStars)
        for (int i = 0; i < n; ++i)
            if (ladder[static_cast<std::size_t>(i)].minStars > total) {
                target = i;
                break;
            }
    const int goal = ladder[static_cast<std::size_t>(target)].minStars;
    const int previous = target == 0 ? 0 : ladder[static_cast<std::size_t>(target - 1)].minStars;
    for (int i = 0; i < n; ++i)
        if (TourRewardCard* card = GetRewardCard(i)) card->SetData(ladder[static_cast<std::size_t>(i)]);
    if (rewardsProgressLabel) {
        if (auto* rect = rewardsProgressLabel->GetComponent<Engine::RectTransform>()) {
            // Centres the label within the target's share of the bar: target 1 of 4 steps gives (1
            // + 0.5) / 4 = 0.375.
            const Engine::Vector2 anchor{(static_cast<float>(target) + 0.5f) / static_cast<float>(n), 0.5f};
            rect->SetAnchorMin(anchor);
            rect->SetAnchorMax(anchor);
        }
        std::string text = std::to_string(total);
        text += "/";
        text += std::to_string(goal);
        rewardsProgressLabel->SetTextDirectly(text);
    }
    if (rewardsProgress) {
        // Steps of equal thresholds fill their share at once.
        const double span = static_cast<double>(goal - previous);
        const double part = span > 0.0 ? static_cast<double>(total - previous) / span : 1.0;
        // Each step has an equal share of the bar, whatever its threshold. With steps at 5, 10, 20
        // and 30 and 14 stars, the target is 2, part is (14 - 10) / 10 = 0.4 and the fill is (0.4
        // + 2) / 4 = 0.6.
        const auto fill = static_cast<float>((part + target) / n);
        // Only growth is animated; a smaller or equal fill is set directly.
        rewardsProgress->UpdateFill(fill, animate && fill > rewardsProgress->fillValue, 0.2f);
    }
}

// Cards are made on demand, in slot order, and kept for later calls: asking for index 4 with two
// cards present makes 2, 3 and 4. Callers must expect null for a negative index or when the
// template or the list is not set.
TourCard* TournamentWindow::GetCard(int index) {
    if (index < 0) return nullptr;
    if (static_cast<std::size_t>(index) < _cards.size()) return _cards[static_cast<std::size_t>(index)].get();
    if (!cardWidget || !tourList) return nullptr;
    while (_cards.size() <= static_cast<std::size_t>(index)) {
        TourCard* card = Engine::Instantiate(cardWidget.get(), tourList->transform());
        card->gameObject()->SetName("Tour" + std::to_string(_cards.size()));
        card->gameObject()->SetActive(true);
        _cards.emplace_back(card);
    }
    return _cards[static_cast<std::size_t>(index)].get();
}

TourRewardCard* TournamentWindow::GetRewardCard(int index) {
    if (index < 0) return nullptr;
    if (static_cast<std::size_t>(index) < _rewardCards.size()) return _rewardCards[static_cast<std::size_t>(index)].get();
    if (!rewardCardWidget || !rewardsTrans) return nullptr;
    // The ladder's length is read when cards are made; cards that already exist are not moved
    // afterwards.
    const float n = static_cast<float>(Tournament::Config().starRewards.size());
    while (_rewardCards.size() <= static_cast<std::size_t>(index)) {
        TourRewardCard* card = Engine::Instantiate(rewardCardWidget.get(), rewardsTrans->transform());
        const auto i = static_cast<float>(_rewardCards.size());
        card->gameObject()->SetName("Reward" + std::to_string(_rewardCards.size()));
        if (auto* rect = card->GetComponent<Engine::RectTransform>()) {
            // The last step sits at the end of the bar.
            const Engine::Vector2 anchor{n > 0.0f ? (i + 1.0f) / n : 1.0f, 0.5f};
            rect->SetAnchorMin(anchor);
            rect->SetAnchorMax(anchor);
            rect->SetAnchoredPosition({0.0f, 0.0f});
        }
        card->gameObject()->SetActive(true);
        _rewardCards.emplace_back(card);
    }
    return _rewardCards[static_cast<std::size_t>(index)].get();
}

void TournamentWindow::GiveReward() {
    const std::vector<Tournament::Reward>& ladder = Tournament::Config().starRewards;
    const int i = Tournament::GetAvailableRewardId();
    if (i >= 0) {
        // The reward is handed over with its card's transform, so the ladder's cards must exist
        // first. On the first showing they do not, and UpdateRewards makes them.
        if (static_cast<std::size_t>(i) >= _rewardCards.size()) UpdateRewards(false);
        TourRewardCard* card = GetRewardCard(i);
        Tournament::GiveReward(ladder[static_cast<std::size_t>(i)], card ? card->transform() : nullptr);
        // Filled again after the grant, because SetData reads the granted state only when it is
        // called.
        if (card) card->SetData(ladder[static_cast<std::size_t>(i)]);
    }
    // This runs even when no reward is due, and it is the one place here that can show the button;
    // StartRefreshing only hides it. With four steps, the granted value has to be at least 3.
    if (refreshButton) refreshButton->SetActive(Tournament::GrantedReward() >= static_cast<int>(ladder.size()) - 1);
}

// This only asks; the gems are taken in RefreshTours, once the popup calls back.
void TournamentWindow::OnRefreshClick() {
    if (_refreshing) return;
    InfoPopup* popup = InfoPopup::Instance();
    if (!popup) return;
    popup->Show(LocalizedText("TOURNAMENT_REFRESH_TITLE"), LocalizedText("TOURNAMENT_REFRESH_DESC"), CurrencyType::Gem,
                Tournament::Config().refreshGems, [this] { RefreshTours(); }, nullptr, true);
}

void TournamentWindow::RefreshTours() {
    const int price = Tournament::Config().refreshGems;
    // Payment comes before any change, so a refused one leaves the board and the refreshing state
    // as they were.
    if (!ShopSystem::TakeCurrency(CurrencyType::Gem, price, CurrencySource::RefreshTours)) {
        ShopSystem::ShowNotEnoughPopup(CurrencyType::Gem, price, nullptr);
        return;
    }
    StartRefreshing();
    Tournament::RefreshTours();
    // The tournament has already been asked for new tours; the hidden list is redrawn after the
    // delay.
    Invoke(RebuildInvoke, [this] { UpdateTours(); }, RebuildDelay);
}

Engine::Routine TournamentWindow::UpdateStars() {
    // The index is read and cleared before the first wait, so a match's stars are played for one
    // showing only, even if the routine is stopped midway.
    const int index = Tournament::LastTourIndex();
    Tournament::ResetLastTourIndex();
    if (index < 0 || static_cast<std::size_t>(index) >= _tours.size()) {
        UpdateRewards(false);
        co_return;
    }
    const int stars = _tours[static_cast<std::size_t>(index)].stars;
    TourCard* card = GetCard(index);
    if (stars <= 0 || !card) co_return;
    if (CounterAnimation::IsPlaying()) co_yield Engine::Wait::SecondsRealtime(StarAnimationDelay);
    // The bar grows once, with the first star that lands; the landing may come after the routine.
    auto grown = std::make_shared<bool>(false);
    for (int j = 0; j < stars && static_cast<std::size_t>(j) < card->stars.size(); ++j) {
        Engine::Image* star = card->stars[static_cast<std::size_t>(j)].get();
        // Stars that are already lit are passed over: with one lit and a result of three, only the
        // second and third play, with their own sounds.
        if (!star || star->enabled()) continue;
        co_yield Engine::Wait::SecondsRealtime(StarAnimationDelay);
        star->SetEnabled(true);
        if (static_cast<std::size_t>(j) < card->starAnimations.size())
            if (Engine::Animation* animation = card->starAnimations[static_cast<std::size_t>(j)].get()) animation->Play();
        PlayStarSfx(j + 1);
        CounterAnimation::Play(CounterType::Stars, 1, 0.2f, star->transform(), [this, grown] {
            // This sound plays for each star that lands, while the bar below moves only for the
            // first.
            if (SoundManager* manager = SoundManager::Instance()) manager->Play2D(SoundManager::Sound::WellDone);
            if (*grown) return;
            *grown = true;
            // One call is enough for several stars, since UpdateRewards fills the bar from the
            // total and not from the number landed.
            UpdateRewards(true);
        });
    }
    co_yield Engine::Wait::SecondsRealtime(StarAnimationDelay);
    // From here the countdown may replace the board, as the new stars have been shown on their
    // card. The reward follows without a wait, so no frame comes between the two.
    _allowRefreshing = true;
    GiveReward();
}

// What the tournament asks of the menus: filled when the program starts.
namespace {
[[maybe_unused]] const bool kTournamentWindowHooksFilled = [] {
    Tournament::PlayBoxAnimation = [](BoxType type, Engine::Transform* from) {
        // A null start is passed on as null instead of being converted.
        BoxAnimation::Play(type, from ? Engine::RectTransform::Of(from) : nullptr, nullptr);
    };
    return true;
}();
} // namespace

} // namespace Game
