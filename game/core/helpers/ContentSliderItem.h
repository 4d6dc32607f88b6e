#pragma once
// One page of a content slider: the component on the page's root object that the page's screen builds
// on. The page hears through its own events when it is about to show or hide, when it has been shown or
// hidden, and when a page drag starts and ends; the slider raises them. The slider lets only its current
// page take input through SetInteractable, and a page may lock itself the same way.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

namespace Engine {
class CanvasGroup;
}

namespace Game {

class ContentSliderItem : public Engine::Component {
public:
    Engine::Event<> OnDragStart;
    Engine::Event<> OnDragEnd;
    Engine::Event<> OnWillShow;
    Engine::Event<> OnWillHide;
    Engine::Event<> OnShown;
    Engine::Event<> OnHidden;

    // The page's group settings, looked up the first time they are needed; null when the page has none.
    Engine::CanvasGroup* CanvasGroup();
    // Raycast blocking, then the interactable flag of the group settings.
    void SetInteractable(bool interactable);

    void InvokeDragStart() { OnDragStart.Invoke(); }
    void InvokeDragEnd() { OnDragEnd.Invoke(); }
    void InvokeWillShow() { OnWillShow.Invoke(); }
    void InvokeWillHide() { OnWillHide.Invoke(); }
    void InvokeShown() { OnShown.Invoke(); }
    void InvokeHidden() { OnHidden.Invoke(); }

protected:
    bool ReceivesFrameCallbacks() const override { return false; }

private:
    Engine::Ref<Engine::CanvasGroup> _canvasGroup;
};

} // namespace Game
