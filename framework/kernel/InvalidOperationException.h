#pragma once

#include "framework/kernel/Exception.h"

#include <string>

namespace Vantrel {

// A call that is not valid for the object's current state.
class InvalidOperationException : public Exception {
public:
    explicit InvalidOperationException(
        const std::string& message = "Operation is not valid due to the current state of the object.")
        : Exception(message) {}
};

} // namespace Vantrel
