#pragma once
// One goal row of a chapter card: the goal's text with its target, the first reward it pays (coins,
// gems, a normal key, a super key or a box) and its state: not achieved yet, claimable, or claimed. The
// claim pays the goal through the chapter system and flies the shown reward to its counter.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/progression/ChapterSystem.h"

#include <memory>

namespace Engine {
class GameObject;
class Image;
} // namespace Engine
namespace Vantrel::UI {
class Label;
}

namespace Game {

class ChapterGoalCard final : public Engine::Component {
public:
    // The reward shown: the first that applies in this order.
    enum class Reward { None, Coins, Gems, NormalKey, SuperKey, Box };

    Engine::Ref<Engine::GameObject> rewardCoins;
    Engine::Ref<Engine::GameObject> rewardGems;
    Engine::Ref<Engine::GameObject> rewardNormalKey;
    Engine::Ref<Engine::GameObject> rewardSuperKey;
    Engine::Ref<Engine::GameObject> rewardBox;
    Engine::Ref<Vantrel::UI::Label> coinsLabel;
    Engine::Ref<Vantrel::UI::Label> gemsLabel;
    Engine::Ref<Engine::Image> boxIcon;
    Engine::Ref<Vantrel::UI::Label> nameLabel;
    Engine::Ref<Engine::GameObject> ongoingBtn; // not achieved yet
    Engine::Ref<Engine::GameObject> claimBtn;   // achieved, not claimed
    Engine::Ref<Engine::GameObject> claimedTip; // claimed

    // The reward a goal shows and animates on claim.
    static Reward ShownReward(const ChapterSystem::Goal& goal);

    void SetData(std::shared_ptr<ChapterSystem::Chapter> chapter, int goalIndex);
    // Pays the goal when it is claimable; a goal that is not changes nothing.
    void OnClaimClick();

    const std::shared_ptr<ChapterSystem::Chapter>& Chapter() const { return _chapter; }
    int GoalIndex() const { return _goalIndex; }

    bool ReceivesFrameCallbacks() const override { return false; }

protected:
    void Awake() override;

private:
    std::shared_ptr<ChapterSystem::Chapter> _chapter;
    int _goalIndex = 0;
    bool _bound = false;
};

} // namespace Game
