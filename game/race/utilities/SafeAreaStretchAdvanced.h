#pragma once
// Makes a framework window's rectangle fill its parent and reach a small padding beyond it, on both
// edges or only the top or the bottom. It acts when it starts, and only on an object with a window.
#include "engine/core/Component.h"

namespace Vantrel::UI {

class Window;

class SafeAreaStretchAdvanced final : public ::Engine::Component {
public:
    enum class StretchMode {
        Both = 0,
        OnlyTop = 1,
        OnlyBottom = 2,
    };

    bool alwaysAddSmallPadding = true;
    float smallPadding = 2.0f; // canvas units
    StretchMode stretchMode = StretchMode::Both;

    // Applies the stretch; the window is not used.
    void Apply(const Window* window);

protected:
    void Start() override;
};

} // namespace Vantrel::UI
