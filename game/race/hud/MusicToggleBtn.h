#pragma once
// A button that shows the music switch and flips it: the on or the off look and the text "ON" or
// "OFF". Every such button on screen follows the switch, whoever changed it.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace Engine {
class Button;
class GameObject;
} // namespace Engine

namespace Vantrel::UI {
class Label;
}

namespace Game {

class MusicToggleBtn final : public Engine::Component {
public:
    Engine::Ref<Engine::GameObject> bgOn;
    Engine::Ref<Engine::GameObject> bgOff;
    Engine::Ref<Vantrel::UI::Label> valueLabel;
    // The button whose click flips the switch.
    Engine::Ref<Engine::Button> button;

    static bool MusicOn();
    static void SetMusicOn(bool on);

    void Refresh();
    void OnClick();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;
    bool ReceivesFrameCallbacks() const override { return false; }

private:
    void OnMusicOnChange(bool on);
};

} // namespace Game
