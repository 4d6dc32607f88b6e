#include "engine/input/InputPlayback.h"

#include "engine/core/Application.h"
#include "engine/input/InputSystem.h"

namespace Engine {

void InputPlayback::FeedFrame(InputSystem& input) {
    const auto& frames = _recording.frames();
    if (_next < frames.size() && frames[_next].frame == _frame) {
        for (const InputEvent& e : frames[_next].events) {
            input.Enqueue(e);
            // The window raises the back key's event for live input; a replay stands in for the window.
            if (e.type == InputEventType::KeyDown && e.key == KeyCode::Escape) Application::RaiseBack();
        }
        ++_next;
    }
    ++_frame;
}

} // namespace Engine
