/*
 * Chooses the font a text is shown with: ValidateText tests the text unit by unit through
 * FontHasCharacter and falls back to the shared default font held in Default().
 */
#include "framework/kernel/localization/FontUtility.h"

#include "engine/core/Utf16.h"
#include "engine/ui/Font.h"
#include "framework/kernel/logger/Log.h"

#include <optional>
#include <string>

namespace Vantrel::Localization {

namespace {
// The optional tells a font not yet requested from one set to null: after SetDefaultFont with
// null, DefaultFont returns null and does not load the engine's font.
std::optional<std::shared_ptr<::Engine::Font>>& Default() {
    static std::optional<std::shared_ptr<::Engine::Font>> font;
    return font;
}
} // namespace

const std::shared_ptr<::Engine::Font>& FontUtility::DefaultFont() {
    if (!Default()) Default() = ::Engine::Font::GetDefault();
    return *Default();
}

void FontUtility::SetDefaultFont(std::shared_ptr<::Engine::Font> font) {
    Default() = std::move(font);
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
        // Half of a surrogate pair cannot be looked up on its own, so characters beyond U+FFFF are
        // passed over and never cause the fallback.
        if (::Engine::IsHighSurrogate(unit) || ::Engine::IsLowSurrogate(unit)) continue;
        if (!FontHasCharacter(sourceFont.get(), unit)) {
            std::string character;
            ::Engine::AppendUtf8(character, unit);
            Log::WarningFormat("Unsupported character {0} ({1}) in text \"{2}\"", character,
                               static_cast<int>(unit), text);
            return DefaultFont();
        }
    }
    // Also reached for an empty text, even when the source font is null.
    return sourceFont;
}

} // namespace Vantrel::Localization
