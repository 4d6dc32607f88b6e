#pragma once
// A strip of a fixed number of car cards in which a tap makes the car the car in use at once; the
// match popup and the level popup fill it. The car in use shows its current icon and, where the strip
// offers them, its upgrade button.
#include "engine/core/Component.h"
#include "engine/core/Delegate.h"
#include "engine/core/Object.h"

#include <memory>
#include <vector>

namespace Engine {
class Button;
class GameObject;
} // namespace Engine
namespace Vantrel::UI {
class Label;
}

namespace Game {

class AlphaAnim;
class ItemCard;
class ScrollHelper;
struct CarModel;

class CarSelection final : public Engine::Component {
public:
    struct CarCard {
        Engine::Ref<ItemCard> itemCard;
        Engine::Ref<AlphaAnim> currentIcon;
        Engine::Ref<Engine::GameObject> upgradeBtn;
        Engine::Ref<Engine::Button> modifyButton; // the button over upgradeBtn
    };

    Engine::Ref<Vantrel::UI::Label> carName;
    Engine::Ref<Engine::GameObject> header;
    std::vector<Engine::Ref<Engine::GameObject>> featureEffects; // shine effects the match popup stops
    Engine::Ref<ScrollHelper> scrollHelper;
    std::vector<CarCard> carCards;
    bool showUpgrades = false;

    void ShowCars(const std::vector<std::shared_ptr<CarModel>>& cars);
    void UseCar(int index);
    void OnCardClick(int index);
    void OnModifyClick(int index);
    // The car of strip card `index`; null when none.
    std::shared_ptr<CarModel> CarAt(int index) const;

    bool ReceivesFrameCallbacks() const override { return false; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void Fill(CarCard& card, const std::shared_ptr<CarModel>& car);
    std::vector<Engine::Delegate<void(ItemCard*)>> _clicks;
    std::vector<Engine::Delegate<void()>> _modifies;
};

} // namespace Game
