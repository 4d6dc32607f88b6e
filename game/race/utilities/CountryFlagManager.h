#pragma once
// Country flag pictures by two-letter country code, packaged as "CountryFlags/<code>".
#include <memory>
#include <string_view>

namespace Engine {
class Sprite;
class Texture2D;
} // namespace Engine

namespace CountryFlag {

class CountryFlagManager {
public:
    // The flag of a code ("en" is taken as "GB"); null for a code that is not two letters or has no
    // flag.
    static std::shared_ptr<Engine::Texture2D> GetCountryFlagTexture(std::string_view country);
    // The whole flag as a sprite pivoted at its centre; null when there is no flag.
    static std::shared_ptr<Engine::Sprite> GetCountryFlag(std::string_view country);
};

} // namespace CountryFlag
