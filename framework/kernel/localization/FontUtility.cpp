#include "framework/kernel/localization/FontUtility.h"

#include "engine/core/Utf16.h"
#include "engine/ui/Font.h"
#include "framework/kernel/logger/Log.h"

#include <string>

namespace Vantrel::Localization {

namespace {
// A font set in place of the engine's. The engine's font (and with it the glyph library) is made
// first, so that this holder is destroyed before the library at exit.
std::shared_ptr<::Engine::Font>& Replacement() {
    (void)::Engine::Font::GetDefault();
    static std::shared_ptr<::Engine::Font> font;
    return font;
}
} // namespace

const std::shared_ptr<::Engine::Font>& FontUtility::DefaultFont() {
    const std::shared_ptr<::Engine::Font>& replacement = Replacement();
    return replacement ? replacement : ::Engine::Font::GetDefault();
}

void FontUtility::SetDefaultFont(std::shared_ptr<::Engine::Font> font) {
    Replacement() = std::move(font);
}

bool FontUtility::FontHasCharacter(const ::Engine::Font* font, char16_t character) {
    switch (character) {
    case 9:
    case 10:
    case 13:
    case 127:
    case 160:
    case 8217:
        return true;
    default:
        return font != nullptr && font->HasCharacter(character);
    }
}

std::shared_ptr<::Engine::Font> FontUtility::ValidateText(const std::shared_ptr<::Engine::Font>& sourceFont,
                                                          std::string_view text) {
    for (char16_t unit : ::Engine::ToUtf16(text)) {
        if (::Engine::IsHighSurrogate(unit) || ::Engine::IsLowSurrogate(unit)) continue;
        if (!FontHasCharacter(sourceFont.get(), unit)) {
            std::string character;
            ::Engine::AppendUtf8(character, unit);
            Log::WarningFormat("Unsupported character {0} ({1}) in text \"{2}\"", character,
                               static_cast<int>(unit), text);
            return DefaultFont();
        }
    }
    return sourceFont;
}

} // namespace Vantrel::Localization
