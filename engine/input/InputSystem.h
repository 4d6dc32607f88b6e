#pragma once
// The input state of a world: touches, keys and mouse buttons as they stand this frame. Platform events
// (and a replay's events) are queued as they come and applied together at the start of the next frame,
// so a whole frame sees one consistent state. Made per world: World::Extension<InputSystem>(); `Input`
// reads the current world's.
//
// On desktop the left mouse button also acts as a finger (mouseAsTouch), so touch controls work with a
// mouse; with simulateMouseWithTouches the first finger also presses mouse button 0. Everything here
// runs on the main thread.
#include "engine/input/InputEvent.h"
#include "engine/input/InputPlayback.h"
#include "engine/input/InputRecording.h"
#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"
#include "engine/math/Vector3.h"

#include <bitset>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace Engine {

class World;

class InputSystem {
public:
    static constexpr int kMouseButtons = 5;

    explicit InputSystem(World& world);
    ~InputSystem();
    InputSystem(const InputSystem&) = delete;
    InputSystem& operator=(const InputSystem&) = delete;

    // Queues an event for the start of the next frame.
    void Enqueue(const InputEvent& event);
    // Translates a window event (an SDL_Event) and queues it; the app hands every window event here.
    void HandlePlatformEvent(const void* sdlEvent);

    int touchCount() const { return static_cast<int>(_touches.size()); }
    // Throws std::out_of_range for an index outside 0 .. touchCount() - 1.
    const Touch& GetTouch(int index) const;
    std::span<const Touch> touches() const { return _touches; }

    bool GetKey(KeyCode key) const;     // held down
    bool GetKeyDown(KeyCode key) const; // pressed this frame
    bool GetKeyUp(KeyCode key) const;   // released this frame
    bool GetMouseButton(int button) const;
    bool GetMouseButtonDown(int button) const;
    bool GetMouseButtonUp(int button) const;
    // Screen pixels from the bottom left; z is 0.
    Vector3 mousePosition() const { return {_mousePosition.x, _mousePosition.y, 0.0f}; }

    // With multi-touch off only one finger is reported at a time; others are ignored until lifted.
    bool multiTouchEnabled() const { return _multiTouchEnabled; }
    void SetMultiTouchEnabled(bool value) { _multiTouchEnabled = value; }
    bool simulateMouseWithTouches() const { return _simulateMouseWithTouches; }
    void SetSimulateMouseWithTouches(bool value) { _simulateMouseWithTouches = value; }
    bool mouseAsTouch() const { return _mouseAsTouch; }
    void SetMouseAsTouch(bool value) { _mouseAsTouch = value; }

    // Replays a recording from the next frame on, alongside any live input.
    void StartPlayback(InputRecording recording);
    void StopPlayback() { _playback.reset(); }
    // The replay under way or finished; null when none was started.
    const InputPlayback* playback() const { return _playback.get(); }

    // Captures every event applied from the next frame on, numbered from that frame.
    void StartRecording();
    InputRecording StopRecording();
    bool isRecording() const { return _recording; }

    // Applies the queued events: the frame does this at its start.
    void BeginFrame();

private:
    struct Finger {
        std::int64_t source = 0; // the platform's finger id (or 0 for the mouse)
        bool fromMouse = false;
        bool ignored = false; // a second finger while multi-touch is off
        bool lifted = false;
        bool endPending = false; // began and ended within one frame: reports Ended next frame
        TouchPhase pendingPhase = TouchPhase::Ended;
        Touch touch;
    };

    void Apply(const InputEvent& event);
    Finger* FindDown(std::int64_t source, bool fromMouse);
    void FingerDown(std::int64_t source, bool fromMouse, Vector2 position);
    void FingerMove(std::int64_t source, bool fromMouse, Vector2 position);
    void FingerUp(std::int64_t source, bool fromMouse, Vector2 position, TouchPhase phase);
    int FreeFingerId() const;
    void SimulateMouse();

    World& _world;
    int _hook = 0;
    std::vector<InputEvent> _queue;
    std::vector<InputEvent> _applying;
    std::vector<Finger> _fingers;
    std::vector<Touch> _touches;

    using KeySet = std::bitset<static_cast<size_t>(KeyCode::Count)>;
    KeySet _keysHeld, _keysDown, _keysUp;
    std::bitset<kMouseButtons> _mouseHeld, _mouseDown, _mouseUp;
    Vector2 _mousePosition;
    int _simulatedFinger = -1;
    bool _simulatedHeld = false, _simulatedDown = false, _simulatedUp = false;

    bool _multiTouchEnabled = true;
    bool _simulateMouseWithTouches = true;
    bool _mouseAsTouch = true;

    std::unique_ptr<InputPlayback> _playback;
    bool _recording = false;
    long long _recordFrame = 0;
    InputRecording _record;
};

} // namespace Engine
