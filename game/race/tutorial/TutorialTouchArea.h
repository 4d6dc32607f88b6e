#pragma once
// A touch area of the in-race tutorial overlay: pressing and releasing it run its designer events, which
// call the overlay's handlers.
#include "engine/core/Component.h"
#include "engine/ui/EventSystemHandlers.h"
#include "framework/kernel/events/Event.h"

namespace Game {

class TutorialTouchArea final : public Engine::Component,
                                public Engine::IPointerDownHandler,
                                public Engine::IPointerUpHandler {
public:
    Vantrel::Events::Event<> onTouchDown;
    Vantrel::Events::Event<> onTouchUp;

    void OnPointerDown(Engine::PointerEventData& eventData) override;
    void OnPointerUp(Engine::PointerEventData& eventData) override;

protected:
    void Awake() override;
};

} // namespace Game
