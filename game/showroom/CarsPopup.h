#pragma once
// The popup listing the unlocked cars (all, or one class's) as detail cards with use and upgrade
// buttons; the match popup opens it to choose a car for a race. The car in use is highlighted and
// scrolled to a moment after the list is shown.
#include "engine/core/Object.h"
#include "game/garage/CarType.h"
#include "game/menus/PopupWindow.h"

#include <string_view>
#include <vector>

namespace Engine {
class Button;
class GameObject;
class Transform;
} // namespace Engine
namespace Vantrel::UI {
class Label;
}

namespace Game {

class CarDetailCard;
class ScrollHelper;

class CarsPopup final : public PopupWindow {
public:
    static constexpr std::string_view Key = "CarsPopup";
    // The wait before the list scrolls to the car in use, seconds.
    static constexpr float JumpDelay = 0.1f;

    Engine::Ref<Vantrel::UI::Label> title;
    Engine::Ref<CarDetailCard> cardWidget;
    Engine::Ref<ScrollHelper> scrollHelper;
    Engine::Ref<Engine::Transform> content;
    Engine::Ref<Engine::GameObject> emptyTip;
    Engine::Ref<Engine::Button> closeBtn;    // cancels
    Engine::Ref<Engine::Button> backdropBtn; // the click beside the panel

    // The window "CarsPopup" of the UI service, fetched on first use and kept while it exists.
    static CarsPopup* Instance();

    void Show(CarType type);
    void UpdateCars();
    void JumpToCurrent();
    // Card `index`: the existing one, or a new one made from the template under `parent`.
    CarDetailCard* GetCard(int index, Engine::Transform* parent);

    CarType Type() const { return _type; }
    int CurrentIndex() const { return _currentIndex; }
    const std::vector<Engine::Ref<CarDetailCard>>& Cards() const { return _cards; }

    using PopupWindow::Show;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    CarType _type = CarType::Any;
    int _currentIndex = -1;
    std::vector<Engine::Ref<CarDetailCard>> _cards;
};

} // namespace Game
