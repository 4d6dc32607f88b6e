#pragma once
// Where the UI's input module reads pointers from: the presses, moves and releases of fingers and
// mouse buttons, each with a pointer id and a screen position (pixels from the bottom left), in the
// order they happened. The engine's input feeds one (EngineInputPointerSource); tests and replays
// push events into a queue of their own (QueuedPointerInput).
#include "engine/math/Vector2.h"

#include <vector>

namespace Engine {

struct PointerInput {
    enum class Kind { Down, Move, Up, Cancel, Scroll };
    Kind kind = Kind::Move;
    // Fingers: their id (0 and up). Mouse buttons: -1 left, -2 right, -3 middle.
    int pointerId = 0;
    Vector2 position;
    Vector2 scrollDelta;
    bool touch = true;

    static constexpr int MouseLeft = -1;
    static constexpr int MouseRight = -2;
    static constexpr int MouseMiddle = -3;
};

class IPointerInputSource {
public:
    virtual ~IPointerInputSource() = default;
    // Appends the pointer events of this frame.
    virtual void ReadPointerEvents(std::vector<PointerInput>& events) = 0;
    // Whether a mouse moves a hovering pointer (so things highlight without a press).
    virtual bool mousePresent() const { return false; }
};

// Pointer events pushed by code, handed to the module at its next frame.
class QueuedPointerInput final : public IPointerInputSource {
public:
    void Down(int fingerId, const Vector2& position) { Push(PointerInput::Kind::Down, fingerId, position, true); }
    void Move(int fingerId, const Vector2& position) { Push(PointerInput::Kind::Move, fingerId, position, true); }
    void Up(int fingerId, const Vector2& position) { Push(PointerInput::Kind::Up, fingerId, position, true); }
    void Cancel(int fingerId, const Vector2& position) { Push(PointerInput::Kind::Cancel, fingerId, position, true); }
    // button 0 left, 1 right, 2 middle.
    void MouseDown(int button, const Vector2& position) { Push(PointerInput::Kind::Down, -1 - button, position, false); }
    void MouseUp(int button, const Vector2& position) { Push(PointerInput::Kind::Up, -1 - button, position, false); }
    void MouseMove(const Vector2& position) { Push(PointerInput::Kind::Move, PointerInput::MouseLeft, position, false); }
    void Scroll(const Vector2& position, const Vector2& delta) {
        PointerInput e{PointerInput::Kind::Scroll, PointerInput::MouseLeft, position, delta, false};
        _queue.push_back(e);
    }
    void Push(const PointerInput& e) { _queue.push_back(e); }

    void ReadPointerEvents(std::vector<PointerInput>& events) override {
        events.insert(events.end(), _queue.begin(), _queue.end());
        _queue.clear();
    }
    bool mousePresent() const override { return _mousePresent; }
    void SetMousePresent(bool value) { _mousePresent = value; }

private:
    void Push(PointerInput::Kind kind, int id, const Vector2& position, bool touch) {
        _queue.push_back({kind, id, position, {}, touch});
    }
    std::vector<PointerInput> _queue;
    bool _mousePresent = false;
};

} // namespace Engine
