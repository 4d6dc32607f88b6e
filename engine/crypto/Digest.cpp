/*
 * Computes digests in one call over bytes already in memory and writes them as hexadecimal. The
 * public digest methods end in one template that fixes the result size and turns failures into
 * CryptoError.
 */
#include "engine/crypto/Digest.h"

#include "engine/crypto/CryptoError.h"

#include <openssl/evp.h>

namespace Engine {
namespace {

// N must be the output size of `md`, since OpenSSL writes that many bytes into the array; `name`
// only labels the error.
template <std::size_t N>
std::array<std::uint8_t, N> Compute(const EVP_MD* md, std::span<const std::uint8_t> bytes, const char* name) {
    std::array<std::uint8_t, N> value{};
    unsigned int length = 0;
    if (EVP_Digest(bytes.data(), bytes.size(), value.data(), &length, md, nullptr) != 1 || length != N)
        throw MakeCryptoError(name);
    return value;
}

// A view over the same characters, not a copy, so the text must outlive it.
std::span<const std::uint8_t> AsBytes(std::string_view text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

} // namespace

Digest::Md5Value Digest::Md5(std::span<const std::uint8_t> bytes) {
    return Compute<16>(EVP_md5(), bytes, "MD5");
}

Digest::Md5Value Digest::Md5(std::string_view bytes) {
    return Md5(AsBytes(bytes));
}

Digest::Sha1Value Digest::Sha1(std::span<const std::uint8_t> bytes) {
    return Compute<20>(EVP_sha1(), bytes, "SHA-1");
}

Digest::Sha256Value Digest::Sha256(std::span<const std::uint8_t> bytes) {
    return Compute<32>(EVP_sha256(), bytes, "SHA-256");
}

std::string Digest::Md5Hex(std::string_view bytes) {
    return ToHex(Md5(bytes));
}

std::string Digest::ToHex(std::span<const std::uint8_t> bytes) {
    static constexpr char Digits[] = "0123456789abcdef";
    std::string out;
    out.reserve(bytes.size() * 2);
    for (const std::uint8_t b : bytes) {
        // High half first: 0xAF gives Digits[10] and Digits[15], "af".
        out += Digits[b >> 4];
        out += Digits[b & 15];
    }
    return out;
}

} // namespace Engine
