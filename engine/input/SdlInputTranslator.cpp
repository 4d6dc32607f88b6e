/*
 * Converts single SDL events into the engine's input events and keeps no state between calls.
 * Translate finds the window an event belongs to, reads its size in points and pixels, and uses
 * that to place mouse and finger positions. Mouse positions arrive in points and finger positions
 * as fractions of the window, so each has its own conversion, and both flip y to count from the
 * bottom.
 */
#include "engine/input/SdlInputTranslator.h"

#include <SDL2/SDL.h>

namespace Engine {

namespace {

std::uint32_t WindowIdOf(const SDL_Event& e) {
    switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        return e.key.windowID;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        return e.button.windowID;
    case SDL_MOUSEMOTION:
        return e.motion.windowID;
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION:
        return e.tfinger.windowID;
    default:
        return 0;
    }
}

// Falls back from the event's own window to the focused ones. With no usable window the result
// stays at 1 by 1, which keeps the later division by the point size away from zero.
ScreenMetrics MetricsOf(const SDL_Event& e) {
    ScreenMetrics m;
    SDL_Window* window = SDL_GetWindowFromID(WindowIdOf(e));
    if (!window) window = SDL_GetKeyboardFocus();
    if (!window) window = SDL_GetMouseFocus();
    if (!window) return m;
    int w = 0, h = 0, pw = 0, ph = 0;
    SDL_GetWindowSize(window, &w, &h);
    SDL_GL_GetDrawableSize(window, &pw, &ph);
    if (w <= 0 || h <= 0) return m;
    // Without a drawable size, one point counts as one pixel.
    if (pw <= 0 || ph <= 0) {
        pw = w;
        ph = h;
    }
    m.pointWidth = static_cast<float>(w);
    m.pointHeight = static_cast<float>(h);
    m.pixelWidth = static_cast<float>(pw);
    m.pixelHeight = static_cast<float>(ph);
    return m;
}

// For a window of 400 by 300 points and 800 by 600 pixels, the point (100, 50) becomes x = 200 and
// y = 600 - 100 = 500.
Vector2 FromPoints(const ScreenMetrics& m, float x, float y) {
    return {x * m.pixelWidth / m.pointWidth, m.pixelHeight - y * m.pixelHeight / m.pointHeight};
}

// The numbering differs from SDL's, where the middle button comes before the right one. The
// results 0 to 4 fit InputSystem::kMouseButtons; -1 makes Translate drop the event.
int MouseButton(Uint8 sdlButton) {
    switch (sdlButton) {
    case SDL_BUTTON_LEFT:
        return 0;
    case SDL_BUTTON_RIGHT:
        return 1;
    case SDL_BUTTON_MIDDLE:
        return 2;
    case SDL_BUTTON_X1:
        return 3;
    case SDL_BUTTON_X2:
        return 4;
    default:
        return -1;
    }
}

} // namespace

// Takes SDL keycodes, which follow the keyboard layout, not physical positions. Letters, digits
// and F1 to F12 are consecutive in both enums, so an offset is enough: SDLK_c is 2 past SDLK_a and
// gives KeyCode::C. Reordering those runs in KeyCode would break this.
std::optional<KeyCode> SdlInputTranslator::KeyFromSdl(int key) {
    if (key >= SDLK_a && key <= SDLK_z)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (key - SDLK_a));
    if (key >= SDLK_0 && key <= SDLK_9)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (key - SDLK_0));
    if (key >= SDLK_F1 && key <= SDLK_F12)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (key - SDLK_F1));
    switch (key) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK:
        return KeyCode::Escape;
    case SDLK_BACKSPACE:
        return KeyCode::Backspace;
    case SDLK_TAB:
        return KeyCode::Tab;
    // Both Enter keys give the same code and so share one held state in InputSystem.
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        return KeyCode::Return;
    case SDLK_SPACE:
        return KeyCode::Space;
    case SDLK_DELETE:
        return KeyCode::Delete;
    case SDLK_INSERT:
        return KeyCode::Insert;
    case SDLK_HOME:
        return KeyCode::Home;
    case SDLK_END:
        return KeyCode::End;
    case SDLK_PAGEUP:
        return KeyCode::PageUp;
    case SDLK_PAGEDOWN:
        return KeyCode::PageDown;
    case SDLK_UP:
        return KeyCode::UpArrow;
    case SDLK_DOWN:
        return KeyCode::DownArrow;
    case SDLK_RIGHT:
        return KeyCode::RightArrow;
    case SDLK_LEFT:
        return KeyCode::LeftArrow;
    case SDLK_LSHIFT:
        return KeyCode::LeftShift;
    case SDLK_RSHIFT:
        return KeyCode::RightShift;
    case SDLK_LCTRL:
        return KeyCode::LeftControl;
    case SDLK_RCTRL:
        return KeyCode::RightControl;
    case SDLK_LALT:
        return KeyCode::LeftAlt;
    case SDLK_RALT:
        return KeyCode::RightAlt;
    case SDLK_MINUS:
        return KeyCode::Minus;
    case SDLK_EQUALS:
        return KeyCode::Equals;
    case SDLK_COMMA:
        return KeyCode::Comma;
    case SDLK_PERIOD:
        return KeyCode::Period;
    case SDLK_SLASH:
        return KeyCode::Slash;
    case SDLK_BACKQUOTE:
        return KeyCode::BackQuote;
    default:
        return std::nullopt;
    }
}

// The null check has to come first, because MetricsOf reads the event.
bool SdlInputTranslator::Translate(const void* sdlEvent, InputEvent& out) {
    if (!sdlEvent) return false;
    return Translate(sdlEvent, out, MetricsOf(*static_cast<const SDL_Event*>(sdlEvent)));
}

// `out` is written only when the result is true. Needs no window, as the metrics are passed in.
bool SdlInputTranslator::Translate(const void* sdlEvent, InputEvent& out, const ScreenMetrics& screen) {
    if (!sdlEvent) return false;
    const SDL_Event& e = *static_cast<const SDL_Event*>(sdlEvent);
    switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        if (e.key.repeat) return false;
        const auto key = KeyFromSdl(e.key.keysym.sym);
        if (!key) return false;
        out = InputEvent::Key(e.type == SDL_KEYDOWN ? InputEventType::KeyDown : InputEventType::KeyUp, *key);
        return true;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        // With mouseAsTouch on, letting these through would make one tap land as two fingers.
        if (e.button.which == SDL_TOUCH_MOUSEID) return false;
        const int button = MouseButton(e.button.button);
        if (button < 0) return false;
        out = InputEvent::Mouse(
            e.type == SDL_MOUSEBUTTONDOWN ? InputEventType::MouseDown : InputEventType::MouseUp, button,
            FromPoints(screen, static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
        return true;
    }
    case SDL_MOUSEMOTION:
        if (e.motion.which == SDL_TOUCH_MOUSEID) return false;
        // The button number 0 is a filler here: InputSystem does not read it for moves.
        out = InputEvent::Mouse(
            InputEventType::MouseMove, 0,
            FromPoints(screen, static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
        return true;
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION: {
        // The finger id becomes the event's pointer, which ties the later moves and the release to
        // this landing. In an 800 by 600 pixel window, (0.25, 0.25) becomes (200, 450).
        const InputEventType type = e.type == SDL_FINGERDOWN ? InputEventType::TouchDown
                                    : e.type == SDL_FINGERUP ? InputEventType::TouchUp
                                                             : InputEventType::TouchMove;
        // Finger positions are 0..1 across the window, from the top left.
        out = InputEvent::Touch(type, e.tfinger.fingerId,
                                {e.tfinger.x * screen.pixelWidth, (1.0f - e.tfinger.y) * screen.pixelHeight});
        return true;
    }
    default:
        return false;
    }
}

} // namespace Engine
