#pragma once

#include "engine/core/Component.h"

namespace Vantrel::UI::Internal {

// Marks scene objects that only carried windows: destroyed once the window service took them over.
class PurgeableUIHierarchy final : public ::Engine::Component {
public:
    void Purge();
};

} // namespace Vantrel::UI::Internal
