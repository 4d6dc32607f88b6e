#pragma once
// One card of the cars popup: the car's card with its rarity and class, a highlight on the car in use,
// and buttons to use the car or open it for upgrades.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <memory>

namespace Engine {
class Button;
class GameObject;
class Image;
} // namespace Engine
namespace Vantrel::UI {
class Label;
}

namespace Game {

class CarCard;
struct CarModel;

class CarDetailCard final : public Engine::Component {
public:
    Engine::Ref<CarCard> carCard;
    Engine::Ref<Engine::Image> rarityBadge;
    Engine::Ref<Vantrel::UI::Label> rarityLabel;
    Engine::Ref<Vantrel::UI::Label> typeLabel;
    Engine::Ref<Engine::GameObject> highlighter;
    Engine::Ref<Engine::GameObject> useTutorialTip;
    Engine::Ref<Engine::Button> useButton;
    Engine::Ref<Engine::Button> upgradeButton;

    void SetData(const std::shared_ptr<CarModel>& car);
    void ShowUseTutorial();
    void OnUseClick();
    void OnUpgradeClick();
    const std::shared_ptr<CarModel>& Car() const { return _car; }

    bool ReceivesFrameCallbacks() const override { return false; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    std::shared_ptr<CarModel> _car;
};

} // namespace Game
