#pragma once

#include "framework/kernel/Exception.h"

#include <string>

namespace Vantrel {

// A key that a lookup required was not present.
class KeyNotFoundException : public Exception {
public:
    explicit KeyNotFoundException(
        const std::string& message = "The given key was not present in the dictionary.")
        : Exception(message) {}
};

} // namespace Vantrel
