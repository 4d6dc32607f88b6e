#include "engine/crypto/Base64.h"
#include "engine/crypto/CryptoError.h"
#include "engine/crypto/RsaPrivateKey.h"
#include "engine/crypto/RsaPublicKey.h"

#include <gtest/gtest.h>
#include <openssl/bn.h>
#include <openssl/core_names.h>
#include <openssl/evp.h>
#include <openssl/rsa.h>
#include <openssl/x509.h>

#include <memory>
#include <string>

using Engine::CryptoError;
using Engine::RsaPrivateKey;
using Engine::RsaPublicKey;

namespace {

// A 1024-bit test key made once with "openssl genrsa -traditional 1024", and a message encrypted under
// it with "openssl pkeyutl -encrypt" (OAEP, SHA-1 hash and MGF1).
constexpr const char* FixedKeyPem = "-----BEGIN RSA PRIVATE KEY-----\n"
                                    "MIICXQIBAAKBgQDNupTHdeaiYCRc5feIMlYWxl7b/CwBtxmMNCzsCN5xCA3XeB1t\n"
                                    "RqCK5AYqeFzv8PSzz0Z7ksm+gWYxZC6xd1LHuHMBNfC9EHqL+BqD3U/2sDf/iU1q\n"
                                    "kMUBCHZkMkpJVPMDFT5DaQfitRgN9Vnkr3dQdK26zvHMEwJ887r/QUT6jwIDAQAB\n"
                                    "AoGALUNWxoevJZyHg5TpICMLA9nDNx1FRV9WlJ1KIOhWoIHIIdcAinFWkxhWLvPq\n"
                                    "ZrQZ8pGxDTEfh/WKWWWUTGFXacqvMXx9XJRSbNgKTIIjrxt56pqKGtrfrVNgKRRM\n"
                                    "7qtE7MCcLSYxsFthCbWlGMXoxNE+Hs5GbJbUN5c9359a7+ECQQDqE67xqv94L9sq\n"
                                    "LS+bb/zkgWON8+W/056/t/LoSnf/jiUjBLph1hR74DY7l/vsUfpxf67H0r9JWn2i\n"
                                    "nibUunuxAkEA4P82yeBqUJl/z9eNdD2XD5sEgujKGBM86QoRaEm6yC7gJ+7USD/W\n"
                                    "53hXuO0rTjTAaf8V+yINh2aDBzqD7U2qPwJAC1uhJYDSnJZV4BoJMVWhw8Sze/PV\n"
                                    "thUiotLeKn9Si0fubWCRWqX0oH4ko4egZbskl9VGOdP0DC8j4XwjDjduQQJBANvQ\n"
                                    "+5onoja0gOZyVUSnl5orfTDYdfkncm7K407cGZvSEDVzY/piRHdIX4vQSmrRptrn\n"
                                    "2HXOQyFxybmaNaH2KskCQQC/MWSCekQN3Bx6sXJamMj6ejtmQd4CbPBHIorGS0eH\n"
                                    "kbn+qchxgEICAHmyU7u6Gjfs04mv4O8Mi3h5rNDR/F2U\n"
                                    "-----END RSA PRIVATE KEY-----\n";
constexpr const char* FixedCiphertext =
    "tl/UM6lA+PleDT/DxTj7MPblUB7oEd/"
    "j7X1CecZKBarjrp0dNim379ac9i43Y0H0+JK+iyV2UIxkttKd0J8j2ZWR92xbxQvA+791mGBhaaQGs6soOlh+"
    "JxEVldrOVtLz6eykuGnKA+AACPcQ65EhTN8KrO5Wmi1ca7ESqHnnE3k=";
constexpr const char* FixedMessage = "fixed OAEP test message";
constexpr const char* FixedModulusHex =
    "cdba94c775e6a260245ce5f788325616c65edbfc2c01b7198c342cec08de71080dd7781d6d46a08ae4062a785ceff0f4b3cf467b"
    "92c9be816631642eb17752c7b8730135f0bd107a8bf81a83dd4ff6b037ff894d6a90c501087664324a4954f303153e436907e2b5"
    "180df559e4af775074adbacef1cc13027cf3baff4144fa8f";

std::vector<std::uint8_t> Bytes(const std::string& text) {
    return {text.begin(), text.end()};
}

std::vector<std::uint8_t> FromHex(const std::string& hex) {
    std::vector<std::uint8_t> out;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
        out.push_back(static_cast<std::uint8_t>(std::stoi(hex.substr(i, 2), nullptr, 16)));
    return out;
}

// The DER body of a PEM text.
std::vector<std::uint8_t> PemBody(std::string pem) {
    std::string body;
    std::size_t pos = 0;
    while (pos < pem.size()) {
        const std::size_t end = pem.find('\n', pos);
        const std::string line = pem.substr(pos, end - pos);
        if (line.rfind("-----", 0) != 0) body += line;
        pos = end == std::string::npos ? pem.size() : end + 1;
    }
    return *Engine::Base64::Decode(body);
}

struct FreeKey {
    void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
};

// A fresh key pair: its public numbers and its PKCS#1 DER.
struct GeneratedKey {
    std::vector<std::uint8_t> modulus, exponent, der;

    explicit GeneratedKey(unsigned bits) {
        std::unique_ptr<EVP_PKEY, FreeKey> key(EVP_RSA_gen(bits));
        if (!key) throw std::runtime_error("key generation failed");
        modulus = Number(key.get(), OSSL_PKEY_PARAM_RSA_N);
        exponent = Number(key.get(), OSSL_PKEY_PARAM_RSA_E);
        unsigned char* out = nullptr;
        const int length = i2d_PrivateKey(key.get(), &out);
        if (length <= 0) throw std::runtime_error("key export failed");
        der.assign(out, out + length);
        OPENSSL_free(out);
    }

    static std::vector<std::uint8_t> Number(EVP_PKEY* key, const char* name) {
        BIGNUM* n = nullptr;
        if (EVP_PKEY_get_bn_param(key, name, &n) != 1) throw std::runtime_error("no key number");
        std::vector<std::uint8_t> bytes(static_cast<std::size_t>(BN_num_bytes(n)));
        BN_bn2bin(n, bytes.data());
        BN_free(n);
        return bytes;
    }
};

class RsaOaepRoundTrip : public ::testing::TestWithParam<unsigned> {};

TEST_P(RsaOaepRoundTrip, DecryptsWhatThePublicKeyEncrypted) {
    const GeneratedKey generated(GetParam());
    const auto publicKey = RsaPublicKey::FromModulusAndExponent(generated.modulus, generated.exponent);
    const auto privateKey = RsaPrivateKey::FromPkcs1Der(generated.der);
    const std::size_t size = GetParam() / 8;
    ASSERT_EQ(publicKey.ModulusSize(), size);
    ASSERT_EQ(privateKey.ModulusSize(), size);

    const std::vector<std::uint8_t> aesKey{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
    const auto first = publicKey.Encrypt(aesKey);
    const auto second = publicKey.Encrypt(aesKey);
    EXPECT_EQ(first.size(), size);
    EXPECT_NE(first, second) << "OAEP is randomised: equal ciphertexts mean no padding seed";
    EXPECT_EQ(privateKey.Decrypt(first), aesKey);
    EXPECT_EQ(privateKey.Decrypt(second), aesKey);

    // The longest message OAEP with SHA-1 carries is the modulus length less 42 bytes.
    const std::vector<std::uint8_t> longest(size - 42, 0xab);
    EXPECT_EQ(privateKey.Decrypt(publicKey.Encrypt(longest)), longest);
    EXPECT_THROW(publicKey.Encrypt(std::vector<std::uint8_t>(size - 41, 0xab)), CryptoError);
}

INSTANTIATE_TEST_SUITE_P(, RsaOaepRoundTrip, ::testing::Values(1024u, 2048u));

TEST(RsaOaep, DecryptsTheFixedCiphertextFromPemAndDer) {
    const auto ciphertext = *Engine::Base64::Decode(FixedCiphertext);
    EXPECT_EQ(RsaPrivateKey::FromPkcs1Pem(FixedKeyPem).Decrypt(ciphertext), Bytes(FixedMessage));
    EXPECT_EQ(RsaPrivateKey::FromPkcs1Der(PemBody(FixedKeyPem)).Decrypt(ciphertext), Bytes(FixedMessage));
}

TEST(RsaOaep, PublicKeyFromBase64NumbersMatchesTheFixedKey) {
    const auto modulus = Engine::Base64::Encode(FromHex(FixedModulusHex));
    const auto publicKey = RsaPublicKey::FromBase64(modulus, "AQAB");
    const auto privateKey = RsaPrivateKey::FromPkcs1Pem(FixedKeyPem);
    EXPECT_EQ(privateKey.Decrypt(publicKey.Encrypt(Bytes("sixteen byte key"))), Bytes("sixteen byte key"));
}

TEST(RsaOaep, RefusesTamperedOrForeignCiphertext) {
    const auto privateKey = RsaPrivateKey::FromPkcs1Pem(FixedKeyPem);
    auto ciphertext = *Engine::Base64::Decode(FixedCiphertext);
    ciphertext[40] ^= 0x01;
    EXPECT_THROW(privateKey.Decrypt(ciphertext), CryptoError);
    EXPECT_THROW(privateKey.Decrypt(std::vector<std::uint8_t>(100, 7)), CryptoError);
    EXPECT_THROW(privateKey.Decrypt(std::vector<std::uint8_t>{}), CryptoError);
}

TEST(RsaOaep, RefusesKeysThatAreNotPkcs1RsaPrivateKeys) {
    EXPECT_THROW(
        RsaPrivateKey::FromPkcs1Pem("-----BEGIN RSA PRIVATE KEY-----\nAAAA\n-----END RSA PRIVATE KEY-----\n"),
        CryptoError);
    EXPECT_THROW(RsaPrivateKey::FromPkcs1Der(Bytes("not a key")), CryptoError);
    EXPECT_THROW(RsaPrivateKey::FromPkcs1Pem(""), CryptoError);
    EXPECT_THROW(RsaPublicKey::FromBase64("not base64!", "AQAB"), CryptoError);
    EXPECT_THROW(RsaPublicKey::FromModulusAndExponent({}, Bytes("\x01")), CryptoError);
}

} // namespace
