#pragma once

#include "framework/kernel/json/Json.h"

#include <string>
#include <string_view>

namespace Vantrel::Serialization::JsonSchema {

// A text as a JSON string.
inline std::string Quoted(std::string_view text) {
    return Json::Json::Enquote(Json::Json::Escape(text));
}

} // namespace Vantrel::Serialization::JsonSchema
