#pragma once

#include "framework/kernel/config/ConfigNode.h"
#include "framework/localization/Language.h"
#include "framework/localization/LanguageTranslationsCollection.h"

#include <string>
#include <string_view>
#include <vector>

namespace Vantrel::Localization {

// Settings of one font for localized texts.
struct FontConfiguration {
    std::string fontName;                          // matched against the font's name
    float lineHeightOffset = 1.0f;                 // added to the font's line height by labels
    std::vector<std::string> unsupportedLanguages; // language names the font cannot display
};

// Where translations were last imported from at authoring time; not read at run time.
struct TranslationsGoogleSheetCache {
    std::string translationsSheetUrl;
    std::string translationsSheetName;
    std::vector<LanguageTranslations> languages;
};

// Older name of the import cache.
struct LocaleDoc : TranslationsGoogleSheetCache {};

// The "localization" section of the framework configuration: the languages, the start-language rules
// and per-font settings. The translations themselves are read from the section's raw tree.
class LocalizationConfigNode : public Config::ConfigNode {
public:
    static constexpr std::string_view ConfigKey = "localization";
    static constexpr std::string_view DefaultNodeFileName = "Localization Config Node";

    bool useSystemLanguageDetectionInEditor = false;
    bool markLanguagesAsSupportedInIOSBuild = true;
    std::string languagesSheetUrl;
    std::string languagesDocSheetName = "languages";
    std::vector<TranslationsGoogleSheetCache> translationsGoogleSheetCache;
    bool forceEditorLanguage = false;
    std::string activeEditorLanguage = "English";
    bool forceDefaultLanguage = false;
    std::string defaultLanguage = "English";
    int googleSheetsDownloaderTimeout = 10;
    bool returnDebugInfoInLocalizedStrings = false;
    std::vector<Language> languages{Language("English", "English", false, "en-US")};
    LanguageTranslationsCollection languageTranslationsCollection;
    std::vector<FontConfiguration> fontsConfiguration{FontConfiguration{"Arial", 0.94873f, {}}};

    std::string Key() const override { return std::string(ConfigKey); }
    bool SupportsGoogleSheets() const override { return false; }
    bool WantsExternalUpdates() const override { return false; }

    // The first font configuration named `fontName`; null when there is none.
    const FontConfiguration* FindFontConfiguration(std::string_view fontName) const;
};

// Older name of the node.
class LocaleConfigNode : public LocalizationConfigNode {};

} // namespace Vantrel::Localization
