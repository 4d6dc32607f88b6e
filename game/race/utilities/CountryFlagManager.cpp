/*
 * Builds a resource path from a checked country code, loads the flag texture from it and can wrap
 * that texture in a new sprite.
 */
#include "game/race/utilities/CountryFlagManager.h"

#include "engine/io/Resources.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"

#include <string>

namespace CountryFlag {

namespace {
bool IsLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
} // namespace

// Letter case is kept, so "gb" and "GB" give different paths, and only lowercase "en" is
// translated.
std::shared_ptr<Engine::Texture2D> CountryFlagManager::GetCountryFlagTexture(std::string_view country) {
    const std::string code = country == "en" ? std::string("GB") : std::string(country);
    // Only a two-letter code names a flag, so no outside text reaches a resource path.
    if (code.size() != 2 || !IsLetter(code[0]) || !IsLetter(code[1])) return nullptr;
    return Engine::Resources::Load<Engine::Texture2D>("CountryFlags/" + code);
}

std::shared_ptr<Engine::Sprite> CountryFlagManager::GetCountryFlag(std::string_view country) {
    std::shared_ptr<Engine::Texture2D> texture = GetCountryFlagTexture(country);
    if (!texture) return nullptr;
    return Engine::Sprite::Create(std::move(texture), {}, {0.5f, 0.5f});
}

} // namespace CountryFlag
