#pragma once

#include "framework/kernel/Exception.h"

#include <string>

namespace Vantrel {

// An operation a type declares but does not carry out.
class NotImplementedException : public Exception {
public:
    explicit NotImplementedException(const std::string& message = "The method or operation is not implemented.")
        : Exception(message) {}
};

} // namespace Vantrel
