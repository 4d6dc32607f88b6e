/*
 * Turns drags, held presses and arrow keys into one value and shows that value by moving the
 * handle's anchors inside its parent. All input paths end in Set, which clamps, compares the value
 * as rounded to steps, then redraws and notifies. UpdateVisuals goes the other way, from value,
 * size and direction to anchors, so it has to run after a change to any of these. A press starts
 * the ClickRepeat routine, which runs until the release or the start of a drag clears the shared
 * flag.
 */
#include "engine/ui/Scrollbar.h"

#include "engine/core/Reflect.h"

#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"
#include "engine/ui/BaseEventData.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

#include <cmath>

namespace Engine {

RectTransform* Scrollbar::container() const {
    RectTransform* handle = _handleRect.get();
    return handle ? handle->parentRect() : nullptr;
}

Scrollbar::Axis Scrollbar::axis() const {
    return _direction == Direction::LeftToRight || _direction == Direction::RightToLeft ? Axis::Horizontal
                                                                                         : Axis::Vertical;
}

// UpdateVisuals clears the tracker before adding the new handle, so the old one is no longer
// driven.
void Scrollbar::SetHandleRect(RectTransform* value) {
    if (_handleRect.get() == value) return;
    _handleRect = value;
    UpdateVisuals();
}

void Scrollbar::SetDirection(Direction value) {
    if (_direction == value) return;
    _direction = value;
    UpdateVisuals();
}

void Scrollbar::SetDirection(Direction value, bool includeRectLayouts) {
    // Axis and reversal are read before the change, as both derive from _direction. Going from
    // LeftToRight to TopToBottom alters both, so the axes are swapped first and the layout is then
    // mirrored along the new axis; LeftToRight to BottomToTop only swaps.
    const Axis oldAxis = axis();
    const bool oldReverse = reverseValue();
    SetDirection(value);
    if (!includeRectLayouts) return;
    RectTransform* rt = rectTransform();
    if (axis() != oldAxis) RectTransformUtility::FlipLayoutAxes(rt, true, true);
    if (reverseValue() != oldReverse) RectTransformUtility::FlipLayoutOnAxis(rt, static_cast<int>(axis()), true, true);
}

// Rounds on reading and leaves _value raw. With 5 steps, 0.3 * 4 = 1.2 rounds to 1 and gives 0.25.
// A count of 0 or 1 means a continuous value, which also keeps the divisor above zero.
float Scrollbar::value() const {
    float v = _value;
    if (_numberOfSteps > 1) v = std::round(v * static_cast<float>(_numberOfSteps - 1)) / static_cast<float>(_numberOfSteps - 1);
    return v;
}

void Scrollbar::SetSize(float value) {
    value = Mathf::Clamp01(value);
    if (_size == value) return;
    _size = value;
    UpdateVisuals();
}

void Scrollbar::SetNumberOfSteps(int value) {
    value = std::max(0, std::min(11, value));
    if (_numberOfSteps == value) return;
    _numberOfSteps = value;
    Set(_value, true);
    // Set has compared values that both use the new count, so it returns early for a _value
    // already in range; this call is what moves the handle to its rounded place.
    UpdateVisuals();
}

void Scrollbar::Set(float input, bool sendCallback) {
    const float before = value();
    _value = Mathf::Clamp01(input);
    // Compares rounded values: with 5 steps, going from 0.26 to 0.30 stores the new number but
    // stays at 0.25, so nothing is redrawn or raised.
    if (before == value()) return;
    UpdateVisuals();
    if (sendCallback) onValueChanged.Invoke(value());
}

void Scrollbar::OnEnable() {
    Selectable::OnEnable();
    Set(_value, false);
    // Needed because Set redraws only if the value changed, while the handle must be placed and
    // tracked again after OnDisable cleared the tracker.
    UpdateVisuals();
}

void Scrollbar::OnDisable() {
    _tracker.Clear();
    Selectable::OnDisable();
}

void Scrollbar::OnRectTransformDimensionsChange() {
    if (IsActive()) UpdateVisuals();
}

void Scrollbar::UpdateVisuals() {
    _tracker.Clear();
    RectTransform* handle = _handleRect.get();
    // Comes after the clear, so a bar without a handle or container drives nothing.
    if (!handle || !container()) return;
    _tracker.Add(this, handle, DrivenTransformProperties::Anchors);
    Vector2 anchorMin = Vector2::zero(), anchorMax = Vector2::one();
    // Only the part the handle doesn't cover is left for travel. With value 0.25 and size 0.2,
    // movement is 0.2 and the anchors run from 0.2 to 0.4, or from 0.6 to 0.8 when reversed. The
    // other axis keeps 0 to 1.
    const float movement = Mathf::Clamp01(value()) * (1.0f - _size);
    const int a = static_cast<int>(axis());
    if (reverseValue()) {
        anchorMin[a] = 1.0f - movement - _size;
        anchorMax[a] = 1.0f - movement;
    } else {
        anchorMin[a] = movement;
        anchorMax[a] = movement + _size;
    }
    handle->SetAnchorMin(anchorMin);
    handle->SetAnchorMax(anchorMax);
}

bool Scrollbar::MayDrag(const PointerEventData& eventData) const {
    return IsActive() && IsInteractable() && eventData.button() == PointerEventData::InputButton::Left;
}

void Scrollbar::UpdateDrag(const PointerEventData& eventData) {
    if (eventData.button() != PointerEventData::InputButton::Left) return;
    RectTransform* box = container();
    RectTransform* handle = _handleRect.get();
    if (!box || !handle) return;
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(box, eventData.position(), eventData.pressEventCamera(), local))
        return;
    // The wanted handle centre, measured from the container's lower left corner, less the grab
    // offset from OnBeginDrag.
    const Vector2 centre = local - _offset - box->rect().position();
    // Rect size minus sizeDelta is the span given by the anchors alone, so half of it leads from
    // the centre to the start of that span.
    const Vector2 corner = centre - (handle->rect().size() - handle->sizeDelta()) * 0.5f;
    const int a = static_cast<int>(axis());
    const float parentSize = a == 0 ? box->rect().width : box->rect().height;
    const float remaining = parentSize * (1.0f - _size);
    // A handle as long as the container has no travel, and the divisions below would be by zero.
    // In a 200 wide container with size 0.2, travel is 160; a centre at 60 puts the corner at 40,
    // which gives 0.25, or 0.75 from right to left.
    if (remaining <= 0.0f) return;
    switch (_direction) {
    case Direction::LeftToRight: Set(Mathf::Clamp01(corner.x / remaining), true); break;
    case Direction::RightToLeft: Set(Mathf::Clamp01(1.0f - corner.x / remaining), true); break;
    case Direction::BottomToTop: Set(Mathf::Clamp01(corner.y / remaining), true); break;
    case Direction::TopToBottom: Set(Mathf::Clamp01(1.0f - corner.y / remaining), true); break;
    }
}

void Scrollbar::OnBeginDrag(PointerEventData& eventData) {
    // Cleared before the checks, so paging ends even if the drag is then refused.
    _pointerDownAndNotDragging = false;
    if (!MayDrag(eventData) || !container()) return;
    // Stays zero when the press was outside the handle, whose centre then jumps to the pointer.
    // Otherwise the grabbed point stays under the pointer.
    _offset = Vector2::zero();
    RectTransform* handle = _handleRect.get();
    const Vector2 pressed = eventData.pointerPressRaycast().screenPosition;
    if (RectTransformUtility::RectangleContainsScreenPoint(handle, pressed, eventData.enterEventCamera())) {
        Vector2 local;
        if (RectTransformUtility::ScreenPointToLocalPointInRectangle(handle, pressed, eventData.pressEventCamera(), local))
            _offset = local - handle->rect().center();
    }
}

void Scrollbar::OnDrag(PointerEventData& eventData) {
    if (!MayDrag(eventData)) return;
    UpdateDrag(eventData);
}

void Scrollbar::OnInitializePotentialDrag(PointerEventData& eventData) {
    eventData.SetUseDragThreshold(false);
}

Routine Scrollbar::ClickRepeat(Vector2 screenPosition, Ref<Camera> camera) {
    while (_pointerDownAndNotDragging) {
        // Fetched again on each pass, since the handle can be replaced or vanish between frames.
        RectTransform* handle = _handleRect.get();
        if (!handle) co_return;
        if (!RectTransformUtility::RectangleContainsScreenPoint(handle, screenPosition, camera.get())) {
            Vector2 local;
            if (RectTransformUtility::ScreenPointToLocalPointInRectangle(handle, screenPosition, camera.get(), local)) {
                const float along = axis() == Axis::Horizontal ? local.x : local.y;
                // Towards the press by one handle's length, once a frame while held.
                const float towards = (along < 0.0f) != reverseValue() ? -_size : _size;
                Set(Mathf::Clamp01(value() + towards), true);
            }
        }
        co_yield Wait::NextFrame();
    }
}

void Scrollbar::OnPointerDown(PointerEventData& eventData) {
    if (!MayDrag(eventData)) return;
    Selectable::OnPointerDown(eventData);
    _pointerDownAndNotDragging = true;
    // Stops a routine still running from an earlier press, so that two don't page at once.
    StopRoutine("ClickRepeat");
    StartRoutine("ClickRepeat", ClickRepeat(eventData.position(), Ref<Camera>(eventData.enterEventCamera())));
}

void Scrollbar::OnPointerUp(PointerEventData& eventData) {
    Selectable::OnPointerUp(eventData);
    _pointerDownAndNotDragging = false;
}

void Scrollbar::OnMove(AxisEventData& eventData) {
    // A bar that can't be used still passes the move on, so navigation can leave it.
    if (!IsActive() || !IsInteractable()) {
        Selectable::OnMove(eventData);
        return;
    }
    const bool horizontal = axis() == Axis::Horizontal;
    switch (eventData.moveDir()) {
    case MoveDirection::Left:
        // An arrow along the axis steps the value only if there is no neighbour that way;
        // otherwise it navigates. When reversed, left raises the value: with 5 steps, from 0.5 to
        // 0.75.
        if (horizontal && !FindSelectableOnLeft()) Set(Mathf::Clamp01(reverseValue() ? value() + stepSize() : value() - stepSize()), true);
        else Selectable::OnMove(eventData);
        break;
    case MoveDirection::Right:
        if (horizontal && !FindSelectableOnRight()) Set(Mathf::Clamp01(reverseValue() ? value() - stepSize() : value() + stepSize()), true);
        else Selectable::OnMove(eventData);
        break;
    case MoveDirection::Up:
        if (!horizontal && !FindSelectableOnUp()) Set(Mathf::Clamp01(reverseValue() ? value() - stepSize() : value() + stepSize()), true);
        else Selectable::OnMove(eventData);
        break;
    case MoveDirection::Down:
        if (!horizontal && !FindSelectableOnDown()) Set(Mathf::Clamp01(reverseValue() ? value() + stepSize() : value() - stepSize()), true);
        else Selectable::OnMove(eventData);
        break;
    case MoveDirection::None: break;
    }
}

Selectable* Scrollbar::FindSelectableOnLeft() const {
    // Reports no neighbour along the bar's own axis in Automatic mode, which is what lets OnMove
    // step the value. Other modes keep their neighbours, and these win over stepping.
    if (navigation().mode == Navigation::Mode::Automatic && axis() == Axis::Horizontal) return nullptr;
    return Selectable::FindSelectableOnLeft();
}

Selectable* Scrollbar::FindSelectableOnRight() const {
    if (navigation().mode == Navigation::Mode::Automatic && axis() == Axis::Horizontal) return nullptr;
    return Selectable::FindSelectableOnRight();
}

Selectable* Scrollbar::FindSelectableOnUp() const {
    if (navigation().mode == Navigation::Mode::Automatic && axis() == Axis::Vertical) return nullptr;
    return Selectable::FindSelectableOnUp();
}

Selectable* Scrollbar::FindSelectableOnDown() const {
    if (navigation().mode == Navigation::Mode::Automatic && axis() == Axis::Vertical) return nullptr;
    return Selectable::FindSelectableOnDown();
}

ENGINE_REFLECT_ENUM(Scrollbar::Direction, "Engine.Scrollbar.Direction", VALUE(LeftToRight), VALUE(RightToLeft),
                    VALUE(BottomToTop), VALUE(TopToBottom));
// The grab offset, press flag and tracker are not listed, as they are set anew during use.
ENGINE_REFLECT_BASES(Scrollbar, "Engine.Scrollbar", BASES(Selectable), SERIALIZED_FIELD(_handleRect),
                     SERIALIZED_FIELD(_direction), SERIALIZED_FIELD(_value), SERIALIZED_FIELD(_size),
                     SERIALIZED_FIELD(_numberOfSteps));

} // namespace Engine
