#pragma once

#include "framework/kernel/Exception.h"

#include <string>

namespace Vantrel {

// An operation this type does not offer.
class NotSupportedException : public Exception {
public:
    explicit NotSupportedException(const std::string& message = "Specified method is not supported.")
        : Exception(message) {}
};

} // namespace Vantrel
