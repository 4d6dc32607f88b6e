#pragma once
// The language the phone is set to, as the engine names it; the localization picks its start language
// by these names.
#include <string_view>

namespace Engine {

enum class SystemLanguage {
    Afrikaans,
    Arabic,
    Basque,
    Belarusian,
    Bulgarian,
    Catalan,
    Chinese,
    Czech,
    Danish,
    Dutch,
    English,
    Estonian,
    Faroese,
    Finnish,
    French,
    German,
    Greek,
    Hebrew,
    Hungarian,
    Icelandic,
    Indonesian,
    Italian,
    Japanese,
    Korean,
    Latvian,
    Lithuanian,
    Norwegian,
    Polish,
    Portuguese,
    Romanian,
    Russian,
    SerboCroatian,
    Slovak,
    Slovenian,
    Spanish,
    Swedish,
    Thai,
    Turkish,
    Ukrainian,
    Vietnamese,
    ChineseSimplified,
    ChineseTraditional,
    Hindi,
    Unknown,
};

// "English", "ChineseSimplified", ..., "Unknown".
std::string_view SystemLanguageName(SystemLanguage language);
// The language of a locale tag such as "de-DE", "pt_BR.UTF-8" or "zh-Hant-TW"; Unknown when none fits.
SystemLanguage SystemLanguageFromLocale(std::string_view locale);

} // namespace Engine
