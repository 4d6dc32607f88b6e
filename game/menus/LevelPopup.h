#pragma once
// The popup before a licence level: the level's name, its three goals with the stars already earned,
// and, when the level allows several cars, the car strip to pick one; OK starts the level. Registered
// under the key "LevelPopup".
#include "engine/core/Object.h"
#include "game/menus/PopupWindow.h"
#include "game/progression/LevelSystem.h"

#include <functional>
#include <memory>
#include <vector>

namespace Engine {
class Button;
}
namespace Vantrel::UI {
class Label;
}

namespace Game {

class CarSelection;
class LevelGoalWidget;
struct CarModel;

class LevelPopup final : public PopupWindow {
public:
    static constexpr const char* Key = "LevelPopup";

    Engine::Ref<Vantrel::UI::Label> title;
    std::vector<Engine::Ref<LevelGoalWidget>> goalWidgets; // one row per goal
    Engine::Ref<CarSelection> carSelection;                // shown only for a level with several cars
    Engine::Ref<Engine::Button> okButton;
    Engine::Ref<Engine::Button> closeButton;
    Engine::Ref<Engine::Button> backdropBtn; // a tap beside the panel closes the popup

    // The window "LevelPopup" of the UI service, fetched once and kept; null when there is none.
    static LevelPopup* Instance();
    // The configured cars a level allows, in catalogue order; ids the catalogue lacks are left out.
    static std::vector<std::shared_ptr<CarModel>> AllowedCars(const LevelSystem::Level& level);

    // Fills and shows the popup; `onAccept` runs on OK.
    void Show(const std::shared_ptr<LevelSystem::Level>& level, std::function<void()> onAccept);
    using PopupWindow::Show;

protected:
    void Awake() override;
};

} // namespace Game
