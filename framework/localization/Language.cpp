/*
 * Describes a configured language and works out the culture for formatting its numbers and dates.
 * CultureInfo tries the configured name, the process locale and the built-in list in turn, then
 * keeps the result in the object. The list is thus reached only when the first two give no name.
 */
#include "framework/localization/Language.h"

#include "engine/core/Reflect.h"

#include <clocale>

namespace Vantrel::Localization {

ENGINE_REFLECT_BASES(Language, "Vantrel.Localization.Language", BASES(ILanguage), FIELD(name),
                     FIELD(isSupported), FIELD(translatedName), FIELD(rightToLeft), FIELD(cultureInfoName));
ENGINE_REFLECT_INTERFACE(ILanguage, "Vantrel.Localization.ILanguage");

const std::pair<std::string_view, std::string_view> Language::CultureInfos[24] = {
    {"English", "en-US"},
    {"Arabic", "ar-SA"},
    {"ChineseSimplified", "zh-CN"},
    {"ChineseTraditional", "zh-HK"},
    {"Danish", "da-DK"},
    {"Dutch", "nl-NL"},
    {"Finnish", "fi-FI"},
    {"French", "fr-FR"},
    {"German", "de-DE"},
    {"Hindi", "hi-IN"},
    {"Indonesian", "id-ID"},
    {"Italian", "it-IT"},
    {"Japanese", "ja-JP"},
    {"Korean", "ko-KR"},
    {"Malay", "ms-MY"},
    {"Norwegian", "nb-NO"},
    {"Polish", "pl-PL"},
    {"Portuguese", "pt-PT"},
    {"Russian", "ru-RU"},
    {"Spanish", "es-ES"},
    {"Swedish", "sv-SE"},
    {"Thai", "th-TH"},
    {"Turkish", "tr-TR"},
    {"Vietnamese", "vi-VN"},
};

Language::Language(std::string name, std::string translatedName, bool rightToLeft,
                   std::string cultureInfoName, bool isSupported)
    : name(std::move(name)), isSupported(isSupported), translatedName(std::move(translatedName)),
      rightToLeft(rightToLeft), cultureInfoName(std::move(cultureInfoName)) {}

// The match is exact and case-sensitive: "German" gives "de-DE", "german" gives an empty view. The
// views refer to string literals, so they stay valid.
std::string_view Language::CultureNameOf(std::string_view languageName) {
    for (const auto& [language, culture] : CultureInfos)
        if (language == languageName) return culture;
    return {};
}

namespace {
// The culture the process runs in: its message locale's language and region ("de_DE.UTF-8" gives
// "de_DE"); empty for the "C" and "POSIX" locales.
std::string ProcessCultureName() {
    // A null second argument only queries the locale and changes nothing.
    const char* locale = std::setlocale(LC_MESSAGES, nullptr);
    std::string name = locale ? locale : "";
    // The cut comes before the test below, so that "C.UTF-8" becomes "C" and is cleared as well.
    // Without a separator the whole name stays.
    name = name.substr(0, name.find_first_of(".@"));
    if (name == "C" || name == "POSIX") name.clear();
    return name;
}
} // namespace

const Metadata::CultureInfo& Language::CultureInfo() const {
    // Once set, the culture no longer follows changes to name or cultureInfoName.
    if (_cultureInfo) return *_cultureInfo;
    std::string culture = cultureInfoName;
    if (culture.empty()) culture = ProcessCultureName();
    if (culture.empty()) culture = std::string(CultureNameOf(name));
    std::optional<Metadata::CultureInfo> parsed;
    // A name that cannot be parsed leads straight to the invariant culture; the later sources are
    // not tried.
    if (!culture.empty()) parsed = Metadata::CultureInfo::FromName(culture);
    _cultureInfo = parsed ? *parsed : Metadata::CultureInfo::InvariantCulture();
    return *_cultureInfo;
}

} // namespace Vantrel::Localization
