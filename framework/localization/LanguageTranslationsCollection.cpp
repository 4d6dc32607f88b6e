/*
 * Turns the translation records into the property tree of the configuration document and registers
 * the record types for reflection. Conversion goes one way: Serialize writes a subtree per named
 * language, and Deserialize leaves the object as it was.
 */
#include "framework/localization/LanguageTranslationsCollection.h"

#include "engine/core/Reflect.h"

namespace Vantrel::Localization {

ENGINE_REFLECT(TranslationKeyValue, "Vantrel.Localization.TranslationKeyValue", FIELD(key), FIELD(value));
ENGINE_REFLECT(LanguageTranslations, "Vantrel.Localization.LanguageTranslations", FIELD(languageName),
               FIELD(translationKeyValues));
ENGINE_REFLECT_BASES(LocaleRecord, "Vantrel.Localization.LocaleRecord", BASES(TranslationKeyValue));
ENGINE_REFLECT_BASES(LocaleLanguageData, "Vantrel.Localization.LocaleLanguageData",
                     BASES(LanguageTranslations));
ENGINE_REFLECT_BASES(LanguageTranslationsCollection, "Vantrel.Localization.LanguageTranslationsCollection",
                     BASES(Serialization::Json::ICustomJsonSerialization), FIELD(languageTranslations));

std::string LanguageTranslationsCollection::ConvertLanguageToConfigString(std::string_view languageName) {
    std::string lower(languageName);
    // Only the bytes A to Z change, so the result does not depend on the locale and UTF-8
    // sequences stay intact: "ChineseSimplified" gives "chinesesimplified".
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return lower;
}

std::shared_ptr<PropertyTree> LanguageTranslationsCollection::Serialize() const {
    auto tree = std::make_shared<PropertyTree>();
    for (const LanguageTranslations& translations : languageTranslations) {
        // A language without a name has no member to go under, so its texts are left out.
        if (translations.languageName.empty()) continue;
        auto language = std::make_shared<PropertyTree>();
        for (const TranslationKeyValue& entry : translations.translationKeyValues)
            if (!entry.key.empty()) language->AddOrUpdateProperty(entry.key, entry.value);
        // Names differing only in case share a member name: "English" and "ENGLISH" both become
        // "english".
        tree->AddPropertyTree(ConvertLanguageToConfigString(translations.languageName), std::move(language));
    }
    return tree;
}

void LanguageTranslationsCollection::Deserialize(const std::shared_ptr<PropertyTree>&) {}

} // namespace Vantrel::Localization
