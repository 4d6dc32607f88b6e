#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

namespace Engine {

// AES-128 as a bare block cipher: one 16-byte block at a time, no chaining, no padding (electronic
// codebook). Modes such as counter mode are built on top of it by the caller.
//
// The key schedule is prepared once in the constructor, so encrypting a block allocates nothing.
// One instance must be used by one thread at a time.
class Aes128 {
public:
    static constexpr std::size_t BlockSize = 16;
    static constexpr std::size_t KeySize = 16;
    using Block = std::array<std::uint8_t, BlockSize>;

    // Throws CryptoError when the key is not exactly 16 bytes.
    explicit Aes128(std::span<const std::uint8_t> key);
    ~Aes128();
    Aes128(Aes128&&) noexcept;
    Aes128& operator=(Aes128&&) noexcept;

    void EncryptBlock(std::span<const std::uint8_t, BlockSize> input,
                      std::span<std::uint8_t, BlockSize> output);
    Block EncryptBlock(const Block& input);

private:
    struct Context;
    std::unique_ptr<Context> _context;
};

} // namespace Engine
