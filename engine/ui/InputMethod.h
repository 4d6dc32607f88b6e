#pragma once
// The input-method editor's state for text fields: the text being composed (shown at the caret before
// it is committed), where the composition window goes, and whether composition is on. The platform (or
// a test) sets the composition; fields read it. Main thread only.
#include "engine/math/Vector2.h"

#include <string>

namespace Engine {

enum class IMECompositionMode { Auto = 0, On = 1, Off = 2 };

class InputMethod {
public:
    static const std::string& compositionString();
    static void SetCompositionString(std::string value);
    // Screen position of the composition window, following the caret.
    static Vector2 compositionCursorPos();
    static void SetCompositionCursorPos(const Vector2& value);
    static IMECompositionMode imeCompositionMode();
    static void SetImeCompositionMode(IMECompositionMode value);
    // Nothing composed, automatic mode.
    static void Reset();
};

} // namespace Engine
