#pragma once

#include "framework/kernel/Exception.h"

#include <string>

namespace Vantrel {

// An operation that has no implementation (any more).
class NotImplementedException : public Exception {
public:
    explicit NotImplementedException(const std::string& message = "The method or operation is not implemented.")
        : Exception(message) {}
};

} // namespace Vantrel
