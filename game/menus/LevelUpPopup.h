#pragma once
// The popup that tells the player a new experience level was reached, shown back in the menu after a
// race; closing it acknowledges the level and gives one Sponsored box. It opens empty and fills in one
// line at a time, once the rewards flying to their counters have arrived: the title, the level number,
// the reward's title and, with it, the reward itself.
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

class AlphaAnim;

class LevelUpPopup final : public Vantrel::UI::ModalWindow {
public:
    // Real seconds from the title to the level number, and from the level number to the reward's title
    // and from there to the reward.
    static constexpr float TitleSeconds = 0.8f;
    static constexpr float LevelSeconds = 0.4f;
    static constexpr float RewardTitleSeconds = 0.4f;

    Engine::Ref<AlphaAnim> title;                   // "Level up!"
    Engine::Ref<AlphaAnim> levelTip;                // holds the level number
    Engine::Ref<Vantrel::UI::Label> levelLabel;     // the level number reached
    Engine::Ref<AlphaAnim> rewardTitle;             // the line over the reward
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
