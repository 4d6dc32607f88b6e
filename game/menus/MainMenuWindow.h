#pragma once

#include "engine/core/Component.h"

namespace Vantrel::UI {
class Button;
}

namespace Game {

// The main menu until the menus are built: its start button races the first map of the catalogue.
class MainMenuWindow final : public Engine::Component {
public:
    // The button that starts a race; the window's first button when not set.
    Engine::Ref<Vantrel::UI::Button> startButton;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnStartPressed(Vantrel::UI::Button* button);
};

} // namespace Game
