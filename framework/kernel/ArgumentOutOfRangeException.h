#pragma once

#include "framework/kernel/ArgumentException.h"

#include <string>

namespace Vantrel {

// An argument outside the values the called operation accepts.
class ArgumentOutOfRangeException : public ArgumentException {
public:
    explicit ArgumentOutOfRangeException(std::string paramName, const std::string& message =
                                                                    "Specified argument was out of the range "
                                                                    "of valid values.")
        : ArgumentException(message, std::move(paramName)) {}
};

} // namespace Vantrel
