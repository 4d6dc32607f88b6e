/*
 * An exception whose message can name the parameter at fault, which is also kept separately.
 */
#pragma once

#include "framework/kernel/Exception.h"

#include <string>

namespace Vantrel {

// An argument that the called operation does not accept.
class ArgumentException : public Exception {
public:
    // "Bad value" with "id" reads "Bad value (Parameter 'id')". The base is built before the move
    // takes paramName.
    explicit ArgumentException(const std::string& message = "Value does not fall within the expected range.",
                               std::string paramName = {})
        : Exception(paramName.empty() ? message : message + " (Parameter '" + paramName + "')"),
          _paramName(std::move(paramName)) {}

    const std::string& ParamName() const { return _paramName; }

private:
    std::string _paramName;
};

} // namespace Vantrel
