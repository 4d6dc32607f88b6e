#pragma once

#include <cstdint>

namespace Vantrel::Serialization::JsonSchema {

// Which editing views show a configuration field.
enum class DisplayFidelityLevel : std::int32_t {
    All = 0,
    Default = 1,
    Advanced = 2,
    Basic = 3,
};

} // namespace Vantrel::Serialization::JsonSchema
