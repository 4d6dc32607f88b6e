#pragma once

#include "framework/kernel/utility/TextCaseFormat.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace Vantrel::Utility {

// Letter case and right-to-left detection for display text (labels and their bidirectional handling).
// A culture is named by its locale identifier ("en-US", "tr-TR") and brings its casing rules (the
// Turkish dotted and dotless i); an empty name is the current culture, the process's default locale.
// Positions and lengths count UTF-16 units, as the localization data does.
class TextUtility {
public:
    // Raw: unchanged; UpperCase, LowerCase by the culture's rules; SentenceCase: ToSentenceCase with
    // '.'; TitleCase: ToTitleCase. Another value throws ArgumentOutOfRangeException "Unsupported
    // TextCaseFormat" for the parameter "format".
    static std::string ToCase(std::string_view item, TextCaseFormat format, std::string_view culture = {});

    // Trims the text, then in every part between delimiters upper-cases the first non-blank letter and
    // lower-cases the rest: "hELLO wORLD. how ARE you" gives "Hello world. How are you". Blank-only
    // parts vanish, their delimiter stays ("a. . b" gives "A.. B").
    static std::string ToSentenceCase(std::string_view item, std::string_view culture = {});
    static std::string ToSentenceCase(std::string_view item, char32_t delimiter,
                                      std::string_view culture = {});

    // Lower case, then the first letter of each word upper case.
    static std::string ToTitleCase(std::string_view item, std::string_view culture = {});

    // ToCase of the text; no reordering happens here, whatever the direction.
    static std::string GetNonWrappedVisualStringFromBdiString(std::string_view text, bool rightToLeft,
                                                              TextCaseFormat caseFormat,
                                                              std::string_view culture = {});

    // Whether any code point is a right-to-left letter (bidirectional classes R and AL). A UTF-16
    // text with an unpaired surrogate is reported through the exceptions policy with a hex dump of
    // the text, and gives false when the policy does not throw.
    static bool IsAnyCharacterRightToLeft(std::string_view text);
    static bool IsAnyCharacterRightToLeft(std::u16string_view text);
    // Whether the code point at that UTF-16 position (a surrogate pair read as one code point) is a
    // right-to-left letter; false for an empty text or a position outside it.
    static bool IsCharacterRAndAlCat(std::string_view text, std::size_t positionInText);

    // The text without any Unicode white space.
    static std::string RemoveWhitespaces(std::string_view input);
    // The first maxChars UTF-16 units when the text is longer, else the text itself.
    static std::string Truncate(std::string_view input, std::size_t maxChars);
};

} // namespace Vantrel::Utility
