#pragma once

#include <cstdint>
#include <string>

namespace Vantrel::Privacy {

// The kinds of consent, used as a bit set.
enum class ConsentType : std::int32_t { None = 0, Legal = 1, AdvertisingIdentifier = 2, All = 3 };

constexpr ConsentType operator|(ConsentType a, ConsentType b) {
    return static_cast<ConsentType>(static_cast<std::int32_t>(a) | static_cast<std::int32_t>(b));
}
constexpr ConsentType operator&(ConsentType a, ConsentType b) {
    return static_cast<ConsentType>(static_cast<std::int32_t>(a) & static_cast<std::int32_t>(b));
}
constexpr ConsentType operator~(ConsentType a) { return static_cast<ConsentType>(~static_cast<std::int32_t>(a)); }
constexpr ConsentType& operator|=(ConsentType& a, ConsentType b) { return a = a | b; }
// Whether every type of `part` is in `set`.
constexpr bool Contains(ConsentType set, ConsentType part) { return (set & part) == part; }
constexpr bool SharesAny(ConsentType a, ConsentType b) { return (a & b) != ConsentType::None; }

enum class ConsentStatus : std::int32_t { Unknown = 0, Granted = 1, Denied = 2, Unavailable = 3 };

// Enumeration names, as log lines print them; an unnamed value prints as its number.
std::string ToString(ConsentType type);
std::string ToString(ConsentStatus status);

} // namespace Vantrel::Privacy
