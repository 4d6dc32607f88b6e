#pragma once

#include "engine/core/Event.h"

namespace Vantrel {

// The platform plug-in's signals that block and release all touches; the activity follows them.
// The plug-in service registers an implementation for this contract (CoreSeam).
class IActivityTouchSignals {
public:
    virtual ~IActivityTouchSignals() = default;

    virtual ::Engine::Event<>& DisableAllTouches() = 0;
    virtual ::Engine::Event<>& EnableAllTouches() = 0;
};

} // namespace Vantrel
