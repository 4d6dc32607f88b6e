/*
 * Parses a PKCS#1 private key from DER or PEM into an OpenSSL key held by shared_ptr, and passes
 * decryption on to RsaOaep. Both factories go through one decoder function and differ only in the
 * input type they name.
 */
#include "engine/crypto/RsaPrivateKey.h"

#include "engine/crypto/CryptoError.h"
#include "engine/crypto/RsaOaep.h"

#include <openssl/decoder.h>
#include <openssl/evp.h>

namespace Engine {
namespace {

struct FreeDecoder {
    void operator()(OSSL_DECODER_CTX* ctx) const { OSSL_DECODER_CTX_free(ctx); }
};

// Reads only the PKCS#1 ("type-specific") form of an RSA key pair, in DER or PEM.
std::shared_ptr<evp_pkey_st> DecodePkcs1(const char* inputType, const unsigned char* data, std::size_t size) {
    // The decoder stores its result through this pointer, so the variable has to outlive the
    // decoder's run.
    EVP_PKEY* key = nullptr;
    std::unique_ptr<OSSL_DECODER_CTX, FreeDecoder> decoder(OSSL_DECODER_CTX_new_for_pkey(
        &key, inputType, "type-specific", "RSA", EVP_PKEY_KEYPAIR, nullptr, nullptr));
    if (!decoder) throw MakeCryptoError("RSA private key decoder");
    // The call advances `data` and `size` as it reads; both are this function's own copies, so the
    // caller's view is unaffected.
    if (OSSL_DECODER_from_data(decoder.get(), &data, &size) != 1 || key == nullptr) {
        // Nothing owns the key yet, so it is freed by hand; EVP_PKEY_free accepts null, which
        // covers both failure cases.
        EVP_PKEY_free(key);
        throw MakeCryptoError("RSA private key: not a PKCS#1 RSA private key");
    }
    return std::shared_ptr<evp_pkey_st>(key, &RsaOaep::FreeKey);
}

} // namespace

RsaPrivateKey RsaPrivateKey::FromPkcs1Der(std::span<const std::uint8_t> der) {
    // Gives empty input its own message instead of a decoder error.
    if (der.empty()) throw CryptoError("RSA private key: no data");
    return RsaPrivateKey(DecodePkcs1("DER", der.data(), der.size()));
}

RsaPrivateKey RsaPrivateKey::FromPkcs1Pem(std::string_view pem) {
    if (pem.empty()) throw CryptoError("RSA private key: no data");
    return RsaPrivateKey(DecodePkcs1("PEM", reinterpret_cast<const unsigned char*>(pem.data()), pem.size()));
}

std::size_t RsaPrivateKey::ModulusSize() const {
    return RsaOaep::ModulusSize(_key.get());
}

std::vector<std::uint8_t> RsaPrivateKey::Decrypt(std::span<const std::uint8_t> ciphertext) const {
    return RsaOaep::Decrypt(_key.get(), ciphertext);
}

} // namespace Engine
