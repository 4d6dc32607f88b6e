#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace Vantrel::Utility {

// MD5 digests as 32 lower-case hexadecimal characters, for integrity digests and identifiers.
class CryptographyUtility {
public:
    static std::string MD5(std::span<const std::uint8_t> data);
    // The digest of the text's UTF-8 encoding; a broken sequence (an unpaired surrogate or invalid
    // bytes) is digested as U+FFFD, as the text would be encoded after reading it as UTF-16.
    static std::string MD5(std::string_view input);
};

} // namespace Vantrel::Utility
