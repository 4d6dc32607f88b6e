/*
 * Builds an OpenSSL public key from its two numbers and hands encryption to RsaOaep. Base64 input
 * is decoded first and then takes the same path as raw bytes. That path turns the bytes into big
 * numbers, the numbers into a parameter list and the list into a key, with each temporary freed by
 * its unique_ptr even when a step throws.
 */
#include "engine/crypto/RsaPublicKey.h"

#include "engine/crypto/Base64.h"
#include "engine/crypto/CryptoError.h"
#include "engine/crypto/RsaOaep.h"

#include <openssl/bn.h>
#include <openssl/core_names.h>
#include <openssl/evp.h>
#include <openssl/param_build.h>

namespace Engine {
namespace {

struct FreeBignum {
    void operator()(BIGNUM* n) const { BN_free(n); }
};
struct FreeParamBuild {
    void operator()(OSSL_PARAM_BLD* b) const { OSSL_PARAM_BLD_free(b); }
};
struct FreeParams {
    void operator()(OSSL_PARAM* p) const { OSSL_PARAM_free(p); }
};
struct FreeContext {
    void operator()(EVP_PKEY_CTX* ctx) const { EVP_PKEY_CTX_free(ctx); }
};

// Reads the bytes as an unsigned big-endian number, so leading zeros do not change it: 01 00 01
// and 00 01 00 01 are both 65537.
std::unique_ptr<BIGNUM, FreeBignum> ToBignum(std::span<const std::uint8_t> bytes) {
    std::unique_ptr<BIGNUM, FreeBignum> n(BN_bin2bn(bytes.data(), static_cast<int>(bytes.size()), nullptr));
    if (!n) throw MakeCryptoError("RSA public key number");
    return n;
}

} // namespace

RsaPublicKey RsaPublicKey::FromModulusAndExponent(std::span<const std::uint8_t> modulus,
                                                  std::span<const std::uint8_t> exponent) {
    if (modulus.empty() || exponent.empty()) throw CryptoError("RSA public key: empty modulus or exponent");
    const auto n = ToBignum(modulus);
    const auto e = ToBignum(exponent);

    // The builder refers to the numbers it is given until the list is made, so `n` and `e` must
    // live past OSSL_PARAM_BLD_to_param.
    std::unique_ptr<OSSL_PARAM_BLD, FreeParamBuild> build(OSSL_PARAM_BLD_new());
    if (!build || OSSL_PARAM_BLD_push_BN(build.get(), OSSL_PKEY_PARAM_RSA_N, n.get()) != 1 ||
        OSSL_PARAM_BLD_push_BN(build.get(), OSSL_PKEY_PARAM_RSA_E, e.get()) != 1)
        throw MakeCryptoError("RSA public key parameters");
    std::unique_ptr<OSSL_PARAM, FreeParams> params(OSSL_PARAM_BLD_to_param(build.get()));
    std::unique_ptr<EVP_PKEY_CTX, FreeContext> ctx(EVP_PKEY_CTX_new_from_name(nullptr, "RSA", nullptr));
    if (!params || !ctx || EVP_PKEY_fromdata_init(ctx.get()) <= 0) throw MakeCryptoError("RSA public key");

    EVP_PKEY* key = nullptr;
    // EVP_PKEY_PUBLIC_KEY asks for a key from the modulus and exponent alone, with no private
    // part.
    if (EVP_PKEY_fromdata(ctx.get(), &key, EVP_PKEY_PUBLIC_KEY, params.get()) <= 0 || key == nullptr)
        throw MakeCryptoError("RSA public key");
    // From here the shared_ptr owns the key, and the last copy of the RsaPublicKey frees it.
    return RsaPublicKey(std::shared_ptr<evp_pkey_st>(key, &RsaOaep::FreeKey));
}

RsaPublicKey RsaPublicKey::FromBase64(std::string_view modulus, std::string_view exponent) {
    const auto n = Base64::Decode(modulus);
    const auto e = Base64::Decode(exponent);
    // Checked before the dereference below. As an example of valid input, the exponent "AQAB"
    // decodes to 01 00 01, which is 65537.
    if (!n || !e) throw CryptoError("RSA public key: modulus or exponent is not Base64");
    return FromModulusAndExponent(*n, *e);
}

std::size_t RsaPublicKey::ModulusSize() const {
    return RsaOaep::ModulusSize(_key.get());
}

std::vector<std::uint8_t> RsaPublicKey::Encrypt(std::span<const std::uint8_t> message) const {
    return RsaOaep::Encrypt(_key.get(), message);
}

} // namespace Engine
