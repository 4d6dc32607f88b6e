/*
 * Passes pointer presses and releases on to the two designer events; Awake initializes both
 * events, and neither handler reads the pointer data.
 */
#include "game/race/tutorial/TutorialTouchArea.h"

#include "engine/core/Reflect.h"

namespace Game {

void TutorialTouchArea::Awake() {
    onTouchDown.Initialize();
    onTouchUp.Initialize();
}

void TutorialTouchArea::OnPointerDown(Engine::PointerEventData& /*eventData*/) {
    onTouchDown.Execute();
}

void TutorialTouchArea::OnPointerUp(Engine::PointerEventData& /*eventData*/) {
    onTouchUp.Execute();
}

ENGINE_REFLECT_BASES(TutorialTouchArea, "Game.TutorialTouchArea", BASES(Engine::Component),
                     FIELD(onTouchDown), FIELD(onTouchUp));

} // namespace Game
