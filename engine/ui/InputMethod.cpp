/*
 * Keeps the composition text, its cursor position and the mode in one process-wide record, which
 * the static accessors read and write without locking.
 */
#include "engine/ui/InputMethod.h"

namespace Engine {
namespace {
struct State {
    std::string composition;
    Vector2 cursor;
    IMECompositionMode mode = IMECompositionMode::Auto;
};
// Built on the first call; compositionString hands out a reference into it, so later sets show
// through that reference.
State& state() {
    static State s;
    return s;
}
} // namespace

const std::string& InputMethod::compositionString() { return state().composition; }
void InputMethod::SetCompositionString(std::string value) { state().composition = std::move(value); }
Vector2 InputMethod::compositionCursorPos() { return state().cursor; }
void InputMethod::SetCompositionCursorPos(const Vector2& value) { state().cursor = value; }
IMECompositionMode InputMethod::imeCompositionMode() { return state().mode; }
void InputMethod::SetImeCompositionMode(IMECompositionMode value) { state().mode = value; }
void InputMethod::Reset() { state() = State{}; }

} // namespace Engine
