#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace Vantrel::Utility {

// Short text identifiers over 62 characters: the next one of a fixed sequence ("0" ... "z", "00" ...),
// every identifier of one length in alphabet order before those of the next length, or a random one.
class SimpleGuid {
public:
    static constexpr std::string_view Chars =
        "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";

    // length copies of "0".
    static std::string FirstGuid(std::int32_t length);
    static std::string NextGuid(std::string_view previousGuid);
    // maxLength of 1 or more caps the length (throws Exception when the successor would exceed it);
    // 0 or less means no cap.
    static std::string NextGuid(std::string_view previousGuid, std::int32_t maxLength);
    // The first identifier of length when previousGuid is shorter, otherwise its capped successor.
    static std::string NextGuidOfLength(std::string_view previousGuid, std::int32_t length);
    // Random characters of Chars; nothing makes them unique.
    static std::string NewGuid(std::int32_t length);
};

} // namespace Vantrel::Utility
