/*
 * Holds the state of one pointer between input events, for the input module to write and event
 * handlers to read. The setters defined here store their value and touch no other field, so
 * whoever drives the pointer must keep related ones, such as the dragging flag and the drag
 * target, in agreement. Objects are held through Ref and handed out as plain pointers. Movement
 * and scrolling are not stored as flags but worked out from the last deltas set.
 */
#pragma once
// One pointer (a finger, or a mouse button) as the input module tracks it: where it is and was
// pressed, what it is over, pressing and dragging, and its clicks.
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/math/Vector2.h"
#include "engine/ui/BaseEventData.h"
#include "engine/ui/RaycastResult.h"

#include <vector>

namespace Engine {

class Camera;

class PointerEventData : public BaseEventData {
public:
    // The values line up with the mouse pointer ids of PointerInput, which are -1 - button: Middle
    // = 2 goes with id -3.
    enum class InputButton { Left = 0, Right = 1, Middle = 2 };
    // A press and a release within the same frame have a value of their own, so neither hides the
    // other.
    enum class FramePressState { Pressed = 0, Released = 1, PressedAndReleased = 2, NotChanged = 3 };

    explicit PointerEventData(EventSystem* eventSystem) : BaseEventData(eventSystem) {}

    // May be null, as may the other object getters: the references start out empty, and the
    // setters accept null to clear them.
    GameObject* pointerEnter() const { return _pointerEnter.get(); }
    void SetPointerEnter(GameObject* value) { _pointerEnter = value; }
    GameObject* pointerPress() const { return _pointerPress.get(); }
    // Pressing something new remembers the previous press as lastPress.
    void SetPointerPress(GameObject* value);
    GameObject* lastPress() const { return _lastPress.get(); }
    GameObject* rawPointerPress() const { return _rawPointerPress.get(); }
    void SetRawPointerPress(GameObject* value) { _rawPointerPress = value; }
    GameObject* pointerDrag() const { return _pointerDrag.get(); }
    void SetPointerDrag(GameObject* value) { _pointerDrag = value; }
    GameObject* pointerClick() const { return _pointerClick.get(); }
    void SetPointerClick(GameObject* value) { _pointerClick = value; }

    // Returned by reference to the stored result, so a later SetPointerCurrentRaycast changes what
    // a held reference shows. Copy it to keep a hit.
    const RaycastResult& pointerCurrentRaycast() const { return _currentRaycast; }
    void SetPointerCurrentRaycast(const RaycastResult& value) { _currentRaycast = value; }
    const RaycastResult& pointerPressRaycast() const { return _pressRaycast; }
    void SetPointerPressRaycast(const RaycastResult& value) { _pressRaycast = value; }
    // The objects the pointer is over, the entered one and its parents.
    std::vector<Ref<GameObject>>& hovered() { return _hovered; }
    const std::vector<Ref<GameObject>>& hovered() const { return _hovered; }

    bool eligibleForClick() const { return _eligibleForClick; }
    void SetEligibleForClick(bool value) { _eligibleForClick = value; }
    int pointerId() const { return _pointerId; }
    void SetPointerId(int value) { _pointerId = value; }
    const Vector2& position() const { return _position; }
    void SetPosition(const Vector2& value) { _position = value; }
    const Vector2& delta() const { return _delta; }
    void SetDelta(const Vector2& value) { _delta = value; }
    const Vector2& pressPosition() const { return _pressPosition; }
    void SetPressPosition(const Vector2& value) { _pressPosition = value; }
    float clickTime() const { return _clickTime; }
    void SetClickTime(float value) { _clickTime = value; }
    int clickCount() const { return _clickCount; }
    void SetClickCount(int value) { _clickCount = value; }
    const Vector2& scrollDelta() const { return _scrollDelta; }
    void SetScrollDelta(const Vector2& value) { _scrollDelta = value; }
    // Whether a drag starts only once the pointer moved the event system's threshold.
    bool useDragThreshold() const { return _useDragThreshold; }
    void SetUseDragThreshold(bool value) { _useDragThreshold = value; }
    bool dragging() const { return _dragging; }
    void SetDragging(bool value) { _dragging = value; }
    InputButton button() const { return _button; }
    void SetButton(InputButton value) { _button = value; }
    // Whether the pointer is a finger on a touch screen.
    bool isTouch() const { return _isTouch; }
    void SetIsTouch(bool value) { _isTouch = value; }

    Camera* enterEventCamera() const;
    Camera* pressEventCamera() const;
    // Judges the last delta set, so it stays true until a zero delta is stored. The squared length
    // avoids a root: a delta of (3, 4) gives 25, and any value above zero counts, with no
    // threshold.
    bool IsPointerMoving() const { return _delta.sqrMagnitude() > 0.0f; }
    // Works like IsPointerMoving, on the last scroll delta set.
    bool IsScrolling() const { return _scrollDelta.sqrMagnitude() > 0.0f; }

private:
    Ref<GameObject> _pointerEnter;
    Ref<GameObject> _pointerPress;
    Ref<GameObject> _lastPress;
    Ref<GameObject> _rawPointerPress;
    Ref<GameObject> _pointerDrag;
    Ref<GameObject> _pointerClick;
    RaycastResult _currentRaycast;
    RaycastResult _pressRaycast;
    std::vector<Ref<GameObject>> _hovered;
    bool _eligibleForClick = false;
    // The id of the left mouse button (PointerInput::MouseLeft), in agreement with the default of
    // _button; fingers count from 0.
    int _pointerId = -1;
    Vector2 _position;
    Vector2 _delta;
    Vector2 _pressPosition;
    float _clickTime = 0.0f;
    int _clickCount = 0;
    Vector2 _scrollDelta;
    bool _useDragThreshold = true;
    bool _dragging = false;
    InputButton _button = InputButton::Left;
    bool _isTouch = false;
};

} // namespace Engine
