#pragma once
// The base of the game's popups: a modal window with an OK action, a cancel action and a click-away
// switch. OK and cancel hide the popup at once and clear both actions before running the chosen one, so
// an action that opens the same popup again installs fresh actions and a late second click runs nothing.
// However a popup closes, its window ends disabled, and the open popup becomes None.
#include "framework/ui/ModalWindow.h"

#include <functional>

namespace Game {

class PopupWindow : public Vantrel::UI::ModalWindow {
public:
    std::function<void()> callback;       // run by OK
    std::function<void()> cancelCallback; // run by cancel
    bool clickAway = true;                // a click on the backdrop counts as cancel
    // Run once when the popup goes away by neither OK nor cancel: another screen drops it, or the next
    // show of this popup takes its place (not the game's quit). OK and cancel clear it.
    std::function<void()> dismissCallback;

    // Stores the click-away switch and shows the window with its transition. A dismiss action still
    // standing from the show before runs first.
    void Show(bool clickAway);

    // The OK and price buttons.
    void OnOkClick();
    // The cancel and close buttons.
    void OnCancelClick();
    // The backdrop: cancel when click-away is on, otherwise nothing.
    void OnOutsideClick();

    using Vantrel::UI::ModalWindow::Show;

protected:
    void OnDisable() override;

private:
    void Close(std::function<void()> PopupWindow::*action);
};

} // namespace Game
