#pragma once
// The battle-pass screen: the season's ladder as a vertical list of level cards, one per configured
// level, under a header with the season, the level worked toward, the flags of the current level, the
// level bar and the countdown to the season's end. It follows the battle pass's events, scrolls to the
// next claim, and closes to the lobby when the season resets.
#include "engine/core/Object.h"
#include "framework/ui/IBackRequestHandler.h"
#include "framework/ui/StandardWindow.h"
#include "game/core/types/PopupType.h"

#include <string_view>
#include <vector>

namespace Engine {
class RectTransform;
class ShineEffect;
class Transform;
} // namespace Engine
namespace Vantrel::UI {
class Label;
}

namespace Game {

class BattlePassCard;
class ScrollHelper;
class UIProgressBar;

class BattlePassWindow final : public Vantrel::UI::StandardWindow, public Vantrel::UI::IBackRequestHandler {
public:
    static constexpr std::string_view WindowKey = "BattlePass";

    Engine::Ref<BattlePassCard> cardWidget; // the template of a level card
    Engine::Ref<Vantrel::UI::Label> titleLabel; // parameter 0: the season number
    Engine::Ref<Engine::Transform> flagIcon;    // where bought flags fly to
    Engine::Ref<Vantrel::UI::Label> levelLabel;
    Engine::Ref<Vantrel::UI::Label> flagsLabel;
    Engine::Ref<UIProgressBar> progressBar;
    Engine::Ref<ScrollHelper> scrollHelper;
    Engine::Ref<Engine::RectTransform> content; // parent of the cards
    Engine::Ref<Engine::ShineEffect> premiumShiny;
    Engine::Ref<Vantrel::UI::Label> countdownLabel; // parameter 0: the time left in the season

    // The window once created; null before and after.
    static BattlePassWindow* Instance();

    // The header: level, flags, season and bar (eased when asked).
    void UpdateFlags(bool animate);
    // Every card, and the zoom of the next claim on each track.
    void UpdateStatus();
    // Centres the lowest claimable level, else the next level (the current one at the end).
    void JumpToCurrentItem();
    // Centres the current level.
    void JumpToLastItem();

    const std::vector<Engine::Ref<BattlePassCard>>& Cards() const { return _cards; }
    // The card of a level; null for none.
    BattlePassCard* Card(int id) const;
    // The level the last jump centred.
    int JumpTarget() const { return _jumpTarget; }

    // Escape: back one screen through the UI manager, so the history forgets this one.
    void ProcessBackRequest() override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnShown() override;
    void Update() override;
    bool ReceivesFrameCallbacks() const override { return true; }
    void OnDestroy() override;

private:
    void CreateCards();
    void JumpTo(int id);
    void ShowCountdown(int seconds);

    void OnLevelChange();
    void OnSeasonChange();
    void OnRewardGranted();
    void OnPremiumActivated();
    void OnPopupChange(PopupType popup);
    bool Active() const;

    int _restSeconds = 0;
    bool _refreshing = false;
    int _jumpTarget = -1;
    bool _subscribed = false;
    std::vector<Engine::Ref<BattlePassCard>> _cards;
    static inline Engine::Ref<BattlePassWindow> s_instance;
};

} // namespace Game
