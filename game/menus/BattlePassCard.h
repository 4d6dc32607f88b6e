#pragma once
// One level of the battle-pass window: its number (the flag on level 0), the bar to the next level,
// the marker of the current level with the button that buys the flags it still lacks, and the level's
// free and premium rewards, each tappable to claim it or to learn why it cannot be claimed yet.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "game/progression/BattlePass.h"

namespace Engine {
class GameObject;
class Image;
} // namespace Engine
namespace Vantrel::UI {
class Label;
}

namespace Game {

class RewardItemCard;
class UIProgressBar;

class BattlePassCard final : public Engine::Component {
public:
    // The number colour of the levels above the current one.
    static constexpr Engine::Color LockedIdColor{1.0f, 1.0f, 1.0f, 0.8f};
    // Seconds a tip stays.
    static constexpr float TipSeconds = 2.0f;

    Engine::Ref<Vantrel::UI::Label> idLabel;
    Engine::Ref<Engine::Image> flagIcon; // in place of the number on level 0
    Engine::Ref<UIProgressBar> progressBar;
    Engine::Ref<Engine::GameObject> unlockButton; // on the current level only
    Engine::Ref<Vantrel::UI::Label> unlockPrice;
    Engine::Ref<Engine::Image> separator; // the marker of the current level
    Engine::Ref<RewardItemCard> freeCard;
    Engine::Ref<RewardItemCard> premiumCard;

    // Shows a level: its rewards, bar, marker, button, number and claim states.
    void SetData(const BattlePass::Reward& reward);
    // One track's reward card: the first reward set, or no card.
    void SetCardData(const BattlePass::Reward& reward, bool premium);

    // The card's buttons.
    void OnUnlockClick();
    void OnFreeCardClick();
    void OnPremiumCardClick();
    // Buys the flags missing to the next level, a gem each.
    void UnlockLevel();

    int RewardId() const { return _reward.id; }

protected:
    void Awake() override;
    void OnDestroy() override;
    bool ReceivesFrameCallbacks() const override { return false; }

private:
    // The tap on a track's card once the premium check is past.
    void OnRewardClick(bool premium);

    BattlePass::Reward _reward;
};

} // namespace Game
