/*
 * Gives kernel test fakes a base class in which a few members do a little work and the others
 * return fixed answers. GetString(key) and GetStringFormat both end in the two-argument
 * TryGetString, which is left to the derived fake, so a fake that implements that lookup gets
 * plain and formatted text with it. Lookups that name a language bypass the fake's lookup and echo
 * the key. No language state is kept: setting a language changes nothing and the active one stays
 * null.
 */
#pragma once
// Test support: the members of the localization contract that kernel tests do not exercise, answered
// with nothing, so a fake only writes what its test needs.

#include "engine/core/StringFormat.h"
#include "engine/ui/Font.h"
#include "framework/kernel/FormatException.h"
#include "framework/localization/ILocalizationService.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Vantrel::Testing {

// The using-declarations keep the inherited overloads visible. Without them the overrides declared
// here would hide the base functions of the same name, including the TryGetString(key, text) that
// GetString calls.
class LocalizationServiceStub : public Localization::ILocalizationService {
public:
    using ILocalizationService::GetString;
    using ILocalizationService::SetActiveLanguage;
    using ILocalizationService::TryGetString;

    // The text of `key` as the fake's TryGetString finds it.
    std::string GetString(std::string_view key) override {
        // The result of TryGetString is ignored, so on a miss the caller gets whatever the fake
        // wrote into text, or an empty string if it wrote nothing.
        std::string text;
        TryGetString(key, text);
        return text;
    }
    // Throws on placeholders it cannot fill, as the real formatting does before the service's guard.
    std::string GetStringFormat(std::string_view key, const std::vector<std::string>& values) override {
        std::vector<::Engine::FormatArg> args(values.begin(), values.end());
        std::string text;
        // The lookup and the formatting both run inside the try, but only an Engine FormatError is
        // translated, with its message kept. Other exceptions pass through unchanged.
        try {
            ::Engine::Detail::FormatInto(text, GetString(key), args);
        } catch (const ::Engine::FormatError& error) {
            throw FormatException(error.what());
        }
        return text;
    }

    const Localization::ILanguage* ActiveLanguage() const override { return nullptr; }
    const Localization::ILanguage* GetLanguage(std::string_view) override { return nullptr; }
    std::string GetString(std::string_view key, std::string_view) override { return std::string(key); }
    std::string GetString(std::string_view key, const Localization::ILanguage*) override {
        return std::string(key);
    }
    // The key is written to value although the result is false, so a caller that ignores the
    // result still gets a recognisable text.
    bool TryGetString(std::string_view key, std::string_view, std::string& value) override {
        value = key;
        return false;
    }
    bool TryGetString(std::string_view key, const Localization::ILanguage*, std::string& value) override {
        value = key;
        return false;
    }
    bool TryGetStringFormat(std::string_view key, std::string& value,
                            const std::vector<std::string>&) override {
        value = key;
        return false;
    }
    std::string ApplyBiDi(std::string_view text) override { return std::string(text); }
    std::string ApplyBiDi(std::string_view text, const Localization::ILanguage*) override {
        return std::string(text);
    }
    void SetActiveLanguage(::Engine::SystemLanguage) override {}
    void SetActiveLanguage(const Localization::ILanguage*) override {}
    std::vector<std::string> GetAllLanguageNames() override { return {}; }
    std::vector<const Localization::ILanguage*> GetAllLanguages() override { return {}; }
    std::vector<std::string> GetAllLocales(std::string_view) override { return {}; }
    std::vector<std::string> GetAllLocales() override { return {}; }
    std::vector<std::string> GetAllStrings(const Localization::ILanguage*) override { return {}; }
    std::vector<std::string> GetAllStrings() override { return {}; }
    bool ValidateFont(const ::Engine::Font*, std::string_view) override { return true; }
    bool FontSupportsLanguage(const ::Engine::Font*, const Localization::ILanguage*) override { return true; }
    std::shared_ptr<::Engine::Font>
    ValidateFontForCurrentLanguage(const std::shared_ptr<::Engine::Font>& sourceFont) override {
        return sourceFont;
    }
    // Observers are dropped, not stored. LanguageChanged() still returns a real event, so code
    // under test can subscribe, but nothing in this class raises it.
    void RegisterILanguageChangeObserver(Localization::ILanguageChangeObserver*) override {}
    void UnregisterILanguageChangeObserver(Localization::ILanguageChangeObserver*) override {}
    ::Engine::Event<const Localization::ILanguage*>& LanguageChanged() override { return _languageChanged; }

private:
    ::Engine::Event<const Localization::ILanguage*> _languageChanged;
};

} // namespace Vantrel::Testing
