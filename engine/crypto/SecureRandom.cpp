/*
 * Fills buffers from OpenSSL's random generator, throwing CryptoError if it fails.
 */
#include "engine/crypto/SecureRandom.h"

#include "engine/crypto/CryptoError.h"

#include <openssl/rand.h>

#include <algorithm>
#include <climits>

namespace Engine {

void SecureRandom::Fill(std::span<std::uint8_t> out) {
    std::size_t done = 0;
    while (done < out.size()) {
        // RAND_bytes takes its length as an int, so larger buffers are filled in pieces of at most
        // INT_MAX bytes. An empty buffer never enters the loop.
        const std::size_t chunk = std::min<std::size_t>(out.size() - done, INT_MAX);
        if (RAND_bytes(out.data() + done, static_cast<int>(chunk)) != 1)
            throw MakeCryptoError("secure random bytes");
        done += chunk;
    }
}

std::vector<std::uint8_t> SecureRandom::Bytes(std::size_t count) {
    std::vector<std::uint8_t> out(count);
    Fill(out);
    return out;
}

} // namespace Engine
