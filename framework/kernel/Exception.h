#pragma once

#include <stdexcept>
#include <string>

namespace Vantrel {

// Base of the framework's exceptions; also thrown as it is for general failures.
class Exception : public std::runtime_error {
public:
    explicit Exception(const std::string& message) : std::runtime_error(message) {}

    std::string Message() const { return what(); }
};

} // namespace Vantrel
