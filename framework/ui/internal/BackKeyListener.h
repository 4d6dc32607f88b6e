#pragma once

#include "engine/core/Component.h"
#include "engine/input/KeyCode.h"

#include <functional>

namespace Vantrel::UI::Internal {

// Lives on the window service's root and reports each frame in which the back key went down.
class BackKeyListener final : public ::Engine::Component {
public:
    ::Engine::KeyCode key = ::Engine::KeyCode::Escape;
    std::function<void()> pressed;

protected:
    void Update() override;
};

} // namespace Vantrel::UI::Internal
