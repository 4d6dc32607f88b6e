/*
 * Forwards pointer events on a HUD area to the TouchController and to the area's own events. A
 * press stores its screen position and pointer id; drag moves and the release are passed on under
 * the id they arrive with, and the direction of a drag is judged against the stored position. The
 * controller is looked up on each call and may be absent, in which case the pointer handlers still
 * run their events.
 */
#include "game/race/hud/HUDEventHandler.h"

#include "engine/core/Reflect.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "game/race/controls/TouchController.h"

namespace Game {

namespace {

// A finger, or the left mouse button.
bool Steers(const Engine::PointerEventData& eventData) {
    return eventData.isTouch() || eventData.button() == Engine::PointerEventData::InputButton::Left;
}

} // namespace

void HUDEventHandler::Start() {
    for (Vantrel::Events::Event<>* event : {&onTouchDown, &onTouchUp, &onDragLeft, &onDragRight, &onDragMove})
        event->Initialize();
}

// Returns the screen point unconverted when there is no canvas above the area or its root canvas
// has no RectTransform.
Engine::Vector2 HUDEventHandler::ToCanvasLocal(const Engine::Vector2& screenPoint) const {
    const Engine::Canvas* canvas = GetComponentInParent<Engine::Canvas>();
    const Engine::Canvas* root = canvas ? canvas->rootCanvas() : nullptr;
    const auto* rect = root ? root->GetComponent<Engine::RectTransform>() : nullptr;
    Engine::Vector2 local = screenPoint;
    if (rect)
        Engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(rect, screenPoint, root->eventCamera(),
                                                                         local);
    return local;
}

void HUDEventHandler::OnPointerDown(Engine::PointerEventData& eventData) {
    if (!Steers(eventData)) return;
    _touchingPos = eventData.position();
    _pressedPointer = eventData.pointerId();
    if (TouchController* touch = TouchController::Instance())
        touch->TouchDown(eventData.pointerId(), ToCanvasLocal(eventData.position()), swipeOnly);
    onTouchDown.Execute();
}

void HUDEventHandler::OnPointerUp(Engine::PointerEventData& eventData) {
    if (!Steers(eventData)) return;
    // Clears only the pointer recorded last. With pointers 0 and 1 both pressed the record holds
    // 1, so releasing 0 leaves it set, while TouchUp still goes out for 0.
    if (_pressedPointer == eventData.pointerId()) _pressedPointer.reset();
    if (TouchController* touch = TouchController::Instance()) touch->TouchUp(eventData.pointerId());
    onTouchUp.Execute();
}

void HUDEventHandler::OnBeginDrag(Engine::PointerEventData& eventData) {
    if (!Steers(eventData)) return;
    // Measured in screen x from the latest press: a press at 300 and a drag that begins at 280
    // give -20, a drag to the left. A purely vertical start gives 0 and runs neither event.
    const float dx = eventData.position().x - _touchingPos.x;
    if (dx < 0.0f)
        onDragLeft.Execute();
    else if (dx > 0.0f)
        onDragRight.Execute();
}

void HUDEventHandler::OnDrag(Engine::PointerEventData& eventData) {
    if (!Steers(eventData)) return;
    if (TouchController* touch = TouchController::Instance())
        touch->TouchMove(eventData.pointerId(), ToCanvasLocal(eventData.position()));
    onDragMove.Execute();
}

void HUDEventHandler::OnDisable() {
    // An area switched off under a finger gets no release: the finger is let go here, so that it does
    // not hold the steering until the touches are next cleared.
    if (!_pressedPointer) return;
    // Copied out first, because reset() empties the optional. This path tells the controller only;
    // onTouchUp does not run.
    const int pointer = *_pressedPointer;
    _pressedPointer.reset();
    if (TouchController* touch = TouchController::Instance()) touch->TouchUp(pointer);
}

ENGINE_REFLECT_BASES(HUDEventHandler, "Game.HUDEventHandler", BASES(Engine::Component), FIELD(onTouchDown),
                     FIELD(onTouchUp), FIELD(onDragLeft), FIELD(onDragRight), FIELD(onDragMove), FIELD(swipeOnly));

} // namespace Game
