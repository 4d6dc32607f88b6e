#pragma once

#include "engine/core/Component.h"

#include <vector>

namespace Vantrel::UI {
class Window;
}

namespace Vantrel::UI::Internal {

// Marks a part of a scene whose windows the window service takes over when the scene has loaded.
// Its first-level windows are deactivated as soon as the group wakes.
class WindowGroup final : public ::Engine::Component {
public:
    // The first window found down each child, in child order.
    std::vector<Window*> GetWindows() const;

protected:
    void Awake() override;
};

} // namespace Vantrel::UI::Internal
