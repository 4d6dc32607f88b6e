/*
 * Carries a message about unreadable JSON text and, if given, the exception behind it.
 */
#pragma once

#include "framework/kernel/Exception.h"

#include <exception>
#include <string>

namespace Vantrel::Serialization::Json {

// Text that the JSON parser cannot read.
class InvalidJsonFormatException : public Exception {
public:
    InvalidJsonFormatException() : Exception("The JSON text is not valid.") {}
    explicit InvalidJsonFormatException(const std::string& message) : Exception(message) {}
    InvalidJsonFormatException(const std::string& message, std::exception_ptr innerException)
        : Exception(message), _innerException(std::move(innerException)) {}

    const std::exception_ptr& InnerException() const { return _innerException; }

private:
    // Null unless the constructor with two arguments was used; test it before
    // std::rethrow_exception, which must not receive a null pointer.
    std::exception_ptr _innerException;
};

} // namespace Vantrel::Serialization::Json
