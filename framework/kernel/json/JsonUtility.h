#pragma once

#include <string>
#include <string_view>

namespace Vantrel::Serialization::Json {

class JsonUtility {
public:
    // Breaks compact JSON into lines indented with tabs; text inside strings is left alone.
    static std::string PrettyPrintJson(std::string_view json);
    // Whether the whole text is a JSON number: no blanks, no leading "+" or zeros, no NaN or Infinity.
    static bool IsValidJsonNumber(std::string_view text);
};

} // namespace Vantrel::Serialization::Json
