#pragma once

#include "engine/core/Event.h"

#include <string>

namespace Vantrel {

// An application state as the activity service sees it.
class IActivityState {
public:
    virtual ~IActivityState() = default;

    virtual const std::string& Identifier() const = 0;
    // Raised with the state when it is left.
    virtual ::Engine::Event<IActivityState*>& Exited() = 0;
};

} // namespace Vantrel
