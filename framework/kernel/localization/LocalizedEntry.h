#pragma once

#include <string>

namespace Vantrel::Localization {

// One source of text: a localization key (translated when read) or a raw string.
class LocalizedEntry {
public:
    bool isValueLocalizedStringKey = true;
    std::string localizedStringKey;
    std::string rawString;

    LocalizedEntry() = default;
    explicit LocalizedEntry(std::string localizedStringKey)
        : localizedStringKey(std::move(localizedStringKey)) {}
    // A key entry holding `text` as its key, or a raw entry holding it as its text.
    LocalizedEntry(std::string text, bool isValueLocalizedStringKey);

    // The translation of a key entry or the raw string; without a running localization service a key
    // entry reads as its key.
    std::string Value() const { return GetTranslatedString(); }
    std::string GetTranslatedString() const;

    // Older names of the two key fields.
    bool isLocaleKey() const { return isValueLocalizedStringKey; }
    void SetIsLocaleKey(bool value) { isValueLocalizedStringKey = value; }
    const std::string& localeKey() const { return localizedStringKey; }
    void SetLocaleKey(std::string value) { localizedStringKey = std::move(value); }
};

} // namespace Vantrel::Localization
