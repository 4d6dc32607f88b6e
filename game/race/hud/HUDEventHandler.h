#pragma once
// A touch area of the race HUD (and of the tutorial overlay). It turns the pointer presses, drags and
// releases that the UI event system sends it into the touch controller's TouchDown, TouchMove and
// TouchUp, in the local space of the root canvas (origin at its centre, so x < 0 is the left half of the
// screen), and runs its designer events: on press and release, on the first move of a drag to the left
// or to the right of where the press began, and on every move of a drag. A swipe-only area tracks the
// finger without steering. On desktop the left mouse button is a finger; the other buttons do nothing.
#include "engine/core/Component.h"
#include "engine/math/Vector2.h"
#include "engine/ui/EventSystemHandlers.h"
#include "framework/kernel/events/Event.h"

#include <optional>

namespace Game {

class HUDEventHandler final : public Engine::Component,
                              public Engine::IPointerDownHandler,
                              public Engine::IPointerUpHandler,
                              public Engine::IBeginDragHandler,
                              public Engine::IDragHandler {
public:
    Vantrel::Events::Event<> onTouchDown;
    Vantrel::Events::Event<> onTouchUp;
    Vantrel::Events::Event<> onDragLeft;
    Vantrel::Events::Event<> onDragRight;
    Vantrel::Events::Event<> onDragMove;
    // The area tracks the finger but does not steer.
    bool swipeOnly = false;

    void OnPointerDown(Engine::PointerEventData& eventData) override;
    void OnPointerUp(Engine::PointerEventData& eventData) override;
    void OnBeginDrag(Engine::PointerEventData& eventData) override;
    void OnDrag(Engine::PointerEventData& eventData) override;

    // A screen point (pixels from the bottom left) in the local space of the root canvas above this area.
    Engine::Vector2 ToCanvasLocal(const Engine::Vector2& screenPoint) const;
    // The screen point of the last press.
    Engine::Vector2 TouchingPos() const { return _touchingPos; }

protected:
    void Start() override;
    void OnDisable() override;

private:
    Engine::Vector2 _touchingPos;
    // The pointer pressed on this area and not yet released here.
    std::optional<int> _pressedPointer;
};

} // namespace Game
