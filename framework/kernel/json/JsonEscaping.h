#pragma once

#include <string>
#include <string_view>

namespace Vantrel::Serialization::Json::Detail {

// Appends text escaped for use inside a JSON string.
void AppendEscaped(std::string& out, std::string_view value);

} // namespace Vantrel::Serialization::Json::Detail
