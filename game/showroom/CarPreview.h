#pragma once
// The garage picture of the player's car: a raw image showing the stage's picture (CarPresentation).
// A screen sets it up when it will show and releases it when hidden; however many pictures hold the
// stage, it keeps one texture, and the last release puts the stage to rest. A press on the picture
// starts a drag that turns the car; its release ends it (a press that did not move is a tap).
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/EventSystemHandlers.h"

namespace Engine {
class RawImage;
}

namespace Game {

class CarPreview final : public Engine::Component, public Engine::IPointerDownHandler, public Engine::IPointerUpHandler {
public:
    Engine::Ref<Engine::RawImage> carImage;

    // Takes hold of the stage (the picture becomes enabled); nothing when it is enabled already.
    void Setup();
    // Lets go of the stage (the picture becomes disabled); nothing when it is disabled already.
    void Release();

    // How many pictures hold the stage now.
    static int Dependencies() { return s_dependencies; }

    void OnPointerDown(Engine::PointerEventData& eventData) override;
    void OnPointerUp(Engine::PointerEventData& eventData) override;

protected:
    void OnDestroy() override;

private:
    bool _pressed = false; // a press began on the picture
    static inline int s_dependencies = 0;
};

} // namespace Game
