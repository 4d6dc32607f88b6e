#pragma once

#include "engine/core/Object.h"
#include "framework/ui/IBackRequestHandler.h"
#include "framework/ui/StandardWindow.h"
#include "game/core/types/InterfaceType.h"

namespace Game {

class AnimatedEffectButton;

// The main menu until the menus are built: its start button starts chapter 0's race as the chapters
// start it. The button is the menu's selection whenever the menu comes in, so Enter (or Space) starts
// the race as a tap does. The menu has no pages of its own yet: the page it shows is the main screen
// it was last slid to, MainMenu until then. The back key over the menu is the UI manager's back request.
class MainMenuWindow final : public Vantrel::UI::StandardWindow, public Vantrel::UI::IBackRequestHandler {
public:
    static constexpr int StartChapterId = 0;

    // The button that starts a race; the window's first effect button when not set.
    Engine::Ref<AnimatedEffectButton> startButton;

    // Starts the race unless one is already on its way; false when none was started.
    bool StartPressed();

    // The page on screen; MainMenu while the menu was slid to none.
    InterfaceType CurrentWindow() const { return _page; }
    // Slides to the page of a main screen, animated or at once.
    void SlideToPage(InterfaceType page, bool animated);
    // Whether the pages can be swiped (off while a tutorial highlight is on).
    void SetInteractable(bool interactable) { _interactable = interactable; }
    bool Interactable() const { return _interactable; }

    // The back key while the menu has the focus: the open popup is cancelled or the screen left, and
    // the menu itself stays.
    void ProcessBackRequest() override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnShown() override;
    void OnStartPressed();
    // The menu is on the screen with nothing over it and no race loading or running.
    bool Idle() const;

    InterfaceType _page = InterfaceType::MainMenu;
    bool _interactable = true;
};

} // namespace Game
