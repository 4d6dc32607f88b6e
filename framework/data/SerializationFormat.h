#pragma once

#include <cstdint>

namespace Vantrel::Data {

// Which kind of text a container's serializer writes.
enum class SerializationFormat : std::int32_t {
    Binary = 0,
    Json = 1,
};

} // namespace Vantrel::Data
