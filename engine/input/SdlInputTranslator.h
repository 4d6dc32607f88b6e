#pragma once
// Turns the window's SDL events into input events: keys (the Android back key reads as Escape), mouse
// buttons and motion, and fingers, in screen pixels from the bottom left.
#include "engine/input/InputEvent.h"

#include <optional>

namespace Engine {

// The window's size in SDL's coordinates (points) and in pixels, to convert positions.
struct ScreenMetrics {
    float pointWidth = 1.0f;
    float pointHeight = 1.0f;
    float pixelWidth = 1.0f;
    float pixelHeight = 1.0f;
};

class SdlInputTranslator {
public:
    // False for events that are no input, for keys the game does not know, and for the mouse events SDL
    // makes up from touches (the fingers themselves arrive as touches).
    static bool Translate(const void* sdlEvent, InputEvent& out);
    // The same with the window's metrics given rather than looked up.
    static bool Translate(const void* sdlEvent, InputEvent& out, const ScreenMetrics& screen);

    static std::optional<KeyCode> KeyFromSdl(int sdlKeycode);
};

} // namespace Engine
