/*
 * Keeps one current keyboard in a state shared by the static methods. Open replaces it with a new
 * visible one and returns the same object the state holds, so a status set through either is seen
 * by both. visible() and area() follow from that status; a finished keyboard stays current until
 * the next Open or Reset.
 */
#include "engine/ui/TouchScreenKeyboard.h"

#include "engine/render/Screen.h"

namespace Engine {
namespace {
struct State {
    bool supported = false;
    bool hideInput = false;
    std::shared_ptr<TouchScreenKeyboard> current;
};
State& state() {
    static State s;
    return s;
}
} // namespace

std::shared_ptr<TouchScreenKeyboard> TouchScreenKeyboard::Open(std::string text, TouchScreenKeyboardType keyboardType,
                                                               bool autocorrection, bool multiline, bool secure, bool,
                                                               std::string textPlaceholder) {
    State& s = state();
    // A keyboard already done or cancelled keeps its status, so its holder can still read how it
    // ended.
    if (s.current && s.current->active()) s.current->_status = Status::LostFocus;
    std::shared_ptr<TouchScreenKeyboard> keyboard(new TouchScreenKeyboard());
    keyboard->_text = std::move(text);
    keyboard->_type = keyboardType;
    // A secure field gets no autocorrection, even when the caller asks for it.
    keyboard->_autocorrection = autocorrection && !secure;
    keyboard->_multiline = multiline;
    keyboard->_secure = secure;
    keyboard->_placeholder = std::move(textPlaceholder);
    s.current = keyboard;
    return keyboard;
}

const std::shared_ptr<TouchScreenKeyboard>& TouchScreenKeyboard::current() { return state().current; }
bool TouchScreenKeyboard::isSupported() { return state().supported; }
void TouchScreenKeyboard::SetSupported(bool value) { state().supported = value; }
bool TouchScreenKeyboard::hideInput() { return state().hideInput; }
void TouchScreenKeyboard::SetHideInput(bool value) { state().hideInput = value; }

bool TouchScreenKeyboard::visible() {
    const auto& k = state().current;
    return k && k->active();
}

Rect TouchScreenKeyboard::area() {
    // A stand-in keyboard covers the lower 40 % of the screen while it is open.
    if (!visible()) return {};
    // A 1000 by 2000 screen gives a height of 2000 * 0.4 = 800.
    return {0.0f, 0.0f, static_cast<float>(Screen::width()), static_cast<float>(Screen::height()) * 0.4f};
}

void TouchScreenKeyboard::Reset() { state() = State{}; }

void TouchScreenKeyboard::SetActive(bool value) {
    if (value) _status = Status::Visible;
    else if (_status == Status::Visible) _status = Status::LostFocus;
}

} // namespace Engine
