/*
 * Collects input events in a queue and turns them, once per frame, into the touch, key and mouse
 * state that the getters read. BeginFrame runs from a world hook: it ages last frame's state,
 * gives a replay its turn, applies the queue in order, then rebuilds the public touch list and the
 * simulated mouse button. Apply sends each event to the key and button sets or to the finger
 * methods, which work on _fingers; _touches is a filtered copy of that list. Down and up flags
 * last one frame, held flags until the release.
 */
#include "engine/input/InputSystem.h"

#include "engine/core/World.h"
#include "engine/input/SdlInputTranslator.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace Engine {

namespace {
// Input is read before anything else of the frame looks at it.
constexpr int kHookOrder = -100;

bool IsOver(TouchPhase phase) {
    return phase == TouchPhase::Ended || phase == TouchPhase::Canceled;
}
// The key must have passed ValidKey first, because the bitset's operator[] does no range check.
// The getters rely on && stopping before this is called.
size_t KeyIndex(KeyCode key) {
    return static_cast<size_t>(key);
}
bool ValidKey(KeyCode key) {
    return key > KeyCode::None && key < KeyCode::Count;
}
} // namespace

// The hook's callback captures this, so the destructor has to remove it, and the world must
// outlive the system.
InputSystem::InputSystem(World& world) : _world(world) {
    _queue.reserve(64);
    _applying.reserve(64);
    _fingers.reserve(10);
    _touches.reserve(10);
    _hook = world.AddHook(
        FramePhase::PlatformEvents, [this] { BeginFrame(); }, kHookOrder);
}

InputSystem::~InputSystem() {
    _world.RemoveHook(_hook);
}

void InputSystem::Enqueue(const InputEvent& event) {
    _queue.push_back(event);
}

void InputSystem::HandlePlatformEvent(const void* sdlEvent) {
    InputEvent event;
    if (SdlInputTranslator::Translate(sdlEvent, event)) Enqueue(event);
}

const Touch& InputSystem::GetTouch(int index) const {
    if (index < 0 || index >= touchCount())
        throw std::out_of_range("touch index " + std::to_string(index) + " is out of bounds");
    return _touches[static_cast<size_t>(index)];
}

bool InputSystem::GetKey(KeyCode key) const {
    return ValidKey(key) && _keysHeld[KeyIndex(key)];
}
bool InputSystem::GetKeyDown(KeyCode key) const {
    return ValidKey(key) && _keysDown[KeyIndex(key)];
}
bool InputSystem::GetKeyUp(KeyCode key) const {
    return ValidKey(key) && _keysUp[KeyIndex(key)];
}

// Button 0 is the real left button or the one simulated from touches. The two are stored apart, so
// lifting a finger does not release a real button that is still held.
bool InputSystem::GetMouseButton(int button) const {
    if (button < 0 || button >= kMouseButtons) return false;
    return _mouseHeld[static_cast<size_t>(button)] || (button == 0 && _simulatedHeld);
}
bool InputSystem::GetMouseButtonDown(int button) const {
    if (button < 0 || button >= kMouseButtons) return false;
    return _mouseDown[static_cast<size_t>(button)] || (button == 0 && _simulatedDown);
}
bool InputSystem::GetMouseButtonUp(int button) const {
    if (button < 0 || button >= kMouseButtons) return false;
    return _mouseUp[static_cast<size_t>(button)] || (button == 0 && _simulatedUp);
}

void InputSystem::StartPlayback(InputRecording recording) {
    _playback = std::make_unique<InputPlayback>(std::move(recording));
}

// A fresh recording is assigned because StopRecording moves the old one out. The next BeginFrame
// is frame 0, and the counter also advances through frames without input, so pauses keep their
// length.
void InputSystem::StartRecording() {
    _record = InputRecording();
    _recordFrame = 0;
    _recording = true;
}

InputRecording InputSystem::StopRecording() {
    _recording = false;
    return std::move(_record);
}

// References from GetTouch and the span from touches() hold only until the next call, which clears
// and refills _touches.
void InputSystem::BeginFrame() {
    // Fingers reported as lifted last frame are gone; the rest hold still until events say otherwise.
    std::erase_if(_fingers, [](const Finger& f) { return f.lifted && !f.endPending; });
    for (Finger& f : _fingers) {
        f.touch.deltaPosition = Vector2::zero();
        // A tap that landed and lifted within frame 10 was reported as Began there. In frame 11 it
        // becomes Ended here, and the erase at the start of frame 12 removes it.
        if (f.endPending) {
            f.touch.phase = f.pendingPhase;
            f.endPending = false;
        } else if (!f.lifted) {
            f.touch.phase = TouchPhase::Stationary;
        }
    }
    _keysDown.reset();
    _keysUp.reset();
    _mouseDown.reset();
    _mouseUp.reset();

    // This comes before the swap, so whatever the replay enqueues here is applied in this same
    // frame, behind the live events already waiting.
    if (_playback && !_playback->finished()) _playback->FeedFrame(*this);

    _applying.swap(_queue); // events queued while applying wait for the next frame
    for (const InputEvent& e : _applying) {
        Apply(e);
        if (_recording) _record.Add(_recordFrame, e);
    }
    _applying.clear();
    if (_recording) ++_recordFrame;

    _touches.clear();
    for (const Finger& f : _fingers)
        if (!f.ignored) _touches.push_back(f.touch);
    SimulateMouse();
}

void InputSystem::Apply(const InputEvent& e) {
    switch (e.type) {
    case InputEventType::TouchDown:
        FingerDown(e.pointer, false, e.position);
        break;
    case InputEventType::TouchMove:
        FingerMove(e.pointer, false, e.position);
        break;
    case InputEventType::TouchUp:
        FingerUp(e.pointer, false, e.position, TouchPhase::Ended);
        break;
    case InputEventType::TouchCancel:
        FingerUp(e.pointer, false, e.position, TouchPhase::Canceled);
        break;
    case InputEventType::MouseDown:
    case InputEventType::MouseUp: {
        if (e.pointer < 0 || e.pointer >= kMouseButtons) break;
        const auto button = static_cast<size_t>(e.pointer);
        _mousePosition = e.position;
        if (e.type == InputEventType::MouseDown && !_mouseHeld[button]) {
            _mouseHeld[button] = true;
            _mouseDown[button] = true;
            if (button == 0 && _mouseAsTouch) FingerDown(0, true, e.position);
        } else if (e.type == InputEventType::MouseUp && _mouseHeld[button]) {
            _mouseHeld[button] = false;
            _mouseUp[button] = true;
            // Not tied to _mouseAsTouch: if the option is switched off while the button is down,
            // the finger it made is still lifted. Without such a finger FingerUp does nothing.
            if (button == 0) FingerUp(0, true, e.position, TouchPhase::Ended);
        }
        break;
    }
    case InputEventType::MouseMove:
        _mousePosition = e.position;
        FingerMove(0, true, e.position);
        break;
    case InputEventType::KeyDown:
        if (!ValidKey(e.key) || _keysHeld[KeyIndex(e.key)]) break; // key repeats are no new presses
        _keysHeld[KeyIndex(e.key)] = true;
        _keysDown[KeyIndex(e.key)] = true;
        break;
    case InputEventType::KeyUp:
        if (!ValidKey(e.key) || !_keysHeld[KeyIndex(e.key)]) break;
        _keysHeld[KeyIndex(e.key)] = false;
        _keysUp[KeyIndex(e.key)] = true;
        break;
    }
}

// The source alone is not enough, as the mouse's 0 may also be a platform finger id. Lifted
// fingers are skipped, so one that lands again in the same frame gets a new entry. The pointer
// holds until _fingers is next added to or erased from.
InputSystem::Finger* InputSystem::FindDown(std::int64_t source, bool fromMouse) {
    for (Finger& f : _fingers)
        if (f.source == source && f.fromMouse == fromMouse && !f.lifted) return &f;
    return nullptr;
}

// Lifted fingers still in the list keep their number, so two touches reported in one frame never
// share it. With 0 and 2 taken the result is 1.
int InputSystem::FreeFingerId() const {
    for (int id = 0;; ++id) {
        const bool used = std::any_of(_fingers.begin(), _fingers.end(),
                                      [id](const Finger& f) { return !f.ignored && f.touch.fingerId == id; });
        if (!used) return id;
    }
}

void InputSystem::FingerDown(std::int64_t source, bool fromMouse, Vector2 position) {
    if (FindDown(source, fromMouse)) return; // already down: a repeated report
    Finger f;
    f.source = source;
    f.fromMouse = fromMouse;
    // Decided once, at landing: an ignored finger stays ignored until its own release, even if the
    // first finger lifts before it.
    f.ignored = !_multiTouchEnabled && std::any_of(_fingers.begin(), _fingers.end(), [](const Finger& other) {
        return !other.ignored && !other.lifted;
    });
    f.touch.fingerId = f.ignored ? -1 : FreeFingerId();
    f.touch.position = position;
    f.touch.phase = TouchPhase::Began;
    _fingers.push_back(f);
}

void InputSystem::FingerMove(std::int64_t source, bool fromMouse, Vector2 position) {
    Finger* f = FindDown(source, fromMouse);
    if (!f || f->ignored) return;
    // A finger that landed this frame stays Began with a zero delta. Otherwise moves add up: x
    // going 10, 14, 11 within a frame gives a delta of 1, and a finger that returns to its start
    // still counts as Moved.
    if (f->touch.phase != TouchPhase::Began) {
        f->touch.deltaPosition += position - f->touch.position;
        if (position.x != f->touch.position.x || position.y != f->touch.position.y)
            f->touch.phase = TouchPhase::Moved;
    }
    f->touch.position = position;
}

void InputSystem::FingerUp(std::int64_t source, bool fromMouse, Vector2 position, TouchPhase phase) {
    Finger* f = FindDown(source, fromMouse);
    if (!f) return;
    if (f->ignored) {
        // An ignored finger was never reported, so it goes at once, without an Ended frame.
        _fingers.erase(_fingers.begin() + (f - _fingers.data()));
        return;
    }
    // Has to run before lifted is set, since FindDown skips lifted fingers. It adds the last
    // stretch of movement to the delta.
    FingerMove(source, fromMouse, position);
    f->lifted = true;
    if (f->touch.phase == TouchPhase::Began) {
        f->endPending = true; // the frame still reports it landing; it ends next frame
        f->pendingPhase = phase;
    } else {
        f->touch.phase = phase;
    }
}

// Follows one platform finger at a time as mouse button 0. A finger is picked up only in its Began
// frame, so when the followed one lifts, others already resting on the screen do not press again.
// Fingers made from the mouse are left out, as the real button is already reported.
void InputSystem::SimulateMouse() {
    _simulatedDown = false;
    _simulatedUp = false;
    if (!_simulateMouseWithTouches) {
        // Switching the option off during a press still gives one frame of release.
        if (_simulatedHeld) _simulatedUp = true;
        _simulatedHeld = false;
        _simulatedFinger = -1;
        return;
    }
    const Finger* finger = nullptr;
    for (const Finger& f : _fingers)
        if (!f.ignored && !f.fromMouse && f.touch.fingerId == _simulatedFinger) finger = &f;
    if (!finger) {
        _simulatedFinger = -1;
        for (const Finger& f : _fingers)
            if (!f.ignored && !f.fromMouse && f.touch.phase == TouchPhase::Began) {
                finger = &f;
                _simulatedFinger = f.touch.fingerId;
                _simulatedDown = true;
                _simulatedHeld = true;
                break;
            }
    }
    if (!finger) return;
    _mousePosition = finger->touch.position;
    if (IsOver(finger->touch.phase)) {
        _simulatedUp = true;
        _simulatedHeld = false;
        _simulatedFinger = -1;
    }
}

} // namespace Engine
