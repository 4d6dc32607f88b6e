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
    // The digest of the UTF-8 text; a broken sequence is digested as U+FFFD.
    static std::string MD5(std::string_view input);
    // The digest of UTF-16 text encoded as UTF-8; an unpaired surrogate is encoded as U+FFFD.
    static std::string MD5(std::u16string_view input);
};

} // namespace Vantrel::Utility
