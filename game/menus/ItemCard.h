#pragma once
// The card of every list of cars (until the item cards are built, only cars): a clickable frame with
// its car face. A click raises OnClick with the card.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

#include <memory>

namespace Engine {
class Button;
}

namespace Game {

class CarCard;
struct CarModel;

class ItemCard final : public Engine::Component {
public:
    Engine::Ref<CarCard> carCard;
    Engine::Ref<Engine::Button> button;

    Engine::Event<ItemCard*> OnClick;

    void SetData(const std::shared_ptr<CarModel>& car, bool showTips);
    // The car shown; null before the first SetData.
    const std::shared_ptr<CarModel>& Object() const { return _car; }
    CarCard* GetCarCard() const { return carCard.get(); }
    // The click of the frame's button (also what a test calls).
    void Click() { OnClick.Invoke(this); }

    bool ReceivesFrameCallbacks() const override { return false; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    std::shared_ptr<CarModel> _car;
};

} // namespace Game
