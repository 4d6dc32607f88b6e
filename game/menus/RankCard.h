#pragma once
// One rank of the ranks window: the ladder segment leading up to it, its tier (badge, name, cups) or,
// for an intermediate rank, only its cups, and its reward with the claim state. A tap on the reward
// claims it when it is the first one waiting, else tells why not.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/progression/RankSystem.h"

namespace Engine {
class GameObject;
}
namespace Vantrel::UI {
class Label;
}

namespace Game {

class RankBadge;
class RewardItemCard;
class UIProgressBar;

class RankCard final : public Engine::Component {
public:
    // A box card's height; other reward cards keep the template's.
    static constexpr float BoxCardHeight = 350.0f;

    Engine::Ref<UIProgressBar> progressBar;
    Engine::Ref<Vantrel::UI::Label> cupsLabel; // an intermediate rank's cups
    Engine::Ref<Engine::GameObject> rankCard;  // the tier display
    Engine::Ref<RankBadge> rankBadge;
    Engine::Ref<Vantrel::UI::Label> rankName;
    Engine::Ref<Vantrel::UI::Label> rankCups;
    Engine::Ref<RewardItemCard> rewardCard;

    void SetData(const RankConfig& rank);
    // The tap on the reward.
    void OnRewardClick();
    const RankConfig& Rank() const { return _rank; }

    bool ReceivesFrameCallbacks() const override { return false; }

protected:
    void Awake() override;

private:
    RankConfig _rank;
    bool _listening = false;
};

} // namespace Game
