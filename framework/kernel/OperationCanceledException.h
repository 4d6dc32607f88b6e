#pragma once

#include "framework/kernel/Exception.h"

#include <string>

namespace Vantrel {

// An operation or awaited task that was cancelled before it completed.
class OperationCanceledException : public Exception {
public:
    explicit OperationCanceledException(const std::string& message = "The operation was canceled.")
        : Exception(message) {}
};

} // namespace Vantrel
