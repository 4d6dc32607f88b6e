#pragma once
// One step of the tournament's star ladder on the progress bar: the coins, gems or box it gives, dimmed
// and checked once granted; a tap on a step out of reach tells how many stars are missing.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/progression/Tournament.h"

namespace Engine {
class CanvasGroup;
class GameObject;
class Image;
} // namespace Engine
namespace Vantrel::UI {
class Label;
}

namespace Game {

class TourRewardCard final : public Engine::Component {
public:
    Engine::Ref<Engine::CanvasGroup> canvasGroup;
    Engine::Ref<Engine::Image> coinsImage;
    Engine::Ref<Engine::Image> gemsImage;
    Engine::Ref<Engine::Image> boxImage;
    Engine::Ref<Vantrel::UI::Label> coinsLabel;
    Engine::Ref<Vantrel::UI::Label> gemsLabel;
    Engine::Ref<Engine::GameObject> checkIcon;

    void SetData(const Tournament::Reward& reward);
    void OnClick();

    const Tournament::Reward& CurrentReward() const { return _reward; }

protected:
    void Awake() override;

private:
    Tournament::Reward _reward;
    bool _listening = false;
};

} // namespace Game
