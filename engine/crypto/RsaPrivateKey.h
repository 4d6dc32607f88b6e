#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

struct evp_pkey_st;

namespace Engine {

// An RSA private key read from a PKCS#1 RSAPrivateKey structure, for RSAES-OAEP decryption with SHA-1
// as the hash and inside MGF1 and an empty label. Immutable; copies share the key, and one key may
// decrypt from several threads at once.
class RsaPrivateKey {
public:
    // DER bytes of the structure. Throws CryptoError when they do not hold an RSA private key.
    static RsaPrivateKey FromPkcs1Der(std::span<const std::uint8_t> der);
    // PEM text with the "RSA PRIVATE KEY" label; keys protected by a pass phrase are refused.
    static RsaPrivateKey FromPkcs1Pem(std::string_view pem);

    std::size_t ModulusSize() const;

    // Throws CryptoError when the ciphertext was not made for this key (wrong length, wrong padding).
    std::vector<std::uint8_t> Decrypt(std::span<const std::uint8_t> ciphertext) const;

private:
    explicit RsaPrivateKey(std::shared_ptr<evp_pkey_st> key) : _key(std::move(key)) {}
    std::shared_ptr<evp_pkey_st> _key;
};

} // namespace Engine
