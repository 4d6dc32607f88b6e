#pragma once
// Runs template-configured calls when the window on its object is about to show, about to hide, has
// been shown or has been hidden.
#include "engine/core/Component.h"
#include "engine/core/Delegate.h"
#include "engine/core/Object.h"
#include "framework/kernel/events/Event.h"

namespace Vantrel::UI {
class UIElement;
}

namespace Game {

class WindowActionCallbacks final : public Engine::Component {
public:
    Vantrel::Events::Event<> onWillShow;
    Vantrel::Events::Event<> onWillHide;
    Vantrel::Events::Event<> onShown;
    Vantrel::Events::Event<> onHidden;

protected:
    bool ReceivesFrameCallbacks() const override { return false; }
    void Awake() override;
    void OnDestroy() override;

private:
    void WillShow() { onWillShow.Execute(); }
    void WillHide() { onWillHide.Execute(); }
    void Shown() { onShown.Execute(); }
    void Hidden() { onHidden.Execute(); }

    Engine::Ref<Vantrel::UI::UIElement> _window;
    bool _subscribed[4] = {false, false, false, false};
};

} // namespace Game
