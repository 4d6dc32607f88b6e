/*
 * Turns pointer and key input into UI events. Process first offers the selected object an update,
 * then a move, then submit or cancel, going on only while nothing was used, and after that handles
 * the pointer events in order. ProcessPointer keeps one PointerEventData per pointer, raycasts to
 * find what lies under it and hands over to ProcessPress, ProcessDrag or ProcessRelease. That data
 * carries the press, drag and hover targets from one event to the next, so a finger's Move or Up
 * without an earlier Down is ignored.
 */
#include "engine/ui/StandaloneInputModule.h"

#include "engine/core/Reflect.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/EngineInputPointerSource.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/EventSystemHandlers.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/KeyEventQueue.h"

namespace Engine {

// Defaulted here, where EngineInputPointerSource is a complete type, which destroying the
// unique_ptr that holds it requires.
StandaloneInputModule::StandaloneInputModule() = default;
StandaloneInputModule::~StandaloneInputModule() = default;

// An assigned source wins; otherwise the engine's own is created on first use and kept for later
// calls.
IPointerInputSource* StandaloneInputModule::input() {
    if (_input) return _input;
    if (!_engineInput) _engineInput = std::make_unique<EngineInputPointerSource>();
    return _engineInput.get();
}

PointerEventData* StandaloneInputModule::GetPointerData(int pointerId) const {
    for (const auto& p : _pointers)
        if (p->pointerId() == pointerId) return p.get();
    return nullptr;
}

// Finds the data of a pointer or starts a new one, reusing an object from _spare when there is
// one. The vector holds pointers, so the returned reference stays valid when further pointers are
// added.
PointerEventData& StandaloneInputModule::PointerData(int pointerId, bool touch) {
    if (PointerEventData* existing = GetPointerData(pointerId)) return *existing;
    std::unique_ptr<PointerEventData> data;
    if (!_spare.empty()) {
        data = std::move(_spare.back());
        _spare.pop_back();
        *data = PointerEventData(eventSystem());
    } else {
        data = std::make_unique<PointerEventData>(eventSystem());
    }
    data->SetPointerId(pointerId);
    data->SetIsTouch(touch);
    _pointers.push_back(std::move(data));
    return *_pointers.back();
}

void StandaloneInputModule::RemovePointerData(int pointerId) {
    for (size_t i = 0; i < _pointers.size(); ++i)
        if (_pointers[i]->pointerId() == pointerId) {
            // Kept for reuse rather than destroyed, so references still held by a caller up the
            // stack do not dangle here.
            _spare.push_back(std::move(_pointers[i]));
            _pointers.erase(_pointers.begin() + static_cast<std::ptrdiff_t>(i));
            return;
        }
}

// Answers from the hover target stored by the last pointer event, without a new raycast. An
// unknown id gives false, which includes a finger that has been lifted, as its data is removed
// then.
bool StandaloneInputModule::IsPointerOverGameObject(int pointerId) const {
    const PointerEventData* data = GetPointerData(pointerId);
    return data && data->pointerEnter() != nullptr;
}

void StandaloneInputModule::DeactivateModule() {
    // Pointers held when the module stops are released without clicks.
    while (!_pointers.empty()) {
        // Release comes first, so the pressed object gets its pointer-up and a dragged one its
        // end-drag before the hover ends. Removing the entry is what lets the loop finish.
        PointerEventData& data = *_pointers.back();
        ProcessRelease(data, true);
        HandlePointerExitAndEnter(data, nullptr);
        RemovePointerData(data.pointerId());
    }
    _followedFinger = -1;
    if (EventSystem* es = eventSystem()) es->SetSelectedGameObject(nullptr, &GetBaseEventData());
}

bool StandaloneInputModule::ShouldStartDrag(const Vector2& pressPosition, const Vector2& currentPosition,
                                            float threshold, bool useDragThreshold) {
    if (!useDragThreshold) return true;
    // Compares squares to avoid a root: with a threshold of 10, a move of (6, 8) gives 36 + 64 =
    // 100 and just starts the drag.
    return (pressPosition - currentPosition).sqrMagnitude() >= threshold * threshold;
}

// Stores the first hit for the pointer's present position, so callers set the position beforehand.
// The event system is not checked here; Process returns early when there is none.
void StandaloneInputModule::Raycast(PointerEventData& data) {
    EventSystem* es = eventSystem();
    es->RaycastAll(data, _raycastResultCache);
    data.SetPointerCurrentRaycast(FindFirstRaycast(_raycastResultCache));
    _raycastResultCache.clear();
}

// Clears the selection when the press lands on something that does not lead to the selected
// object. A press on empty space finds no handler and so deselects, while one on a child of the
// selected control finds that control and leaves it selected. Nothing new is selected here.
void StandaloneInputModule::DeselectIfSelectionChanged(GameObject* currentOverGo, BaseEventData& pointerEvent) {
    GameObject* selectHandler = ExecuteEvents::GetEventHandler<ISelectHandler>(currentOverGo);
    EventSystem* es = eventSystem();
    if (selectHandler != es->currentSelectedGameObject()) es->SetSelectedGameObject(nullptr, &pointerEvent);
}

void StandaloneInputModule::ProcessPress(PointerEventData& data) {
    GameObject* over = data.pointerCurrentRaycast().gameObject.get();
    data.SetEligibleForClick(true);
    data.SetDelta(Vector2::zero());
    data.SetDragging(false);
    data.SetUseDragThreshold(true);
    data.SetPressPosition(data.position());
    data.SetPointerPressRaycast(data.pointerCurrentRaycast());
    // Must come before the pointer-down event: a control that selects itself in OnPointerDown
    // would otherwise lose the selection again at once.
    DeselectIfSelectionChanged(over, data);
    if (data.pointerEnter() != over) HandlePointerExitAndEnter(data, over);

    GameObject* pressed = ExecuteEvents::ExecuteHierarchy(over, data, &IPointerDownHandler::OnPointerDown);
    GameObject* click = ExecuteEvents::GetEventHandler<IPointerClickHandler>(over);
    // An object that handles clicks but not pointer-down still counts as pressed, so repeated
    // clicks on it can be counted.
    if (!pressed) pressed = click;
    const float now = Time::unscaledTime();
    // The click time is that of the previous press, so presses are measured from one to the next.
    // A third quick press on the same object counts as 3.
    if (pressed && pressed == data.lastPress() && now - data.clickTime() < DoubleClickTime)
        data.SetClickCount(data.clickCount() + 1);
    else
        data.SetClickCount(1);
    data.SetPointerPress(pressed);
    data.SetRawPointerPress(over);
    data.SetPointerClick(click);
    data.SetClickTime(now);
    data.SetPointerDrag(ExecuteEvents::GetEventHandler<IDragHandler>(over));
    if (GameObject* drag = data.pointerDrag())
        ExecuteEvents::Execute(drag, data, &IInitializePotentialDragHandler::OnInitializePotentialDrag);
}

// Ends a press in a fixed order: pointer-up, then a click or a drop, then end-drag. A click needs
// the handler under the pointer to be the one found at press time, so sliding off a button before
// letting go gives none. A canceled release still sends pointer-up and end-drag, so that objects
// can leave their pressed or dragged state, but neither click nor drop.
void StandaloneInputModule::ProcessRelease(PointerEventData& data, bool canceled) {
    ExecuteEvents::Execute(data.pointerPress(), data, &IPointerUpHandler::OnPointerUp);
    GameObject* over = data.pointerCurrentRaycast().gameObject.get();
    GameObject* clickHandler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(over);
    if (!canceled && data.eligibleForClick() && data.pointerClick() && data.pointerClick() == clickHandler) {
        ExecuteEvents::Execute(data.pointerClick(), data, &IPointerClickHandler::OnPointerClick);
    } else if (!canceled && data.pointerDrag() && data.dragging()) {
        ExecuteEvents::ExecuteHierarchy(over, data, &IDropHandler::OnDrop);
    }
    data.SetEligibleForClick(false);
    data.SetPointerPress(nullptr);
    data.SetRawPointerPress(nullptr);
    data.SetPointerClick(nullptr);
    // The drag target and flag are cleared only after this, since the drop above and the end-drag
    // both depend on them.
    if (data.pointerDrag() && data.dragging())
        ExecuteEvents::Execute(data.pointerDrag(), data, &IEndDragHandler::OnEndDrag);
    data.SetDragging(false);
    data.SetPointerDrag(nullptr);
}

void StandaloneInputModule::ProcessDrag(PointerEventData& data) {
    GameObject* drag = data.pointerDrag();
    if (!data.IsPointerMoving() || !drag) return;
    if (!data.dragging()) {
        const float threshold = static_cast<float>(eventSystem()->pixelDragThreshold());
        // The distance is taken from the press position, not the last move, so many small moves
        // add up to a drag.
        if (ShouldStartDrag(data.pressPosition(), data.position(), threshold, data.useDragThreshold())) {
            ExecuteEvents::Execute(drag, data, &IBeginDragHandler::OnBeginDrag);
            data.SetDragging(true);
            // A press that turned into a drag is no longer a click.
            data.SetEligibleForClick(false);
        }
    }
    if (!data.dragging()) return;
    // When the drag belongs to another object than the press, such as a scrolling parent of a
    // button, the pressed one is released now and can no longer be clicked.
    if (data.pointerPress() != data.pointerDrag()) {
        ExecuteEvents::Execute(data.pointerPress(), data, &IPointerUpHandler::OnPointerUp);
        data.SetEligibleForClick(false);
        data.SetPointerPress(nullptr);
        data.SetRawPointerPress(nullptr);
        data.SetPointerClick(nullptr);
    }
    // Fetched again, because the handlers called above may have changed the drag target.
    if (GameObject* target = data.pointerDrag()) ExecuteEvents::Execute(target, data, &IDragHandler::OnDrag);
}

void StandaloneInputModule::ProcessPointer(const PointerInput& e) {
    const bool isFinger = e.touch && e.pointerId >= 0;
    if (isFinger && !_multiTouchEnabled) {
        // With multi-touch off, the first finger down is followed and the others are dropped.
        // After it lifts, a finger that is still down stays ignored; the next Down picks the new
        // one.
        if (e.kind == PointerInput::Kind::Down && _followedFinger < 0) _followedFinger = e.pointerId;
        if (e.pointerId != _followedFinger) return;
    }
    switch (e.kind) {
    case PointerInput::Kind::Down: {
        PointerEventData& data = PointerData(e.pointerId, e.touch);
        data.Reset();
        data.SetDelta(Vector2::zero());
        data.SetPosition(e.position);
        data.SetScrollDelta(Vector2::zero());
        data.SetButton(e.pointerId == PointerInput::MouseRight    ? PointerEventData::InputButton::Right
                       : e.pointerId == PointerInput::MouseMiddle ? PointerEventData::InputButton::Middle
                                                                  : PointerEventData::InputButton::Left);
        Raycast(data);
        ProcessPress(data);
        break;
    }
    case PointerInput::Kind::Move: {
        auto move = [&](PointerEventData& data) {
            data.Reset();
            // Taken before the position is overwritten: from (100, 50) to (104, 53) gives (4, 3).
            data.SetDelta(e.position - data.position());
            data.SetPosition(e.position);
            data.SetScrollDelta(Vector2::zero());
            Raycast(data);
            // Fingers hover only while down; the mouse always does.
            if (!data.isTouch() || data.pointerPress() || data.pointerDrag())
                HandlePointerExitAndEnter(data, data.pointerCurrentRaycast().gameObject.get());
            ProcessDrag(data);
        };
        if (isFinger) {
            if (PointerEventData* data = GetPointerData(e.pointerId)) move(*data);
            break;
        }
        // A mouse move moves the hovering pointer and every pressed button with it.
        move(PointerData(PointerInput::MouseLeft, false));
        // Right and middle have data only while pressed, since their release removes it; the left
        // button's data stays and serves as the hovering pointer.
        for (int id : {PointerInput::MouseRight, PointerInput::MouseMiddle})
            if (PointerEventData* data = GetPointerData(id)) move(*data);
        break;
    }
    case PointerInput::Kind::Up:
    case PointerInput::Kind::Cancel: {
        PointerEventData* data = GetPointerData(e.pointerId);
        if (!data) break;
        data->Reset();
        data->SetDelta(e.position - data->position());
        data->SetPosition(e.position);
        Raycast(*data);
        ProcessRelease(*data, e.kind == PointerInput::Kind::Cancel);
        if (isFinger) {
            // A lifted finger is nowhere any more, so its hover ends before its data goes.
            HandlePointerExitAndEnter(*data, nullptr);
            RemovePointerData(e.pointerId);
            if (e.pointerId == _followedFinger) _followedFinger = -1;
        } else if (e.pointerId != PointerInput::MouseLeft) {
            RemovePointerData(e.pointerId);
        } else {
            // The mouse is still there after the release, so its hover moves to whatever now lies
            // under it.
            GameObject* over = data->pointerCurrentRaycast().gameObject.get();
            if (over != data->pointerEnter()) HandlePointerExitAndEnter(*data, over);
        }
        break;
    }
    case PointerInput::Kind::Scroll: {
        PointerEventData& data = PointerData(PointerInput::MouseLeft, false);
        data.Reset();
        data.SetPosition(e.position);
        data.SetScrollDelta(e.scrollDelta);
        Raycast(data);
        GameObject* over = data.pointerCurrentRaycast().gameObject.get();
        ExecuteEvents::ExecuteHierarchy(over, data, &IScrollHandler::OnScroll);
        // Cleared so that the amount does not linger in the data that the left button and hovering
        // share.
        data.SetScrollDelta(Vector2::zero());
        break;
    }
    }
}

// Returns whether the selected object used the event, for example for text entry; Process then
// skips move and submit for this frame.
bool StandaloneInputModule::SendUpdateEventToSelectedObject() {
    EventSystem* es = eventSystem();
    GameObject* selected = es->currentSelectedGameObject();
    if (!selected) return false;
    BaseEventData& data = GetBaseEventData();
    ExecuteEvents::Execute(selected, data, &IUpdateSelectedHandler::OnUpdateSelected);
    return data.used();
}

// Sends at most one move per call. Each arrow key overwrites both axes, so the last one wins: Left
// followed by Up gives (0, 1), never a diagonal.
bool StandaloneInputModule::SendMoveEventToSelectedObject() {
    float x = 0.0f, y = 0.0f;
    for (const KeyEvent& key : KeyEventQueue::frameEvents()) {
        if (key.type != KeyEvent::Type::KeyDown) continue;
        switch (key.keyCode) {
        case KeyCode::LeftArrow: x = -1.0f, y = 0.0f; break;
        case KeyCode::RightArrow: x = 1.0f, y = 0.0f; break;
        case KeyCode::UpArrow: x = 0.0f, y = 1.0f; break;
        case KeyCode::DownArrow: x = 0.0f, y = -1.0f; break;
        default: break;
        }
    }
    if (x == 0.0f && y == 0.0f) return false;
    AxisEventData& axis = GetAxisEventData(x, y, 0.6f);
    EventSystem* es = eventSystem();
    if (axis.moveDir() != MoveDirection::None) ExecuteEvents::Execute(es->currentSelectedGameObject(), axis, &IMoveHandler::OnMove);
    return axis.used();
}

bool StandaloneInputModule::SendSubmitEventToSelectedObject() {
    EventSystem* es = eventSystem();
    GameObject* selected = es->currentSelectedGameObject();
    if (!selected) return false;
    BaseEventData& data = GetBaseEventData();
    // Unlike moves, each matching key press sends its own event, so two presses of Return in one
    // frame submit twice. They share one data object, and use by any of them counts.
    for (const KeyEvent& key : KeyEventQueue::frameEvents()) {
        if (key.type != KeyEvent::Type::KeyDown) continue;
        if (key.keyCode == KeyCode::Return) ExecuteEvents::Execute(selected, data, &ISubmitHandler::OnSubmit);
        else if (key.keyCode == KeyCode::Escape) ExecuteEvents::Execute(selected, data, &ICancelHandler::OnCancel);
    }
    return data.used();
}

void StandaloneInputModule::Process() {
    EventSystem* es = eventSystem();
    // The methods called below use the event system without checking it, so this check covers
    // them.
    if (!es) return;
    bool used = SendUpdateEventToSelectedObject();
    if (es->sendNavigationEvents()) {
        if (!used) used = SendMoveEventToSelectedObject();
        if (!used) SendSubmitEventToSelectedObject();
    }
    // Emptied before reading and again after handling, so no event is processed twice.
    _events.clear();
    input()->ReadPointerEvents(_events);
    for (size_t i = 0; i < _events.size(); ++i) ProcessPointer(_events[i]);
    _events.clear();
}

// Pointers, the followed finger and the input source are not listed, being state that exists only
// while running.
ENGINE_REFLECT_BASES(StandaloneInputModule, "Engine.StandaloneInputModule", BASES(BaseInputModule),
                     SERIALIZED_FIELD(_multiTouchEnabled), SERIALIZED_FIELD(_forceModuleActive));

} // namespace Engine
