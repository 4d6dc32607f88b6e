#pragma once

#include <stdexcept>
#include <string>

namespace Engine {

// Raised when a key cannot be read or a cipher operation fails; the message names the operation and
// carries the library's own reason.
class CryptoError : public std::runtime_error {
public:
    explicit CryptoError(const std::string& message) : std::runtime_error(message) {}
};

// Builds a CryptoError for `operation`, appending the oldest queued library error and clearing the queue.
[[nodiscard]] CryptoError MakeCryptoError(const std::string& operation);

} // namespace Engine
