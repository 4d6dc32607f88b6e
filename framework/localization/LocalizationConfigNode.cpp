/*
 * Registers the localization settings for reflection and looks up the settings of a font by name.
 * The older type names are registered as types of their own that add no fields to their bases.
 */
#include "framework/localization/LocalizationConfigNode.h"

#include "engine/core/Reflect.h"

namespace Vantrel::Localization {

ENGINE_REFLECT(FontConfiguration, "Vantrel.Localization.FontConfiguration", FIELD(fontName),
               FIELD(lineHeightOffset), FIELD(unsupportedLanguages));
ENGINE_REFLECT(TranslationsGoogleSheetCache, "Vantrel.Localization.TranslationsGoogleSheetCache",
               FIELD(translationsSheetUrl), FIELD(translationsSheetName), FIELD(languages));
ENGINE_REFLECT_BASES(LocaleDoc, "Vantrel.Localization.LocaleDoc", BASES(TranslationsGoogleSheetCache));
// The fields are listed by hand, so a member added to the class is not reflected until it is named
// here.
ENGINE_REFLECT_BASES(LocalizationConfigNode, "Vantrel.Localization.LocalizationConfigNode",
                     BASES(Config::ConfigNode), FIELD(useSystemLanguageDetectionInEditor),
                     FIELD(markLanguagesAsSupportedInIOSBuild), FIELD(languagesSheetUrl),
                     FIELD(languagesDocSheetName), FIELD(translationsGoogleSheetCache),
                     FIELD(forceEditorLanguage), FIELD(activeEditorLanguage), FIELD(forceDefaultLanguage),
                     FIELD(defaultLanguage), FIELD(googleSheetsDownloaderTimeout),
                     FIELD(returnDebugInfoInLocalizedStrings), FIELD(languages),
                     FIELD(languageTranslationsCollection), FIELD(fontsConfiguration));
// Inherits Key, so it answers to the same "localization" section as its base.
ENGINE_REFLECT_BASES(LocaleConfigNode, "Vantrel.Localization.LocaleConfigNode",
                     BASES(LocalizationConfigNode));

// The comparison is exact: with the default list "Arial" is found and "arial" gives null. The
// pointer refers into fontsConfiguration and must not be kept across changes to that vector.
const FontConfiguration* LocalizationConfigNode::FindFontConfiguration(std::string_view fontName) const {
    for (const FontConfiguration& configuration : fontsConfiguration)
        if (configuration.fontName == fontName) return &configuration;
    return nullptr;
}

} // namespace Vantrel::Localization
