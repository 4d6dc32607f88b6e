#pragma once
// The car face of an item card. Until the item cards are built it shows the car's name, its "new"
// badge, a cover over a locked car and the blueprint progress; the car screens set `activeIcon`.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <memory>

namespace Engine {
class GameObject;
class Image;
} // namespace Engine
namespace Vantrel::UI {
class Label;
}

namespace Game {

struct CarModel;

class CarCard final : public Engine::Component {
public:
    Engine::Ref<Vantrel::UI::Label> nameLabel;
    Engine::Ref<Engine::Image> image;
    Engine::Ref<Engine::Image> cover;        // over a locked car
    Engine::Ref<Engine::GameObject> newBarge; // the new-car badge
    Engine::Ref<Engine::Image> activeIcon;   // set by the car screens
    Engine::Ref<Engine::GameObject> progressBar;

    // The car; with tips, the "new" badge shows when the car is marked new.
    void SetData(const std::shared_ptr<CarModel>& car, bool showTips);
    void ShowProgress(bool show);
    const std::shared_ptr<CarModel>& Car() const { return _car; }

    bool ReceivesFrameCallbacks() const override { return false; }

private:
    std::shared_ptr<CarModel> _car;
};

} // namespace Game
