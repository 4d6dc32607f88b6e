/*
 * Encrypts single 16-byte blocks through one OpenSSL cipher context, which the constructor sets up
 * with the key and every later call reuses. OpenSSL failures leave as CryptoError.
 */
#include "engine/crypto/Aes128.h"

#include "engine/crypto/CryptoError.h"

#include <openssl/evp.h>

#include <string>

namespace Engine {

struct Aes128::Context {
    struct Free {
        void operator()(EVP_CIPHER_CTX* ctx) const { EVP_CIPHER_CTX_free(ctx); }
    };
    std::unique_ptr<EVP_CIPHER_CTX, Free> cipher;
};

Aes128::Aes128(std::span<const std::uint8_t> key) : _context(std::make_unique<Context>()) {
    // OpenSSL gets only a pointer and reads 16 bytes from it, so a shorter key has to be stopped
    // here.
    if (key.size() != KeySize)
        throw CryptoError("AES-128 needs a 16-byte key, got " + std::to_string(key.size()) + " bytes");
    _context->cipher.reset(EVP_CIPHER_CTX_new());
    if (!_context->cipher) throw MakeCryptoError("AES-128 context");
    if (EVP_EncryptInit_ex2(_context->cipher.get(), EVP_aes_128_ecb(), key.data(), nullptr, nullptr) != 1)
        throw MakeCryptoError("AES-128 key setup");
    EVP_CIPHER_CTX_set_padding(_context->cipher.get(), 0);
}

// Defined here, where Context is complete, because unique_ptr needs the full type to delete it.
Aes128::~Aes128() = default;
// Moving leaves the source with a null context; after that it may only be assigned to or
// destroyed.
Aes128::Aes128(Aes128&&) noexcept = default;
Aes128& Aes128::operator=(Aes128&&) noexcept = default;

void Aes128::EncryptBlock(std::span<const std::uint8_t, BlockSize> input,
                          std::span<std::uint8_t, BlockSize> output) {
    int written = 0;
    // Without padding, ECB turns each whole block into one output block and keeps no state between
    // calls, so the context stays ready for the next block.
    if (EVP_EncryptUpdate(_context->cipher.get(), output.data(), &written, input.data(),
                          static_cast<int>(BlockSize)) != 1 ||
        written != static_cast<int>(BlockSize))
        throw MakeCryptoError("AES-128 block encryption");
}

Aes128::Block Aes128::EncryptBlock(const Block& input) {
    Block output{};
    // The explicit spans select the overload above, which does the work.
    EncryptBlock(std::span<const std::uint8_t, BlockSize>(input), std::span<std::uint8_t, BlockSize>(output));
    return output;
}

} // namespace Engine
