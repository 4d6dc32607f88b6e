#pragma once

#include "framework/kernel/json/ICustomJsonSerialization.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Vantrel::Localization {

// One translated text.
struct TranslationKeyValue {
    std::string key;
    std::string value;
};

// The translated texts of one language.
struct LanguageTranslations {
    std::string languageName;
    std::vector<TranslationKeyValue> translationKeyValues;
};

// Older names of the two records.
struct LocaleRecord : TranslationKeyValue {};
struct LocaleLanguageData : LanguageTranslations {};

// The translations as the configuration document holds them: one member per language (its name in
// lower case), each mapping keys to texts. Written when the document is produced; the running game
// reads the document's tree directly, so reading it back into objects does nothing.
class LanguageTranslationsCollection : public Serialization::Json::ICustomJsonSerialization {
public:
    std::vector<LanguageTranslations> languageTranslations;

    // The member name of a language in the document: its name in lower case (ASCII, culture-free).
    static std::string ConvertLanguageToConfigString(std::string_view languageName);
    // Older spelling of the same operation.
    static std::string ConverLanguageToConfigString(std::string_view languageName) {
        return ConvertLanguageToConfigString(languageName);
    }

    std::shared_ptr<PropertyTree> Serialize() const override;
    void Deserialize(const std::shared_ptr<PropertyTree>& tree) override;
};

} // namespace Vantrel::Localization
