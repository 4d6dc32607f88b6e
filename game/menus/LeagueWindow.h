#pragma once
// The league page of the main menu: the locked panel with the level at which the league opens, or the
// player's division: its tier, rule and theme, the members ranked by time with the reward bands' headers
// between them, and the race or claim button. The league stays closed, so the page shows its locked
// panel on creation and after every level change; the division view is drawn on each division update.
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/core/helpers/ContentSliderItem.h"
#include "game/online/MatchClient.h"

#include <string>
#include <vector>

namespace Engine {
class GameObject;
class Image;
class Transform;
} // namespace Engine
namespace Vantrel::UI {
class Label;
} // namespace Vantrel::UI

namespace Game {

class LeaguePlayer;
class LeagueReward;
class ScrollHelper;

class LeagueWindow final : public ContentSliderItem {
public:
    // Real seconds from a redraw to the scroll onto the player's row.
    static constexpr float JumpDelay = 0.3f;

    Engine::Ref<Engine::GameObject> lockedPanel;
    Engine::Ref<Engine::GameObject> matchPanel;
    Engine::Ref<Vantrel::UI::Label> unlockTip; // parameter 0: the opening level
    Engine::Ref<Vantrel::UI::Label> currentLevel;
    Engine::Ref<Vantrel::UI::Label> tierName;
    Engine::Ref<Vantrel::UI::Label> ruleName;
    Engine::Ref<Vantrel::UI::Label> countdown; // not used
    Engine::Ref<Engine::Image> themeImage;
    Engine::Ref<ScrollHelper> scrollHelper;
    Engine::Ref<Engine::Transform> playerList;
    Engine::Ref<LeagueReward> rewardWidget;
    Engine::Ref<LeaguePlayer> playerWidget;
    Engine::Ref<Engine::Transform> separator;
    Engine::Ref<Engine::GameObject> loading;
    Engine::Ref<Engine::GameObject> raceButton;
    Engine::Ref<Engine::GameObject> claimButton;

    // The page while one lives.
    static LeagueWindow* Instance();

    // Does nothing: no division is asked for while the league is closed.
    void UpdateDivision();
    // Redraws the division view from the stored division; only while the page object is active.
    void OnDivisionUpdate();
    LeagueReward* GetRewardWidget(int i);
    LeaguePlayer* GetPlayerWidget(int i);
    void JumpToPlayer();
    void GiveRewardsAndRefresh();
    void OnRequestError(const RequestError& error);
    void OnRaceClick();
    void OnClaimClick();

    const std::vector<Engine::Ref<LeagueReward>>& RewardWidgets() const { return _rewardWidgets; }
    const std::vector<Engine::Ref<LeaguePlayer>>& PlayerWidgets() const { return _playerWidgets; }
    int PlayerIndex() const { return _playerIndex; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;
    // Routines need the frame callbacks.
    bool ReceivesFrameCallbacks() const override { return true; }

private:
    void OnPageWillShow();
    void OnMenuDragStart();
    void OnMenuDragEnd();
    void OnLevelChange();
    void ShowLocked();
    Engine::Routine JumpLater();

    int _tier = -1;
    std::string _divisionId;
    int _restSeconds = -1;
    int _playerIndex = -1;
    bool _errorShown = false;
    bool _subscribed = false;
    std::vector<Engine::Ref<LeagueReward>> _rewardWidgets;
    std::vector<Engine::Ref<LeaguePlayer>> _playerWidgets;
};

} // namespace Game
