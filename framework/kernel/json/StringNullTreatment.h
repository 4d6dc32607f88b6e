#pragma once

#include <cstdint>

namespace Vantrel::Serialization::Json {

// What the JSON object reader makes of a leaf whose text is exactly "null", quoted or not.
enum class StringNullTreatment : std::int32_t {
    Default = 0,      // the field becomes null: empty text, zero, an empty pointer or optional
    NullToString = 1, // converted like any other text: a text field receives "null"
};

} // namespace Vantrel::Serialization::Json
