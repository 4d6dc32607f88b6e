/*
 * Turns the calling thread's OpenSSL error queue into one exception message; with an empty queue
 * the message is the operation alone.
 */
#include "engine/crypto/CryptoError.h"

#include <openssl/err.h>

namespace Engine {

CryptoError MakeCryptoError(const std::string& operation) {
    std::string message = operation;
    if (const unsigned long code = ERR_get_error(); code != 0) {
        char reason[256];
        ERR_error_string_n(code, reason, sizeof reason);
        message += ": ";
        message += reason;
    }
    // Leftover entries would otherwise be given as the reason for a later, unrelated failure.
    ERR_clear_error();
    return CryptoError(message);
}

} // namespace Engine
