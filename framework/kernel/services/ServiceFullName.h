#pragma once

#include "framework/kernel/services/ICoreServiceBase.h"

#include <string>

namespace Vantrel {

// The registered full name of a service's concrete class, for messages (the C++ name when the class
// is not registered).
std::string ServiceFullName(const ICoreServiceBase& service);

} // namespace Vantrel
