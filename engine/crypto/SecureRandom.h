#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace Engine {

// Bytes from the operating system's cryptographically secure generator (through OpenSSL's DRBG).
// Safe from any thread.
class SecureRandom {
public:
    // Throws CryptoError when the generator cannot deliver (it is never silently weakened).
    static void Fill(std::span<std::uint8_t> out);
    static std::vector<std::uint8_t> Bytes(std::size_t count);
};

} // namespace Engine
