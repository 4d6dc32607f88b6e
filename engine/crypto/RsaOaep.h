#pragma once

#include <cstdint>
#include <span>
#include <vector>

struct evp_pkey_st;

namespace Engine {

// The RSAES-OAEP operations shared by RsaPublicKey and RsaPrivateKey: SHA-1 as the hash and in MGF1,
// empty label.
class RsaOaep {
public:
    static std::vector<std::uint8_t> Encrypt(evp_pkey_st* key, std::span<const std::uint8_t> message);
    static std::vector<std::uint8_t> Decrypt(evp_pkey_st* key, std::span<const std::uint8_t> ciphertext);
    static std::size_t ModulusSize(const evp_pkey_st* key);
    static void FreeKey(evp_pkey_st* key);
};

} // namespace Engine
