/*
 * Answers from the event system and from the raycaster behind each hit, giving null when either is
 * missing.
 */
#include "engine/ui/BaseEventData.h"

#include "engine/ui/BaseRaycaster.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/PointerEventData.h"

namespace Engine {

BaseInputModule* BaseEventData::currentInputModule() const {
    return _eventSystem ? _eventSystem->currentInputModule() : nullptr;
}

GameObject* BaseEventData::selectedObject() const {
    return _eventSystem ? _eventSystem->currentSelectedGameObject() : nullptr;
}

void BaseEventData::SetSelectedObject(GameObject* value) {
    // Passes this event along with the new selection; without an event system the request is
    // dropped.
    if (_eventSystem) _eventSystem->SetSelectedGameObject(value, this);
}

void PointerEventData::SetPointerPress(GameObject* value) {
    // Setting the same object again changes nothing, so _lastPress keeps the object before it.
    if (_pointerPress.get() == value) return;
    _lastPress = _pointerPress;
    _pointerPress = value;
}

Camera* PointerEventData::enterEventCamera() const {
    return _currentRaycast.module ? _currentRaycast.module->eventCamera() : nullptr;
}

Camera* PointerEventData::pressEventCamera() const {
    return _pressRaycast.module ? _pressRaycast.module->eventCamera() : nullptr;
}

} // namespace Engine
