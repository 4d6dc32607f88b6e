/*
 * Computes MD5 digests as hexadecimal text, bringing text input to well-formed UTF-8 first.
 */
#include "framework/kernel/utility/CryptographyUtility.h"

#include "engine/core/Utf16.h"
#include "engine/crypto/Digest.h"

namespace Vantrel::Utility {

std::string CryptographyUtility::MD5(std::span<const std::uint8_t> data) {
    return Engine::Digest::ToHex(Engine::Digest::Md5(data));
}

std::string CryptographyUtility::MD5(std::string_view input) {
    // The round trip through UTF-16 replaces broken sequences, while well-formed text comes back
    // unchanged.
    return Engine::Digest::Md5Hex(Engine::ToUtf8(Engine::ToUtf16(input)));
}

std::string CryptographyUtility::MD5(std::u16string_view input) {
    return Engine::Digest::Md5Hex(Engine::ToUtf8(input));
}

} // namespace Vantrel::Utility
