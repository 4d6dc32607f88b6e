#pragma once

#include "engine/core/Component.h"

#include <functional>

namespace Vantrel::UI::Internal {

// Lives on the window service's root and runs its callback once a frame, after the frame's updates.
class LateUpdateHook final : public ::Engine::Component {
public:
    std::function<void()> run;

protected:
    void LateUpdate() override;
};

} // namespace Vantrel::UI::Internal
