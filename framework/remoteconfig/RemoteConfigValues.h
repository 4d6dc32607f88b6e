#pragma once

#include <map>
#include <string>

namespace Vantrel::Firebase {

// The remote values: key to text.
using RemoteConfigValues = std::map<std::string, std::string, std::less<>>;

} // namespace Vantrel::Firebase
