#pragma once

#include "engine/core/Object.h"
#include "framework/kernel/events/EventParameterComponent.h"

#include <cstdint>
#include <string>

namespace Vantrel::Events {

// The fixed argument values of an action; only the one matching its parameter type is used.
struct EventActionParameters {
    ::Engine::Ref<EventParameterComponent> parametersComponent;
    std::string stringParameter;
    float floatParameter = 0.0f;
    std::int32_t intParameter = 0;
    bool boolParameter = false;
};

} // namespace Vantrel::Events
