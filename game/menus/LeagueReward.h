#pragma once
// A reward band's header on the league page: the coins and gems it gives, its keys and its promotion.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/progression/League.h"

namespace Engine {
class GameObject;
} // namespace Engine
namespace Vantrel::UI {
class Label;
} // namespace Vantrel::UI

namespace Game {

class LeagueReward final : public Engine::Component {
public:
    Engine::Ref<Engine::GameObject> coinsReward;
    Engine::Ref<Engine::GameObject> gemsReward;
    Engine::Ref<Vantrel::UI::Label> coinsAmount;
    Engine::Ref<Vantrel::UI::Label> gemsAmount;
    Engine::Ref<Engine::GameObject> normalKeyIcon;
    Engine::Ref<Engine::GameObject> superKeyIcon;
    Engine::Ref<Engine::GameObject> tierIcon;

    void SetData(const League::Reward& reward);

protected:
    bool ReceivesFrameCallbacks() const override { return false; }
};

} // namespace Game
