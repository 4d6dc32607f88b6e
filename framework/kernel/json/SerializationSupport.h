#pragma once

#include <cstdint>

namespace Vantrel::Serialization::Json {

// Who can store a field of a configuration node.
enum class SerializationSupport : std::int32_t {
    Engine = 0,      // the engine's own serializer
    CoreGeneric = 1, // only the node's generic data
    None = 2,        // nothing
};

} // namespace Vantrel::Serialization::Json
