#pragma once

#include "framework/kernel/ArgumentException.h"

#include <string>

namespace Vantrel {

// A required argument that was missing (null).
class ArgumentNullException : public ArgumentException {
public:
    explicit ArgumentNullException(std::string paramName,
                                   const std::string& message = "Value cannot be null.")
        : ArgumentException(message, std::move(paramName)) {}
};

} // namespace Vantrel
