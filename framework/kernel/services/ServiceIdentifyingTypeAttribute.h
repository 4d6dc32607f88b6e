#pragma once

#include "engine/core/Attribute.h"

namespace Vantrel {

// Marks a contract under which the plain services implementing it are known and matched.
class ServiceIdentifyingTypeAttribute final : public ::Engine::Attribute {};

} // namespace Vantrel
