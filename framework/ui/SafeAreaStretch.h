#pragma once

#include "engine/core/Component.h"

namespace Vantrel::UI {

class Window;

// Placed on parts of a window (backgrounds, mostly) that reach past the safe area to the screen
// edges again: its rectangle fills the parent and grows outward by the insets of the window's canvas
// on the chosen edges, plus a small overlap against seams.
class SafeAreaStretch final : public ::Engine::Component {
public:
    bool alwaysAddSmallPadding = true;
    float smallPadding = 2.0f;
    bool stretchToTheRight = true;
    bool stretchToTheLeft = true;
    bool stretchToTheTop = true;
    bool stretchToTheBottom = true;

    // Stretches this part for the canvas `window` is drawn on; called when the window binds to its
    // hierarchy.
    void Apply(const Window& window);

protected:
    bool ReceivesFrameCallbacks() const override { return false; }
};

} // namespace Vantrel::UI
