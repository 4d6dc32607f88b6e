#pragma once
// The ranks window: the rank ladder as a vertical list of cards, the highest rank on top, with a marker
// of the player's cups beside the ladder, each rank's reward and claim state, and the countdown to the
// monthly season end. The list opens on the first reward waiting (else the next rank); while the
// current rank's card is below the view a marker pinned to the bottom edge leads back to it.
#include "engine/core/Delegate.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/math/Vector2.h"
#include "framework/ui/IBackRequestHandler.h"
#include "framework/ui/StandardWindow.h"
#include "game/core/types/PopupType.h"

#include <string_view>
#include <vector>

namespace Engine {
class RectTransform;
class Transform;
} // namespace Engine
namespace Vantrel::UI {
class Label;
}

namespace Game {

class AlphaTip;
class RankCard;
class ScrollHelper;

class RanksWindow final : public Vantrel::UI::StandardWindow, public Vantrel::UI::IBackRequestHandler {
public:
    static constexpr std::string_view WindowKey = "Ranks";
    // The distance between two cards, which the cup marker's place assumes.
    static constexpr float CardStep = 400.0f;

    Engine::Ref<ScrollHelper> scrollHelper;
    Engine::Ref<RankCard> cardWidget; // cloned for each rank
    Engine::Ref<Engine::RectTransform> content; // parent of the cards
    Engine::Ref<Vantrel::UI::Label> countdownLabel; // parameter 0: the time left
    Engine::Ref<AlphaTip> middleCupsTip;
    Engine::Ref<AlphaTip> bottomCupsTip;

    const std::vector<Engine::Ref<RankCard>>& Cards() const { return _cards; }
    // The middle marker's place for a ladder of `ranks` at `progress`.
    static float MiddleTipY(int ranks, float progress);
    // The card index a jump goes to: the first reward waiting, else the next rank, else the current.
    static int CurrentItemIndex();

    void UpdateStatus();
    void JumpToCurrentItem();
    // The list moved: the bottom marker shows while the current rank's card is below the view.
    void OnScroll();
    // A tap on a cup marker.
    void OnCupTipClick();
    // Rank 1's reward is highlighted (and the list held still).
    bool RewardHighlighted() const { return _highlighted; }
    int RestSeconds() const { return _restSeconds; }
    bool Refreshing() const { return _refreshing; }

    bool ReceivesFrameCallbacks() const override { return true; }

    // Escape: back one screen through the UI manager, so the history forgets this one.
    void ProcessBackRequest() override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnShown() override;
    void Update() override;

private:
    void BuildCards();
    void OnPopupChange(PopupType popup);
    void OnRewardGranted();
    void OnSeasonChange();
    void UpdateCountdown();
    Engine::RectTransform* Viewport() const;

    std::vector<Engine::Ref<RankCard>> _cards;
    int _restSeconds = 0;
    bool _refreshing = false;
    bool _highlighted = false;
    bool _subscribed = false;
    bool _scrollChecked = false;
    Engine::Vector2 _lastScrollPos;
    Engine::Delegate<void(PopupType)> _popupHandler;
    Engine::Delegate<void()> _grantedHandler;
    Engine::Delegate<void()> _seasonHandler;
};

} // namespace Game
