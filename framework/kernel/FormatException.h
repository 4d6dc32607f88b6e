#pragma once

#include "framework/kernel/Exception.h"

#include <string>

namespace Vantrel {

// Text that does not have the expected format.
class FormatException : public Exception {
public:
    explicit FormatException(
        const std::string& message = "One of the identified items was in an invalid format.")
        : Exception(message) {}
};

} // namespace Vantrel
