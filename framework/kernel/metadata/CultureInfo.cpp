/*
 * Parses culture names into one normalised form, so that "PT_br" and "pt-BR" compare equal. The
 * language is stored in lower case, and a region follows after a hyphen in upper case.
 */
#include "framework/kernel/metadata/CultureInfo.h"

#include <cctype>

namespace Vantrel::Metadata {

namespace {

bool AllOf(std::string_view text, int (*test)(int)) {
    for (char c : text)
        if (!test(static_cast<unsigned char>(c))) return false;
    return true;
}

} // namespace

std::optional<CultureInfo> CultureInfo::FromName(std::string_view name) {
    const std::size_t separator = name.find_first_of("-_");
    const std::string_view language = name.substr(0, separator);
    if (language.size() < 2 || language.size() > 3 || !AllOf(language, &isalpha)) return std::nullopt;
    CultureInfo culture;
    for (char c : language)
        culture._name += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (separator != std::string_view::npos) {
        const std::string_view region = name.substr(separator + 1);
        // Everything after the first separator counts as the region, so "zh-Hans-CN" is rejected,
        // and so is "en-" with nothing after the hyphen. "es-419" passes by its digits.
        const bool letters = region.size() == 2 && AllOf(region, &isalpha);
        const bool digits = region.size() == 3 && AllOf(region, &isdigit);
        if (!letters && !digits) return std::nullopt;
        culture._name += '-';
        for (char c : region)
            culture._name += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return culture;
}

std::string CultureInfo::TwoLetterISOLanguageName() const {
    if (_name.empty()) return "iv";
    // A three-letter language comes back whole: "fil-PH" gives "fil".
    return _name.substr(0, _name.find('-'));
}

} // namespace Vantrel::Metadata
