#pragma once
// The popup that tells the player a new experience level was reached, shown back in the menu after a
// race; closing it acknowledges the level and gives one Sponsored box.
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "framework/ui/ModalWindow.h"

namespace Engine {
class Button;
}
namespace Vantrel::UI {
class Label;
}

namespace Game {

class LevelUpPopup final : public Vantrel::UI::ModalWindow {
public:
    Engine::Ref<Vantrel::UI::Label> levelLabel;     // the level number reached
    Engine::Ref<Engine::GameObject> rewardCard;     // the Sponsored box's card
    Engine::Ref<Engine::Button> closeButton;

    // The window "LevelUpPopup" of the UI service, fetched once and kept; null when there is none.
    static LevelUpPopup* Instance();

    // Shows it and makes it the current popup.
    void ShowPopup();
    // The close button: hides it.
    void OnCloseClick();

protected:
    void Awake() override;
    void OnWillShow() override;
    void OnShown() override;
    void OnWillHide() override;

private:
    Engine::Routine Animate();
};

} // namespace Game
