#pragma once

#include <memory>
#include <string_view>

namespace Engine {
class Font;
}

namespace Vantrel::Localization {

// Glyph checks for localized texts, and the font to fall back on when a text has characters its
// font lacks.
class FontUtility {
public:
    // The engine's built-in font, loaded on first request and kept, unless replaced.
    static const std::shared_ptr<::Engine::Font>& DefaultFont();
    static void SetDefaultFont(std::shared_ptr<::Engine::Font> font);

    // Tabs, line breaks, delete, no-break space and the right single quotation mark always pass;
    // any other character passes when the font has a glyph for it.
    static bool FontHasCharacter(const ::Engine::Font* font, char16_t character);
    // The source font when it can show every character of the text, else (with a warning naming the
    // first missing character) the default font.
    static std::shared_ptr<::Engine::Font> ValidateText(const std::shared_ptr<::Engine::Font>& sourceFont,
                                                        std::string_view text);
};

} // namespace Vantrel::Localization
