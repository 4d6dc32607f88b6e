#pragma once
// Typed readers of the game's remote values (FirebaseManager's cache): each gives the default when the
// value is missing, empty or does not convert.
#include <cstdint>
#include <string>
#include <string_view>

namespace Game {

class RemoteDataConvertor {
public:
    static std::string GetParameter(std::string_view key, std::string_view defaultValue);
    static std::string GetParameter(std::string_view key, const char* defaultValue) {
        return GetParameter(key, std::string_view(defaultValue));
    }
    // Decimal digits with an optional sign, white space around allowed.
    static std::int32_t GetParameter(std::string_view key, std::int32_t defaultValue);
    static std::int64_t GetParameter(std::string_view key, std::int64_t defaultValue);
    // "true" or "false" in any letter case, white space around allowed.
    static bool GetParameter(std::string_view key, bool defaultValue);
    // Every number form of the invariant culture: signs before or after, parentheses, decimal point,
    // exponent, thousands separators, white space, the currency sign.
    static float GetParameter(std::string_view key, float defaultValue);

    // The conversions themselves; false when the text does not convert.
    static bool TryParseInt32(std::string_view text, std::int32_t& value);
    static bool TryParseInt64(std::string_view text, std::int64_t& value);
    static bool TryParseBool(std::string_view text, bool& value);
    static bool TryParseFloat(std::string_view text, float& value);
};

} // namespace Game
