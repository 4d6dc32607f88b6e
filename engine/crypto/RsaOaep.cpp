/*
 * Runs RSA-OAEP encryption and decryption on a key the caller keeps. Each call makes its own
 * OpenSSL context, sets the padding, asks for the output size and then does the work, so calls
 * share nothing but the key.
 */
#include "engine/crypto/RsaOaep.h"

#include "engine/crypto/CryptoError.h"

#include <openssl/evp.h>
#include <openssl/rsa.h>

#include <memory>

namespace Engine {
namespace {

struct FreeContext {
    void operator()(EVP_PKEY_CTX* ctx) const { EVP_PKEY_CTX_free(ctx); }
};
using ContextPtr = std::unique_ptr<EVP_PKEY_CTX, FreeContext>;

// Call this after the encrypt or decrypt init, because the settings belong to the started
// operation. The padding mode comes first: the two digest settings apply only to OAEP. Both sides
// must use the same digests, or decryption fails.
void SetOaepSha1(EVP_PKEY_CTX* ctx, const char* operation) {
    if (EVP_PKEY_CTX_set_rsa_padding(ctx, RSA_PKCS1_OAEP_PADDING) <= 0 ||
        EVP_PKEY_CTX_set_rsa_oaep_md(ctx, EVP_sha1()) <= 0 ||
        EVP_PKEY_CTX_set_rsa_mgf1_md(ctx, EVP_sha1()) <= 0)
        throw MakeCryptoError(operation);
}

} // namespace

std::vector<std::uint8_t> RsaOaep::Encrypt(evp_pkey_st* key, std::span<const std::uint8_t> message) {
    ContextPtr ctx(EVP_PKEY_CTX_new_from_pkey(nullptr, key, nullptr));
    if (!ctx || EVP_PKEY_encrypt_init(ctx.get()) <= 0) throw MakeCryptoError("RSA-OAEP encryption setup");
    SetOaepSha1(ctx.get(), "RSA-OAEP encryption setup");
    std::size_t length = 0;
    // With a null output the call only reports the size needed, which the buffer is then made to
    // fit.
    if (EVP_PKEY_encrypt(ctx.get(), nullptr, &length, message.data(), message.size()) <= 0)
        throw MakeCryptoError("RSA-OAEP encryption");
    std::vector<std::uint8_t> out(length);
    if (EVP_PKEY_encrypt(ctx.get(), out.data(), &length, message.data(), message.size()) <= 0)
        throw MakeCryptoError("RSA-OAEP encryption");
    out.resize(length);
    return out;
}

std::vector<std::uint8_t> RsaOaep::Decrypt(evp_pkey_st* key, std::span<const std::uint8_t> ciphertext) {
    ContextPtr ctx(EVP_PKEY_CTX_new_from_pkey(nullptr, key, nullptr));
    if (!ctx || EVP_PKEY_decrypt_init(ctx.get()) <= 0) throw MakeCryptoError("RSA-OAEP decryption setup");
    SetOaepSha1(ctx.get(), "RSA-OAEP decryption setup");
    std::size_t length = 0;
    // The size reported here is an upper bound, since the message length is known only after the
    // padding has been removed.
    if (EVP_PKEY_decrypt(ctx.get(), nullptr, &length, ciphertext.data(), ciphertext.size()) <= 0)
        throw MakeCryptoError("RSA-OAEP decryption");
    std::vector<std::uint8_t> out(length);
    if (EVP_PKEY_decrypt(ctx.get(), out.data(), &length, ciphertext.data(), ciphertext.size()) <= 0)
        throw MakeCryptoError("RSA-OAEP decryption");
    // Cuts the buffer to the real message: a 256-byte modulus may get a 256-byte buffer, yet the
    // message has at most 256 - 42 = 214 bytes.
    out.resize(length);
    return out;
}

std::size_t RsaOaep::ModulusSize(const evp_pkey_st* key) {
    return static_cast<std::size_t>(EVP_PKEY_get_size(key));
}

// Serves as the shared_ptr deleter in both key classes.
void RsaOaep::FreeKey(evp_pkey_st* key) {
    EVP_PKEY_free(key);
}

} // namespace Engine
