#pragma once

#include "framework/kernel/ArgumentException.h"

#include <string>

namespace Vantrel {

// An argument outside the values the called operation accepts; keeps the value's text.
class ArgumentOutOfRangeException : public ArgumentException {
public:
    ArgumentOutOfRangeException(
        std::string paramName, std::string actualValue,
        const std::string& message = "Specified argument was out of the range of valid values.")
        : ArgumentException(message, std::move(paramName)), _actualValue(std::move(actualValue)) {}

    const std::string& ActualValue() const { return _actualValue; }

private:
    std::string _actualValue;
};

} // namespace Vantrel
