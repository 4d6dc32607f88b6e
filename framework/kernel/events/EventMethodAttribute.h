#pragma once

#include "engine/core/Attribute.h"

namespace Vantrel::Events {

// Marks a class whose static methods are offered to designers as event commands.
class EventMethodAttribute final : public ::Engine::Attribute {};

} // namespace Vantrel::Events
