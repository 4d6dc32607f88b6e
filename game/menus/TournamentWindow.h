#pragma once
// The tournament screen: one card per slot of the board (a tour or a locked slot with the level that
// opens it), the star ladder's reward cards on a progress bar with the star total, the countdown to the
// next board and the paid early refresh. Shown after a tournament race it lights the stars just won on
// the raced tour one by one, grows the bar once and grants the reward newly reached.
#include "engine/core/Delegate.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "framework/ui/HudWindow.h"
#include "game/progression/Tournament.h"

#include <string_view>
#include <vector>

namespace Engine {
class GameObject;
class RectTransform;
} // namespace Engine
namespace Vantrel::UI {
class Label;
}

namespace Game {

class AlphaAnim;
class ScrollHelper;
class TourCard;
class TourRewardCard;
class UIProgressBar;

class TournamentWindow final : public Vantrel::UI::HudWindow {
public:
    static constexpr std::string_view WindowKey = "Tournament";
    // Real seconds between two stars lighting, and before the board is drawn again after a rebuild.
    static constexpr float StarAnimationDelay = 0.4f;
    static constexpr float RebuildDelay = 0.8f;

    Engine::Ref<TourCard> cardWidget;                 // cloned for each slot
    Engine::Ref<Engine::RectTransform> tourList;      // parent of the tour cards
    Engine::Ref<ScrollHelper> scrollHelper;           // scrolls the tour list
    Engine::Ref<TourRewardCard> rewardCardWidget;     // cloned for each ladder step
    Engine::Ref<Engine::RectTransform> rewardsTrans;  // parent of the reward cards, along the bar
    Engine::Ref<UIProgressBar> rewardsProgress;
    Engine::Ref<Vantrel::UI::Label> rewardsProgressLabel;
    Engine::Ref<Vantrel::UI::Label> countdownLabel;   // parameter 0: the time left
    Engine::Ref<Engine::GameObject> countdown;
    Engine::Ref<Engine::GameObject> refreshing;       // shown while a new board is built
    Engine::Ref<Engine::GameObject> refreshButton;    // the paid refresh
    Engine::Ref<Vantrel::UI::Label> refreshPriceLabel;
    Engine::Ref<AlphaAnim> rewardsTutorialTip;
    Engine::Ref<AlphaAnim> countdownTutorialTip;

    // The window "Tournament" of the UI service; null when there is none.
    static TournamentWindow* Instance();
    // The sound of the star-th star (1 to 3); nothing for another number.
    static void PlayStarSfx(int star);

    void UpdateTours();
    void FillTours();
    void UpdateRewards(bool animate);
    void GiveReward();
    void RefreshTours();
    void OnRefreshClick();
    TourCard* GetCard(int index);
    TourRewardCard* GetRewardCard(int index);

    const std::vector<Engine::Ref<TourCard>>& Cards() const { return _cards; }
    const std::vector<Engine::Ref<TourRewardCard>>& RewardCards() const { return _rewardCards; }
    bool Refreshing() const { return _refreshing; }
    bool AllowRefreshing() const { return _allowRefreshing; }
    int RestSeconds() const { return _restSeconds; }

    bool ReceivesFrameCallbacks() const override { return true; }

protected:
    void Awake() override;
    void OnDestroy() override;
    void OnWillShow() override;
    void OnShown() override;
    void OnWillHide() override;
    void Update() override;

private:
    Engine::Routine UpdateStars();
    void HideWindow() { Hide(); }
    // The rebuild under way: the indicator up, the list and the refresh button away.
    void StartRefreshing();

    int _restSeconds = 0;
    bool _refreshing = false;
    bool _allowRefreshing = false;
    bool _subscribed = false;
    bool _shownOnce = false; // a board was drawn
    std::vector<Tournament::Tour> _tours;
    std::vector<Engine::Ref<TourCard>> _cards;
    std::vector<Engine::Ref<TourRewardCard>> _rewardCards;
};

} // namespace Game
