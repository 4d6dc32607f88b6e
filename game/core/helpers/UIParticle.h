#pragma once
// Keeps a particle effect inside a window out of the window's hide transition: when the window starts
// to hide, the particle's object is switched off (if it was on), and once the window is hidden it is
// switched back on, ready for the next show. A particle that was off when the hide began stays off.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace Vantrel::UI {
class Window;
}

namespace Game {

class UIParticle final : public Engine::Component {
protected:
    bool ReceivesFrameCallbacks() const override { return false; }
    void Awake() override;
    void OnDestroy() override;

private:
    void WindowWillHide();
    void WindowHidden();

    Engine::Ref<Vantrel::UI::Window> _window;
    bool _active = false; // the object was on when the window started to hide
};

} // namespace Game
