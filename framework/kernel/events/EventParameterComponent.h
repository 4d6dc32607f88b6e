#pragma once

#include "engine/core/Component.h"

namespace Vantrel::Events {

// Base of the components that carry the argument values of an event command.
class EventParameterComponent : public ::Engine::Component {
public:
    ::Engine::Ref<::Engine::Object> eventHost; // for the editing tool only

protected:
    bool ReceivesFrameCallbacks() const override { return false; }
};

} // namespace Vantrel::Events
