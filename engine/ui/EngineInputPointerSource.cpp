/*
 * Appends this frame's finger and mouse changes to the caller's list, fingers first, and remembers
 * the mouse position to tell movement from rest.
 */
#include "engine/ui/EngineInputPointerSource.h"

#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"

namespace Engine {

void EngineInputPointerSource::ReadPointerEvents(std::vector<PointerInput>& events) {
    InputSystem& input = Input::system();
    for (const Touch& touch : input.touches()) {
        PointerInput e;
        e.pointerId = touch.fingerId;
        e.position = touch.position;
        e.touch = true;
        switch (touch.phase) {
        case TouchPhase::Began: e.kind = PointerInput::Kind::Down; break;
        case TouchPhase::Moved: e.kind = PointerInput::Kind::Move; break;
        // A resting finger has nothing to report; continue skips the push below.
        case TouchPhase::Stationary: continue;
        case TouchPhase::Ended: e.kind = PointerInput::Kind::Up; break;
        case TouchPhase::Canceled: e.kind = PointerInput::Kind::Cancel; break;
        }
        events.push_back(e);
    }
    const Vector3 mouse3 = input.mousePosition();
    const Vector2 mouse{mouse3.x, mouse3.y};
    // When the input turns the left button into a touch, the loop above has already reported it,
    // so button 0 is left out here.
    const int firstButton = input.mouseAsTouch() ? 1 : 0;
    if (input.touchCount() == 0 && !(mouse == _lastMouse))
        events.push_back({PointerInput::Kind::Move, PointerInput::MouseLeft, mouse, {}, false});
    for (int button = firstButton; button < 3; ++button) {
        // Buttons 0, 1 and 2 become ids -1, -2 and -3.
        const int id = -1 - button;
        if (input.GetMouseButtonDown(button)) events.push_back({PointerInput::Kind::Down, id, mouse, {}, false});
        else if (input.GetMouseButton(button) && !(mouse == _lastMouse))
            events.push_back({PointerInput::Kind::Move, id, mouse, {}, false});
        if (input.GetMouseButtonUp(button)) events.push_back({PointerInput::Kind::Up, id, mouse, {}, false});
    }
    // Updated last, so the comparisons above see the previous position.
    _lastMouse = mouse;
}

} // namespace Engine
