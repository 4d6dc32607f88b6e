#pragma once

#include "engine/core/Component.h"

namespace Vantrel::UI {
class Button;
}

namespace Game {

// The main menu until the menus are built: its start button, or Enter while the menu is up, starts
// chapter 0's race as the chapters start it.
class MainMenuWindow final : public Engine::Component {
public:
    static constexpr int StartChapterId = 0;

    // The button that starts a race; the window's first button when not set.
    Engine::Ref<Vantrel::UI::Button> startButton;

    // Starts the race unless one is already on its way; false when none was started.
    bool StartPressed();

protected:
    void Awake() override;
    void OnDestroy() override;
    void Update() override;

private:
    void OnStartPressed(Vantrel::UI::Button* button);
    // The menu is on the screen with nothing over it and no race loading or running.
    bool Idle() const;
};

} // namespace Game
