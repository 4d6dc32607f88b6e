#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

struct evp_pkey_st;

namespace Engine {

// An RSA public key for RSAES-OAEP encryption with SHA-1 as the hash and inside MGF1 and an empty label.
// Immutable; copies share the key, and one key may encrypt from several threads at once.
class RsaPublicKey {
public:
    // The modulus and public exponent as unsigned big-endian bytes (leading zero bytes allowed).
    // Throws CryptoError when either is empty or the library refuses them.
    static RsaPublicKey FromModulusAndExponent(std::span<const std::uint8_t> modulus,
                                               std::span<const std::uint8_t> exponent);
    // The same two numbers, each given as the Base64 of its big-endian bytes.
    static RsaPublicKey FromBase64(std::string_view modulus, std::string_view exponent);

    // The modulus length in bytes: the length of every ciphertext.
    std::size_t ModulusSize() const;

    // Encrypts at most ModulusSize() - 42 bytes; throws CryptoError for a longer message.
    std::vector<std::uint8_t> Encrypt(std::span<const std::uint8_t> message) const;

private:
    explicit RsaPublicKey(std::shared_ptr<evp_pkey_st> key) : _key(std::move(key)) {}
    std::shared_ptr<evp_pkey_st> _key;
};

} // namespace Engine
