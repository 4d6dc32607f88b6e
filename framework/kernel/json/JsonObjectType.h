#pragma once

#include <cstdint>

namespace Vantrel::Serialization::Json {

// The kind of a JSON value; parsed leaves are String, Number, Boolean or Null.
enum class JsonObjectType : std::int32_t {
    String = 0,
    Object = 1,
    Number = 2,
    Boolean = 3,
    Array = 4,
    Null = 5
};

} // namespace Vantrel::Serialization::Json
