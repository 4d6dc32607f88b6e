#pragma once

#include "engine/core/Attribute.h"

namespace Vantrel::Config {

// Marks a field that is not to be written into the configuration document when nodes are exported.
class DontSerializeToConfig final : public Engine::Attribute {};

} // namespace Vantrel::Config
